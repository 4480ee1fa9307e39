#include "apps/client/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "apps/client/InputDriver.h"
#include "apps/client/Languages.h"
#include "apps/client/StandIns.h"
#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/DefeatUI.h"
#include "game/battle/hud/VictoryUI.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/data/BattleTables.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/player/UserPrefsX.h"
#include "game/server/MapStartRequest.h"
#include "game/server/MapStartResponse.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace client {
namespace {

// Calls to the server whose answers have not run yet.
int Pending() { return UserData::Connection.Client ? UserData::Connection.Client->PendingCalls() : 0; }

// A limit far beyond any battle of the sample map, so that nothing runs for ever.
constexpr int kFrameCap = 30 * 60 * 60;
// Frames the map scene may take to load before the battle is given up.
constexpr int kEnterFrames = 30 * 60;

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

int RowCount() { return GameDataManager::SpawnInfos ? static_cast<int>(GameDataManager::SpawnInfos->size()) : 0; }

}  // namespace

BattleSession::BattleSession(const LaunchOptions& options) : options_(options) { summary_.seed = options.seed; }

BattleSession::~BattleSession() { TearDown(); }

GameWorld* BattleSession::World() const { return world_.Get(); }

bool BattleSession::Enter(std::string& error, int& exitCode) {
    exitCode = 2;
    AgentUtils::ResetUniqueId();
    if (const auto language = LanguageByCode(options_.language)) GameDataManager::CurrentLanguage = *language;
    // The map the player's record has selected, with the first soul's weapon.
    const std::shared_ptr<BigMapInfo> map = SelectedMainMap();
    if (!map) {
        error = "the map table Datas/Survival/BigMapData holds no main map";
        return false;
    }
    summary_.mapId = map->Id;
    summary_.mapName = map->CNShowName;
    // Before the menu enters it: a battle without a table it needs would be played and reported as sound.
    if (auto bad = BattleTables::Check(*map, map->Category)) {
        error = std::string("a table the battle needs does not load: ") + bad->what();
        return false;
    }
    GameStartup::StartBattleServices();
    const std::shared_ptr<EquipInfo> soul =
        GameDataManager::SoulInfos && !GameDataManager::SoulInfos->empty() ? GameDataManager::SoulInfos->front() : nullptr;

    // What the login asked for besides (mail, friends, the socket) has come in before the battle is
    // asked for: an answer landing in the middle of it would make the battle depend on the network.
    Settle();

    // The server opens the battle and names it; every report of the battle carries that name.
    MapStartRequest request;
    request.Category = map->Category;
    request.MapId = map->Id;
    request.SelectedSoulId = soul ? soul->ID : 0;
    std::optional<std::pair<bool, std::optional<MapStartResponse>>> started;
    UserData::DoMapStart(request, [&started](bool success, const std::optional<MapStartResponse>& reply) {
        started.emplace(success, reply);
    });
    // Without frames, as every request is awaited: the battle starts on the same frame however long
    // the server took.
    AwaitServer();
    for (int frame = 0; !started && frame < 2; ++frame) engine::Runtime::Current()->Step(options_.frameSeconds);
    if (!started || !started->second) {
        error = "the game server did not open map " + std::to_string(map->Id) + " (see the log above)";
        return false;
    }
    if (!started->first || started->second->BattleId.empty()) {
        exitCode = 3;
        error = "the game server refused to open map " + std::to_string(map->Id) + ": " +
                (started->second->Message.empty() ? std::string("no reason given") : started->second->Message);
        return false;
    }
    summary_.battleId = started->second->BattleId;
    // What the login fetched besides (mail, friends) is in before the battle starts.
    AwaitServer();
    summary_.before = Holdings::Now();

    engine::Random::InitState(static_cast<int>(options_.seed));
    // Before the menu's own: the figures are read before its result screen closes the battle record,
    // which clears the counters.
    Listen();
    engine::GameObject* menuObject = engine::GameObject::Create("GameMenu");
    menu_ = menuObject->AddComponent<GameMenu>();
    engine::GameObject* worldObject = engine::GameObject::Create("GameWorld");
    world_ = worldObject->AddComponent<GameWorld>();
    engine::GameObject* screens = PlaceBattleScreens(*menu_);
    for (engine::GameObject* object : {menuObject, worldObject, screens}) objects_.emplace_back(object);
    templates_ = BuildStandInTemplates();
    // In a window the player is at the keys.
    if (!options_.window) driver_ = std::make_unique<InputDriver>(screens);
    engine::Runtime::Current()->Step(options_.frameSeconds);

    // The map button.
    // The map's scene loads over the next frames before the battle is entered.
    bool entering = menu_->PlayWithSoul(soul, 0, map->Category, map, summary_.battleId);
    for (int frame = 0; entering && !GameWorld::IsInBattle() && frame < kEnterFrames; ++frame) {
        engine::Runtime::Current()->Step(options_.frameSeconds);
        entering = menu_->IsSceneLoading || GameWorld::IsInBattle();
    }
    if (!entering || !GameWorld::IsInBattle()) {
        error = "map " + std::to_string(map->Id) + " cannot be played (see the log above)";
        return false;
    }
    summary_.totalWaves = RowCount();
    exitCode = 0;
    return true;
}

