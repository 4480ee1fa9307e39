/*
 * Brings the game's data and battle services up in a fixed order and wires the lower layers to the
 * systems above them. InstallLinks hands out function hooks, so the data code can ask for player,
 * launcher and shop state without including those headers. Start installs the hooks first, then
 * loads languages, tables, the player's data and the battle services, and stops at the first load
 * that fails. LoadTables is separate because the login runs it again, and ResetStatics puts the
 * hooks back after the statics have been reset.
 */
#include "game/startup/GameStartup.h"

#include <memory>
#include <string>

#include "engine/base/Debug.h"

#include "game/battle/flow/AutoBattleSystem.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BattleManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/defense/DefenseSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/ExpeditionSystem.h"
#include "game/meta/EnergySystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/progress/TitleSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/ByteDanceAD.h"
#include "game/startup/GameLauncher.h"
#include "game/startup/GameLoader.h"

namespace GameStartup {

// Safe to repeat, since each hook is assigned and the loader list is replaced as a whole rather
// than appended to. The lambdas read their values when called, so a setting changed after
// installation is still seen.
void InstallLinks() {
    StaticDatas::links.IsExternalFreeGame = [] { return GameDataManager::IsExternalFreeGame; };
    StaticDatas::links.LauncherOnUpdateConfig = [] { GameLauncher::Instance().OnUpdateConfig(); };
    StaticDatas::links.LoaderUpdateDebugConsole = [] { GameLoader::UpdateDebugConsole(); };
    DataFiles::links.UpdateDataVersion = [] { return UserData::UpdateDataVersion; };
    StaticDatas::links.ChangedTouchFactor = [] { return UserData::ChangedTouchFactor; };
    StaticDatas::links.TouchMoveFactor = [] { return UserData::TouchMoveFactor; };
    StaticDatas::links.VerifyCodeCount = [] { return UserData::VerifyCodeCount; };
    StaticDatas::links.IsBugSeniorMonthCard = [] { return UserData::IsBugSeniorMonthCard; };

    auto& data = GameDataManager::links;
    // The two id lists are read when the products are fetched, so they can be filled after the
    // hook is installed.
    data.FetchIAPProducts = [] { ByteDanceAD::GetIAPProducts(ShopSystem::ProductIds, ShopSystem::SubscribeIds); };
    data.TryLoadEffect = [](std::string_view path) { return GameHelper::TryLoadEffect(path); };
    UserData::OnEquipDataReplaced = EquipSystem::OnEquipDataChanged;
    GameLauncher::OnUpdateEnergy = EnergySystem::OnUpdate;
    // The order the systems read their tables in: later ones read what earlier ones built.
    data.SystemLoaders = {
        SummerSystem::LoadStaticDatas,
        ActivitySystem::LoadStaticDatas,
        ShopSystem::LoadStaticDatas,
        TalentSystem::LoadStaticDatas,
        EquipSystem::LoadStaticDatas,
        TroopSystem::LoadStaticDatas,
        ExpeditionSystem::LoadStaticDatas,
        FunctionOpenSystem::LoadStaticDatas,
        BagSystem::LoadStaticDatas,
        SpecialPackageSystem::LoadStaticDatas,
        WorldBossSystem::LoadStaticDatas,
        RankingSystem::LoadStaticDatas,
        PlayerInfoSystem::LoadStaticDatas,
        TitleSystem::LoadStaticDatas,
        AutoBattleSystem::LoadStaticDatas,
        BlessingBuffSystem::LoadStaticDatas,
        [] {
            // The flag is tested when the loaders run, not when the list is built, so its value at
            // that moment decides whether the achievement tables are read.
            if (StaticDatas::IsBattleAchievementOpen) InBattleAchievementSystem::LoadStaticDatas();
        },
        DefenseSystem::LoadStaticDatas,
    };
}

// A false result comes before LoadUserData and StartBattleServices, so the player's data are not
// read against missing tables and no battle manager is made.
bool Start() {
    InstallLinks();
    try {
        GameDataManager::InitLanguages();
    } catch (const json_record::DataError& error) {
        // Named like a table InitDatas refuses, so the caller reports both alike.
        GameDataManager::LoadError = error;
        engine::Debug::LogError(std::string("InitLanguages: ") + error.what());
        return false;
    }
    // The hooks must already be in place here, because the system loaders installed above belong
    // to the table load.
    if (!LoadTables()) return false;
    UserData::LoadUserData();
    StartBattleServices();
    return true;
}

// On failure the guide is left as it was; its reset needs the new tables.
bool LoadTables() {
    if (!GameDataManager::InitDatas()) return false;
    // The guide's saved progress is fitted to the tables just loaded; no step of an earlier record
    // stays shown.
    GuideManager::Instance().Reset();
    return true;
}

void StartBattleServices() {
    // The manager is made once per process; a later runtime in the same process has none.
    if (BatchBehaviourManager* manager = BatchBehaviourManager::Instance()) manager->Reset();
    GamePoolManager::instance.Initial();
    // A second start replaces the manager: the new one is constructed first, and the old one is
    // destroyed by the assignment.
    Game::Core::BattleManager::instance = std::make_unique<Game::Core::BattleManager>();
}

// The pools are released while the battle manager still exists, and the manager goes last. The
// batch manager is not touched here; the next start resets it.
void StopBattleServices() {
    GamePoolManager::instance.Release();
    Game::Core::BattleManager::instance.reset();
}

// The hooks go in after the reset, so those it cleared are set again. The login's own links are
// not part of InstallLinks and are not restored by it.
void ResetStatics() {
    StaticsRegistry::ResetAll();
    InstallLinks();
}

}  // namespace GameStartup
