#include "apps/client/PlaySession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "apps/client/HubDriver.h"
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
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/UIRootPlacement.h"

namespace client {
namespace {

// Calls to the server whose answers have not run yet.
int Pending() { return UserData::Connection.Client ? UserData::Connection.Client->PendingCalls() : 0; }

// Frames the map scene may take to load before the battle is given up.
constexpr int kEnterFrames = 30 * 60;
// Frames the hub may take to answer its pop-ups; frames of flying currency after a grant; chests
// claimed at most in one visit.
constexpr int kHubFrames = 60 * 60;
constexpr int kFlightFrames = 3 * 60;
constexpr int kMostChests = 30;
// Frames without a pop-up or a request under way after which the hub counts as settled.
constexpr int kQuietFrames = 60;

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
    if (!SelectedMainMap()) {
        error = "the map table Datas/Survival/BigMapData holds no main map";
        return false;
    }
    GameStartup::StartBattleServices();

    // What the login asked for besides (mail, friends, the socket) has come in before the hub opens:
    // an answer landing in the middle of the battle would make it depend on the network.
    Settle();

    // Before the menu's own: the figures are read before its result screen closes the battle record,
    // which clears the counters.
    Listen();
    engine::GameObject* worldObject = engine::GameObject::Create("GameWorld");
    world_ = worldObject->AddComponent<GameWorld>();
    // The hub built from its layouts, as the loader places it, with the battle's screens beside it.
    GameMenu* menu = PlaceUIRoot();
    menu_ = menu;
    PlaceBattleScreensUnder(*menu);
    for (engine::GameObject* object : {menu->gameObject(), worldObject}) objects_.emplace_back(object);
    templates_ = BuildStandInTemplates();
    // In a window the player is at the keys.
    if (!options_.window) driver_ = std::make_unique<InputDriver>(menu->gameObject());
    hub_ = std::make_unique<HubDriver>(*menu);
    EventDispatcher::AddEventListener(Texts::EventOnShowTipMessage,
                                      EventHandler<std::string>(this, [this](std::string tip) { tips_.push_back(std::move(tip)); }));
    engine::Runtime::Current()->Step(options_.frameSeconds);
    SettleHub(kHubFrames);
    FlightFrames();
    summary_.hub.shown = true;
    summary_.hub.account = UserData::UserId;
    engine::GameObject* top = menu->MainUITopBarObject.Get();
    summary_.hub.coinsAtStart = HubDriver::Read(top, "TextCoin");
    summary_.hub.energyBefore = HubDriver::Read(top, "TextEnergy");
    if (!StartFromHub(error, exitCode)) return false;
    summary_.hub.energyAfter = HubDriver::Read(top, "TextEnergy");
    summary_.battleId = world_ ? world_->BattleId : std::string();
    summary_.totalWaves = RowCount();
    // A row brings at most one boss: room for them all before the battle's frames.
    bossesSeen_.reserve(static_cast<std::size_t>(summary_.totalWaves));
    exitCode = 0;
    return true;
}

void BattleSession::SettleHub(int limit) {
    // Quiet for a while: a claim's request may follow its press a moment later (on the stepped clock).
    int quiet = 0;
    for (int frame = 0; frame < limit && quiet < kQuietFrames; ++frame) {
        AwaitServer();
        const bool shown = hub_ && hub_->AnswerPopups();
        quiet = shown || Pending() > 0 ? 0 : quiet + 1;
        engine::Runtime::Current()->Step(options_.frameSeconds);
    }
}

void BattleSession::FlightFrames() {
    for (int frame = 0; frame < kFlightFrames; ++frame) {
        if (hub_) hub_->AnswerPopups();
        engine::Runtime::Current()->Step(options_.frameSeconds);
    }
}

bool BattleSession::StartFromHub(std::string& error, int& exitCode) {
    GameMenu* menu = menu_.Get();
    engine::GameObject* hubScreen = menu->MainUIObject.Get();
    // The chapter: the map selection opened from the hub, paged back to the first chapter and chosen.
    if (!hub_->Press(hubScreen, "BtnChangMap")) {
        error = "the hub's chapter button does not answer";
        return false;
    }
    engine::GameObject* selection = menu->SelectMapUIObject.Get();
    for (int page = 0; page < 100 && hub_->Press(selection, "BtnPre"); ++page) {
    }
    if (!hub_->Press(selection, "BtnStart")) {
        error = "the first chapter cannot be chosen on the map selection";
        return false;
    }
    summary_.hub.chapterBefore = HubDriver::Read(hubScreen, "TextTitle");
    const std::shared_ptr<BigMapInfo> map = SelectedMainMap();
    summary_.mapId = map->Id;
    summary_.mapName = map->CNShowName;
    // Before the hub starts it: a battle without a table it needs would be played and reported as sound.
    if (auto bad = BattleTables::Check(*map, map->Category)) {
        error = std::string("a table the battle needs does not load: ") + bad->what();
        return false;
    }
    // The battle's chance from here on: the same seed plays the same battle whatever the hub drew.
    engine::Random::InitState(static_cast<int>(options_.seed));
    tips_.clear();
    if (!hub_->Press(hubScreen, "BtnPlay")) {
        error = "the hub's start button does not answer";
        return false;
    }
    // The server opens the battle and names it; the answer runs on the next drain, however long the
    // server took, so that the battle starts on the same frame.
    AwaitServer();
    for (int frame = 0; !menu->IsSceneLoading && !GameWorld::IsInBattle() && frame < 2; ++frame)
        engine::Runtime::Current()->Step(options_.frameSeconds);
    if (!menu->IsSceneLoading && !GameWorld::IsInBattle()) {
        if (!tips_.empty()) {
            exitCode = 3;
            error = "the game server refused to open map " + std::to_string(map->Id) + ": " + tips_.back();
        } else {
            error = "the game server did not open map " + std::to_string(map->Id) + " (see the log above)";
        }
        return false;
    }
    summary_.before = Holdings::Now();
    // The map's scene loads over the next frames before the battle is entered.
    for (int frame = 0; !GameWorld::IsInBattle() && menu->IsSceneLoading && frame < kEnterFrames; ++frame)
        engine::Runtime::Current()->Step(options_.frameSeconds);
    if (!GameWorld::IsInBattle()) {
        error = "map " + std::to_string(map->Id) + " cannot be played (see the log above)";
        return false;
    }
    return true;
}

void BattleSession::VisitHubAfterBattle() {
    GameMenu* menu = menu_.Get();
    if (!menu || !hub_ || !Ended()) return;
    // The flights of granted currency and the delayed reveals run on real time: a few seconds of frames.
    SettleHub(kHubFrames);
    FlightFrames();
    engine::GameObject* top = menu->MainUITopBarObject.Get();
    engine::GameObject* hubScreen = menu->MainUIObject.Get();
    Summary().hub.coinsAfterBattle = HubDriver::Read(top, "TextCoin");
    Summary().hub.chapterAfter = HubDriver::Read(hubScreen, "TextTitle");
    Summary().hub.liveTimeAfter = HubDriver::Read(hubScreen, "TextLiveTime");
    Summary().hub.nextChapterOpen = UserData::OpenBigMapIndex >= 1;
    Summary().hub.badgesAfterBattle = HubDriver::LitBadges(hubScreen);
    // The chapter chests, one claim at a time while the claim button takes input.
    if (hub_->Press(hubScreen, "BtnChChapterChest")) {
        engine::GameObject* chests = menu->ChapterChestUIObject.Get();
        for (int claim = 0; claim < kMostChests && hub_->Press(chests, "BtnGet"); ++claim) {
            AwaitServer();
            engine::Runtime::Current()->Step(options_.frameSeconds);
            if (menu->ObtainUIObject && menu->ObtainUIObject->activeInHierarchy()) ++Summary().hub.chestsClaimed;
            SettleHub(kHubFrames);
        }
        hub_->Press(chests, "BtnClose");
        SettleHub(kHubFrames);
        FlightFrames();
    }
    Summary().hub.coinsAfterChests = HubDriver::Read(top, "TextCoin");
    Summary().hub.answers = hub_->Answers();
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
    hub_.reset();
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
    if (driver_ && hub_) hub_->AnswerPopups();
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

bool BattleSession::Ended() const {
    const GameMenu* menu = menu_.Get();
    return resultShown_ && !GameWorld::IsInBattle() && (!menu || !menu->IsReturnPending());
}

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
        const Holdings& granted = hub.shown ? afterBattle : after;
        text += "  granted by the server: coins " + signedText(granted.coins - before.coins) + ", diamonds " +
                signedText(granted.diamonds - before.diamonds) + "; now coins " + std::to_string(granted.coins) +
                ", diamonds " + std::to_string(granted.diamonds) + ", energy " + std::to_string(granted.energy) +
                ", level " + std::to_string(granted.level) + ", main maps open " + std::to_string(granted.openMaps) + "\n";
    } else if (screen.shown) {
        text += "  granted by the server: nothing yet (the report waits for a resend)\n";
    }
    if (hub.shown) {
        const auto joined = [](const std::vector<std::string>& names) {
            std::string all;
            for (const std::string& name : names) all += (all.empty() ? "" : ", ") + name;
            return all.empty() ? std::string("none") : all;
        };
        // The account differs from run to run; the hub's figures do not.
        if (withFrameTime) text += "  account: " + hub.account + "\n";
        text += "  hub coins: " + hub.coinsAtStart + " at the start, " + hub.coinsAfterBattle + " back from the battle, " +
                hub.coinsAfterChests + " after the chapter chests; energy " + hub.energyBefore + " -> " + hub.energyAfter +
                " on the start\n";
        text += "  hub chapter: " + hub.chapterBefore + " chosen; back from the battle " + hub.chapterAfter + ", " +
                hub.liveTimeAfter + "; the next chapter " + (hub.nextChapterOpen ? "open" : "locked") + "\n";
        text += "  hub badges lit back from the battle: " + joined(hub.badgesAfterBattle) + "\n";
        text += "  chapter chests claimed: " + std::to_string(hub.chestsClaimed) + "\n";
        text += "  pop-ups answered: " + joined(hub.answers) + "\n";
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