void BattleSession::Listen() {
    EventDispatcher::AddEventListener(Texts::EventOpenVictoryUI, EventHandler<>(this, [this] { OnResult(true); }));
    EventDispatcher::AddEventListener(Texts::EventOpenDefeatUI, EventHandler<>(this, [this] { OnResult(false); }));
    EventDispatcher::AddEventListener(Texts::EventOpenWorldBossResultUI,
                                      EventHandler<bool>(this, [this](bool bossBeaten) { OnResult(bossBeaten); }));
}

// The menu opens the result screen; the session only keeps the battle's last figures.
void BattleSession::OnResult(bool victory) {
    if (resultShown_ || !GameWorld::IsInBattle()) return;
    Snapshot();
    summary_.result = victory ? "victory" : "defeat";
    resultShown_ = true;
    Progress(victory ? "ends, won" : "ends, lost");
}

void BattleSession::Progress(const char* what) {
    if (!options_.progress) return;
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    const std::string health = hero ? Fixed(hero->Health, 0) + "/" + Fixed(hero->MaxHealth(), 0) : "-";
    std::printf("wave %d/%d %s at %.1f s: kills %d, hero level %d, health %s\n", progressWave_, summary_.totalWaves,
                what, summary_.battleSeconds, summary_.kills, summary_.heroLevel, health.c_str());
    // A slow (debug or sanitizer) run shows that it is alive.
    std::fflush(stdout);
}

void BattleSession::TearDown() {
    EventDispatcher::RemoveAllEventListeners(this);
    if (driver_) driver_->Release();
    driver_.reset();
    if (GameWorld::IsInBattle() && menu_) menu_->DoBackToMain();
    GameWorld::CurrentPlayer.Reset();
    for (auto& object : objects_) {
        if (object) engine::Object::Destroy(object.Get());
    }
    objects_.clear();
    if (engine::Runtime* runtime = engine::Runtime::Current()) runtime->Step(options_.frameSeconds);
    for (auto& made : templates_) {
        if (made) engine::Object::DestroyImmediate(made.Get());
    }
    templates_.clear();
    GameStartup::StopBattleServices();
}

// What the summary reports, read after every frame of the battle and when the result comes.
void BattleSession::Snapshot() {
    GameWorld* world = world_.Get();
    if (!world || !world->playStarted) return;
    // The wave under way: the rows completed so far plus the one running, at most the table's rows.
    summary_.waves = std::min(world->CurrentWaveCount + 1, RowCount());
    summary_.kills = world->TotalKillCount;
    if (const Agent* hero = GameWorld::CurrentPlayer.Get(); hero && hero->StatsInfo) summary_.heroLevel = hero->StatsInfo->level;
    summary_.damageDealt = world->TotalPlayerDamage;
    summary_.battleSeconds = world->BattleDuration;
    summary_.coins = world->LevelRewardCoinCount;
    summary_.propsPicked = world->TotalPickCount;
    for (const auto& [id, boss] : world->currentAgentBoss) {
        if (std::find(bossesSeen_.begin(), bossesSeen_.end(), id) == bossesSeen_.end()) bossesSeen_.push_back(id);
    }
    summary_.bossesMet = static_cast<int>(bossesSeen_.size());
    // The battle's record of every counted event; asked only once a boss came.
    if (!bossesSeen_.empty()) {
        summary_.bossesKilled = SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::KillBoss, -1);
    }
}

