/*
 * Ends a battle on screen and with the server. Open suspends the world, takes its closing
 * statistics and sends a report; OnReply keeps the granted rewards, and a short routine then
 * reveals the close button, whose click pays them out and goes back to the menu. The pending
 * rewards and the victory flag live on the screen between those steps, and a counter ties each
 * answer to the opening that asked for it.
 */
#include "apps/client/ResultScreen.h"

#include <algorithm>
#include <exception>

#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/SkillChoiceUI.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/meta/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/GameMenu.h"

namespace client {

ResultScreen* ResultScreen::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    // The root is centred on a 1080 x 1920 canvas, hence 540 and 960.
    engine::GameObject* root = Group("ResultScreen", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    root->SetActive(false);
    auto* screen = root->AddComponent<ResultScreen>();
    screen->BtnClose = RefOf(MakeButton("BtnClose", root->transform(), [screen] { screen->OnClickBtnClose(); }));
    SetShown(screen->BtnClose, false);
    return screen;
}

void ResultScreen::Open(GameMenu& menu, bool victory) {
    menu_ = engine::Ref<GameMenu>(&menu);
    // Kept for the close click, which comes after the answer and picks the reward label by it.
    victory_ = victory;
    menu.state = victory ? GameState::Win : GameState::Lost;
    if (::SkillChoiceUI* choice = menu.SkillChoiceUI.Get()) choice->gameObject()->SetActive(false);
    // The stored best time already counts this battle when the screen shows it.
    if (!victory) UserData::BigMapDefeat();
    // The screen must be active before the report goes out, because OnReply drops an answer that
    // finds it inactive.
    gameObject()->SetActive(true);

    GameWorld* world = GameWorld::Instance();
    if (world) world->IsSuspended = true;
    const std::optional<std::string> stats = world ? world->BattleFinish() : std::nullopt;
    hudlayout::SetShown(BtnClose, false);
    cacheMapPassInfo.reset();
    rewardInfos.clear();
    // Numbers this opening. If the screen opens again while report 1 is pending, the counter
    // becomes 2 and the late answer to 1 no longer matches.
    const int opening = ++opening_;
    MapPassInfo report = BuildReport(victory, stats);
    const int mapId = report.MapId;
    // The answer may outlive the screen, so the callback holds a Ref and checks it instead of
    // using `this`.
    engine::Ref<ResultScreen> self(this);
    UserData::DoMapReward(mapId, report, [self, opening, report](bool success, const std::optional<std::string>& payload) {
        if (ResultScreen* screen = self.Get()) screen->OnReply(opening, success, payload, report);
    });
}

// Works without a world, menu or map: the fields concerned fall back to zero, empty or the Main
// category.
MapPassInfo ResultScreen::BuildReport(bool victory, const std::optional<std::string>& stats) const {
    MapPassInfo report;
    const GameWorld* world = GameWorld::Instance();
    const GameMenu* menu = menu_.Get();
    report.Category = menu ? menu->CurrentMapCategory : MapCategory::Main;
    report.Result = victory;
    const std::shared_ptr<BigMapInfo> map = menu ? menu->CurrentBigMapInfo : nullptr;
    report.MapId = map ? map->Id : 0;
    if (map && report.Category == MapCategory::Main && GameDataManager::BigMapInfos) {
        const auto& maps = *GameDataManager::BigMapInfos;
        // Compares shared pointers, not ids, so the menu must hold the very object from the table.
        // The third map gives index 2.
        const auto found = std::find(maps.begin(), maps.end(), map);
        report.PassIndex = found == maps.end() ? 0 : static_cast<int>(found - maps.begin());
    }
    report.BattleId = world ? world->BattleId : std::string();
    report.Stats = stats;
    report.UseSpeedUpCount = GameWorld::UseSpeedUpCount;
    report.IsQuicklyBattle = GameWorld::UsingQuicklyBattle();
    if (world) {
        report.Duration = world->BattleDuration;
        report.RewardCoinCount = world->LevelRewardCoinCount;
        // The two coin bonuses add up rather than multiply: 0.2 and 0.1 report 0.3.
        report.RewardCoinFactor = world->BlessingProperty.BattleCoinFactor + world->AuraProperty.BattleCoinFactor;
        report.DropMaterialCount = world->LevelDropMaterialCount;
        report.DropEquipCount = world->LevelDropEquipCount;
        report.Attack = world->CurrentPanelAttack;
        report.Hp = static_cast<float>(world->GetCurrentPanelHp());
    }
    ::RankingInfo ranking;
    ranking.Score = world ? world->TotalPlayerDamage : 0;
    ranking.Name = UserData::UserName;
    ranking.HeadIconId = UserData::HeadIconId;
    ranking.AvatarId = TroopSystem::SelectedTroopId;
    ranking.WeaponId = UserData::SelectedSoulId;
    report.RankingInfo = ranking;
    return report;
}

// An abandoned or rejected report grants nothing; the close button comes in every case.
void ResultScreen::OnReply(int opening, bool success, const std::optional<std::string>& payload, MapPassInfo report) {
    if (opening != opening_ || !gameObject()->activeSelf()) return;
    if (success) {
        try {
            // An accepted answer without a payload is still a success: the report is cached and
            // the reward list stays empty.
            if (payload && !payload->empty()) {
                rewardInfos = json_record::ReadTable<RewardInfo>(json_record::ParseJson(*payload, "map_finished"), "map_finished");
            }
            // Comes after the parsing, so a payload that throws leaves no cached report.
            cacheMapPassInfo = std::move(report);
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("map_finished rewards: ") + e.what());
            rewardInfos.clear();
        }
    }
    // Outside the success branch, so a failed report also gets its close button and the player can
    // leave.
    StartRoutine(DelayActiveClose());
}

engine::Routine ResultScreen::DelayActiveClose() {
    co_await engine::WaitForSeconds(0.5f);
    UserData::LimitTimeGiftShow();
    hudlayout::SetShown(BtnClose, true);
}

void ResultScreen::OnClickBtnClose() {
    hudlayout::PlayClick();
    // After a failed report the list is still empty, as Open cleared it.
    GameHelper::PayReward(rewardInfos, victory_ ? "胜利结算奖励" : "失败结算奖励", true);
    gameObject()->SetActive(false);
    if (GameMenu* menu = menu_.Get()) menu->DoBackToMain();
}

}  // namespace client