void BattleSession::ReadResultScreen() {
    GameMenu* menu = menu_.Get();
    if (!menu) return;
    PassResultUI* screen = nullptr;
    for (PassResultUI* open : {static_cast<PassResultUI*>(menu->VictoryUI.Get()), static_cast<PassResultUI*>(menu->DefeatUI.Get())}) {
        if (open && open->gameObject()->activeInHierarchy()) screen = open;
    }
    if (!screen) return;
    BattleSummary::ResultScreen shown;
    shown.shown = true;
    if (screen->TextKillCount) shown.kills = screen->TextKillCount->text;
    if (const auto* defeat = dynamic_cast<const DefeatUI*>(screen)) {
        shown.hasTimes = true;
        if (defeat->TextTime) shown.time = defeat->TextTime->text;
        if (defeat->TextBestTime) shown.bestTime = defeat->TextBestTime->text;
        shown.newRecord = defeat->TextNewRecord && defeat->TextNewRecord->activeSelf();
    }
    // Only the cells already revealed: the rest the player has not seen yet.
    for (const auto& ref : screen->items) {
        const GroupRewardItem* item = ref.Get();
        if (!item || item->Reveals == 0) continue;
        const RewardInfo& reward = item->CachedRewardInfo();
        std::string name = reward.RealName();
        // A reward the server sent without a name shows only its icon, which the type chooses.
        if (name.empty()) name = "type " + std::to_string(static_cast<int>(reward.Type));
        shown.rewards.push_back(name + " x" + std::to_string(reward.Count));
    }
    summary_.screen = std::move(shown);
}

int BattleSession::Reports() const {
    // Sent and answered: nothing of this battle waits for a resend.
    return resultShown_ && UserData::PendingMapReportCount() == 0 ? 1 : 0;
}

int BattleSession::OffersTaken() const { return driver_ ? driver_->OffersTaken() : 0; }

std::vector<std::string> BattleSession::SkillsTaken() const {
    return driver_ ? driver_->SkillsTaken() : std::vector<std::string>();
}

void BattleSession::Frame() {
    if (driver_) driver_->Act(static_cast<float>(summary_.frames) * options_.frameSeconds);
    AwaitServer();
    const auto start = std::chrono::steady_clock::now();
    engine::Runtime::Current()->Step(options_.frameSeconds);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    totalMs_ += took.count();
    summary_.worstFrameMs = std::max(summary_.worstFrameMs, took.count());
    ++summary_.frames;
    summary_.playedSeconds = static_cast<float>(summary_.frames) * options_.frameSeconds;
    summary_.meanFrameMs = totalMs_ / summary_.frames;
    if (resultShown_) {
        ReadResultScreen();
        return;
    }
    Snapshot();
    if (summary_.waves > progressWave_) {
        if (progressWave_ > 0) Progress("ends");
        progressWave_ = summary_.waves;
        Progress("starts");
    }
}

// A request to the server answers on the next frame however long the server took: the frames of a
// battle, and so its replay, do not depend on the network's speed.
void BattleSession::AwaitServer() {
    engine::Runtime* runtime = engine::Runtime::Current();
    const auto limit = std::chrono::steady_clock::now() + kServerWait;
    while (Pending() > 0 && std::chrono::steady_clock::now() < limit) {
        if (runtime->mainThreadQueue()->Drain() == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void BattleSession::Settle() {
    engine::Runtime* runtime = engine::Runtime::Current();
    const auto limit = std::chrono::steady_clock::now() + kServerWait;
    auto quietSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < limit) {
        const auto now = std::chrono::steady_clock::now();
        if (runtime->mainThreadQueue()->Drain() > 0 || Pending() > 0) quietSince = now;
        if (now - quietSince >= kQuiet) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool BattleSession::Ended() const { return resultShown_ && !GameWorld::IsInBattle(); }

std::string BattleSummary::Text(bool withFrameTime) const {
    std::string text;
    text += "battle on map " + std::to_string(mapId) + (mapName.empty() ? "" : " (" + mapName + ")") + ", seed " +
            std::to_string(seed) + "\n";
    text += "  result: " + result + (reports > 0 ? ", reported to the server" : "") +
            (backToMain ? ", back on the main screen" : "") + "\n";
    // The battle's name differs from run to run; the figures below it do not.
    if (withFrameTime && !battleId.empty()) text += "  battle id: " + battleId + "\n";
    text += "  waves reached: " + std::to_string(waves) + "/" + std::to_string(totalWaves) + "\n";
    text += "  kills: " + std::to_string(kills) + "\n";
    std::string names;
    for (const std::string& skill : skills) names += (names.empty() ? " (" : ", ") + skill;
    if (!names.empty()) names += ")";
    text += "  hero level: " + std::to_string(heroLevel) + ", skills chosen: " + std::to_string(skillsChosen) + names +
            "\n";
    text += "  damage dealt: " + Fixed(damageDealt, 0) + ", coins gathered: " + std::to_string(coins) +
            ", props picked up: " + std::to_string(propsPicked) + "\n";
    std::string boss = "none appeared";
    if (bossesKilled > 0 && bossesKilled >= bossesMet) {
        boss = bossesKilled == 1 ? "killed" : "all " + std::to_string(bossesKilled) + " killed";
    } else if (bossesMet > 0) {
        boss = bossesKilled == 0 ? "not killed" : std::to_string(bossesKilled) + " of " + std::to_string(bossesMet) + " killed";
    }
    text += "  boss: " + boss + "\n";
    if (screen.shown) {
        text += "  result screen: kills " + screen.kills;
        if (screen.hasTimes) {
            text += ", survival time " + screen.time + ", best time " + screen.bestTime +
                    (screen.newRecord ? " (new record)" : "");
        }
        std::string rewards;
        for (const std::string& reward : screen.rewards) rewards += (rewards.empty() ? "" : ", ") + reward;
        text += "; rewards: " + (rewards.empty() ? std::string("none") : rewards) + "\n";
    } else {
        text += "  result screen: not shown\n";
    }
    if (reports > 0) {
        auto signedText = [](int change) { return (change >= 0 ? "+" : "") + std::to_string(change); };
        text += "  granted by the server: coins " + signedText(after.coins - before.coins) + ", diamonds " +
                signedText(after.diamonds - before.diamonds) + "; now coins " + std::to_string(after.coins) +
                ", diamonds " + std::to_string(after.diamonds) + ", energy " + std::to_string(after.energy) +
                ", level " + std::to_string(after.level) + ", main maps open " + std::to_string(after.openMaps) + "\n";
    } else if (screen.shown) {
        text += "  granted by the server: nothing yet (the report waits for a resend)\n";
    }
    text += "  battle time: " + Fixed(battleSeconds, 1) + " s on the battle clock, " + Fixed(playedSeconds, 1) +
            " s played in " + std::to_string(frames) + " frames\n";
    text += "  log: " + std::to_string(errors) + " errors, " + std::to_string(warnings) + " warnings\n";
    if (withFrameTime) {
        text += "  frame time: mean " + Fixed(meanFrameMs, 3) + " ms, worst " + Fixed(worstFrameMs, 3) + " ms\n";
    }
    return text;
}

Holdings Holdings::Now() {
    Holdings now;
    now.coins = UserData::Coin();
    now.diamonds = UserData::Diamond;
    now.energy = UserData::ServerEnergy();
    now.level = UserLevelSystem::UserLevel();
    now.openMaps = UserData::OpenBigMapIndex + 1;
    return now;
}

std::shared_ptr<BigMapInfo> SelectedMainMap() {
    if (!GameDataManager::BigMapInfos) return nullptr;
    std::vector<std::shared_ptr<BigMapInfo>> main;
    for (const auto& map : *GameDataManager::BigMapInfos) {
        if (map && map->Category == MapCategory::Main) main.push_back(map);
    }
    if (main.empty()) return nullptr;
    const int index = std::clamp(UserData::SelectedBigMapIndex, 0, static_cast<int>(main.size()) - 1);
    return main[static_cast<std::size_t>(index)];
}

}  // namespace client
