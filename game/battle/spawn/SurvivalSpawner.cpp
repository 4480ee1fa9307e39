// The spawner's set-up and leaving, its physics-step clock, the battle watcher and the outcome.

#include "game/battle/spawn/SurvivalSpawner.h"

#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/BattleContext.h"
#include "game/core/GameEventManager.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

namespace {

// Sets up and tears down a battle's spawner, drives its clocks and decides how the battle ends.
// Init starts a watcher routine, which waits for the world and the menu state and then starts the
// wave runner; the runner's isBattleStarted lets the physics step advance the clocks. Each outcome
// is drawn from a snapshot of facts by a function without side effects, and then a routine raises
// a request flag on the world. IsGameOver stops both the clocks and further decisions, so it is
// set before any of those routines waits.
GameState MenuState() { return MenuContext::GetState(); }

}  // namespace

void SurvivalSpawner::Init(Agent* player, std::shared_ptr<BigMapInfo> bigMapInfo,
                           std::optional<DefenseLevelState> levelState) {
    hero = player;
    map = std::move(bigMapInfo);
    // Init may follow an earlier battle, so old routines are stopped before their handles and the
    // queue are cleared; a routine still running could otherwise work on the new battle's state.
    StopAllRoutines();
    watcherRoutine = runnerRoutine = drainerRoutine = {};
    waitoSpawnQueue.Clear();
    battleCompleted = false;
    isBattleStarted = false;
    spawningPaused = false;
    exited = false;
    // The crowd movement of the battle: by navigation mesh on defense maps, by avoidance elsewhere.
    AgentManager* movement = GetComponent<AgentManager>();
    if (!movement) movement = gameObject()->AddComponent<AgentManager>();
    movement->Init(map && map->IsDefenseMode);
    movement->AddAgent(player);
    // A level state whose Wave is 0 or less is no record at all.
    if (levelState && levelState->Wave <= 0) levelState.reset();
    watcherRoutine = StartRoutine(SpawnTeamActors(levelState));
    // Made here, while the map loads, rather than in a frame of the battle: the rows are known now.
    ReservePools();
    // The flag keeps a second Init without an ExitBattle between from registering the listener
    // twice.
    if (!subscribed) {
        GameEventManager::AddEventListener(GameEvents::BattleFastStart, this, &SurvivalSpawner::OnBattleFastStart);
        subscribed = true;
    }
}

// Marks the exit first, which makes FixedUpdate and LateUpdate return at once. The hero is taken
// out of the movement before its handle is reset below, and the world's battle is stopped here
// only if the watcher has not already seen it through.
void SurvivalSpawner::ExitBattle() {
    exited = true;
    if (AgentManager* movement = GetComponent<AgentManager>()) {
        movement->RemoveAgent(hero.Get());
        movement->Release();
    }
    StopRoutine(watcherRoutine);
    StopRoutine(drainerRoutine);
    waitoSpawnQueue.Clear();
    StopAllRoutines();
    if (!battleCompleted) {
        if (GameWorld* world = GameWorld::Instance()) world->StopBattle();
    }
    if (subscribed) {
        GameEventManager::RemoveEventListener(GameEvents::BattleFastStart, this, &SurvivalSpawner::OnBattleFastStart);
        subscribed = false;
    }
    hero.Reset();
    map.reset();
}

// Covers a spawner destroyed without ExitBattle: the listener was registered with this object and
// must not outlive it.
void SurvivalSpawner::OnDestroy() {
    if (subscribed) {
        GameEventManager::RemoveEventListener(GameEvents::BattleFastStart, this, &SurvivalSpawner::OnBattleFastStart);
        subscribed = false;
    }
}

// Null once the engine object is gone. A dead hero whose object still exists is returned, so
// callers that need a living one also ask IsAliving.
Agent* SurvivalSpawner::Hero() const {
    Agent* agent = hero.Get();
    return engine::IsAlive(agent) ? agent : nullptr;
}

float SurvivalSpawner::BattleDuration() const {
    const GameWorld* world = GameWorld::Instance();
    return world ? world->BattleDuration : 0;
}

void SurvivalSpawner::SetBattleDuration(float seconds) {
    if (GameWorld* world = GameWorld::Instance()) world->BattleDuration = seconds;
}

void SurvivalSpawner::FixedUpdate() {
    // The play total grows once a frame, in the world's frame update, not here as well.
    GameWorld* world = GameWorld::Instance();
    if (exited || !world || world->IsSuspended || world->IsGameOver || MenuState() != GameState::Playing ||
        !isBattleStarted) {
        return;
    }
    const float dt = GameHelper::deltaTime();
    Agent* player = Hero();
    const bool alive = player && player->IsAliving();
    const bool paused = world->IsBattleTimerPaused();
    const bool defense = map && map->IsDefenseMode;
    const bool worldBoss = MenuContext::Category() == MapCategory::WorldBoss;
    // The cycle clock stands while a boss is due or fighting, except on world-boss maps.
    const bool cycleRuns = defense ? (player && !paused)
                                   : ((!(IsBossWave || IsBossWaveReady) || worldBoss) && alive && !paused);
    if (cycleRuns) {
        world->BattleDuration += dt;
        CurrentCycleDuration += dt;
    }
    // These two totals need a living hero on every kind of map, and they go on through boss
    // fights.
    if (alive && !paused) {
        GameWorld::PlayingTime += dt;
        CurrentBattleDuration += dt;
    }
    if (!player) return;
    SpawnEventSystem::DoUpdate();
    // The carried stack's count on the panel comes with the defense HUD.
}

void SurvivalSpawner::LateUpdate() {
    const GameWorld* world = GameWorld::Instance();
    if (exited || !world || world->IsSuspended || world->IsGameOver || MenuState() != GameState::Playing) return;
    const Agent* player = Hero();
    if (player && player->IsAliving()) SpawnEventSystem::DoLateUpdate();
}

// Waits in stages: until a lost state has cleared, until the world reports the battle started, and
// until the menu is ready or playing. The world is looked up afresh on each round because it may
// not exist yet. Once the runner is going, polling uses real time, so a changed time scale does
// not delay it.
engine::Routine SurvivalSpawner::SpawnTeamActors(std::optional<DefenseLevelState> levelState) {
    do {
        co_await engine::WaitForSeconds(0.1f);
    } while (MenuState() == GameState::Lost);
    for (;;) {
        const GameWorld* world = GameWorld::Instance();
        if (world && world->IsBattleStarted) break;
        co_await engine::WaitForNextFrame();
    }
    while (MenuState() != GameState::Ready && MenuState() != GameState::Playing) {
        co_await engine::WaitForSeconds(0.1f);
    }
    runnerRoutine = StartRoutine(DoSpawnEnemies(levelState));
    while (MenuState() == GameState::Playing) co_await engine::WaitForSecondsRealtime(0.1f);
    co_await engine::WaitForSecondsRealtime(2.0f);
    battleCompleted = true;
}

// Skips the rest of the row by moving the cycle clock to its end. With 12 of 30 seconds checked,
// the next NormalStep sees 18 elapsed and t comes to 30. Arrival is reported here, and its flag
// keeps that step from reporting it again.
void SurvivalSpawner::OnBattleFastStart() {
    if (!currentAgentSpawnInfo) return;
    CurrentCycleDuration = static_cast<float>(currentAgentSpawnInfo->Duration) * 0.001f;
    OnCycleTimeArrive();
}

void SurvivalSpawner::OnCycleTimeArrive() {
    SpawnEventSystem::Check(SurvivalCompleteType::CycleTimeArrive, -1, currentCycleCount, QuestsOperator::Replace);
    IsCurrentCycleFinished = true;
    SpawnEventSystem::OnWaveStart();
}

// ---- The outcome ----

SurvivalSpawner::Outcome SurvivalSpawner::DecideOutcome(const OutcomeFacts& f) {
    // Defense maps look at nothing but the rows and the base camp, with victory tested first; the
    // hero's death and the complete type play no part.
    if (f.defenseMode) {
        if (f.cycleFinished) return Outcome::Victory;
        return f.baseCampDestroyed ? Outcome::Defeat : Outcome::None;
    }
    // Death is judged before the map's goal, so a goal met in the same pass does not save a dead
    // hero. With a limit of 1, a relive count of 0 offers a revival and 1 is defeat.
    if (f.heroDead) {
        if (f.category == MapCategory::Expedition) return Outcome::Defeat;
        return f.reliveCount < f.reliveMax ? Outcome::Relive : Outcome::Defeat;
    }
    // Keeps a missing grade apart from a count of 0, because the hunts below read the two
    // differently.
    const auto count = [](const std::map<EnemyGrade, int>* counts, EnemyGrade grade) -> std::optional<int> {
        if (!counts) return std::nullopt;
        const auto found = counts->find(grade);
        if (found == counts->end()) return std::nullopt;
        return found->second;
    };
    const bool elapsed = f.elapsed >= f.duration;
    bool victory = false;
    bool defeat = false;
    switch (f.completeType) {
        // Both are won when the rows run out; no bosses are counted for the second.
        case BigMapCompleteType::Default:
        case BigMapCompleteType::AllBossesHunt:
            victory = f.cycleFinished;
            break;
        case BigMapCompleteType::DefeatCount:
            victory = f.killCount >= f.defeatCount;
            defeat = f.cycleFinished;
            break;
        case BigMapCompleteType::SurviveDuration:
            victory = elapsed || f.cycleFinished;
            break;
        case BigMapCompleteType::EliteHunt:
        case BigMapCompleteType::BossHunt: {
            // A boss hunt counts the bosses still to be killed, an elite hunt the elites.
            const EnemyGrade hunted =
                f.completeType == BigMapCompleteType::BossHunt ? EnemyGrade::Boss : EnemyGrade::Elite;
            const std::optional<int> remaining = count(f.potentialByGrade, hunted);
            // A grade the table never listed has no entry and cannot be won, so such a hunt ends
            // in defeat when the rows run out.
            victory = remaining && *remaining <= 0;
            defeat = f.cycleFinished;
            break;
        }
        case BigMapCompleteType::TimedDefeatCount:
            victory = f.killCount >= f.defeatCount;
            defeat = f.cycleFinished || elapsed;
            break;
        case BigMapCompleteType::TimedTypeHunt: {
            // Without a kill entry for the grade there is no victory, even when none of it
            // remains.
            const std::optional<int> kills = count(f.killsByGrade, f.defeatType);
            if (f.defeatCount > 0) {
                victory = kills && *kills >= f.defeatCount;
            } else {
                // Without a count the whole grade is the target: won once none of it remains.
                victory = kills && count(f.potentialByGrade, f.defeatType).value_or(0) <= 0;
            }
            defeat = f.cycleFinished || elapsed;
            break;
        }
        default:
            break;
    }
    // Victory wins when both hold: 100 kills of 100 reached as the last row ends is a win.
    if (victory) return Outcome::Victory;
    return defeat ? Outcome::Defeat : Outcome::None;
}

void SurvivalSpawner::DecideAndAct() {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    const Agent* player = Hero();
    OutcomeFacts facts;
    facts.defenseMode = currentMapInfo && currentMapInfo->IsDefenseMode;
    facts.category = MenuContext::Category();
    facts.cycleFinished = runner.cycleFinsiehd;
    // Asked on defense maps only, the one mode in which DecideOutcome reads it.
    if (facts.defenseMode) facts.baseCampDestroyed = SpawnEventSystem::IsBaseCampDestroyed();
    if (currentMapInfo) {
        facts.completeType = currentMapInfo->CompleteType;
        facts.duration = currentMapInfo->Duration;
        facts.defeatCount = currentMapInfo->DefeatCount;
        facts.defeatType = currentMapInfo->DefeatType;
    }
    facts.elapsed = BattleDuration() - runner.battleStartTime;
    facts.killCount = PlayerKillCount;
    facts.killsByGrade = &PlayerKillCountByGrade;
    facts.potentialByGrade = &PotentialEnemyCountByGrade;
    // Both conditions are needed, so nothing is decided between the hero's fall and the end of the
    // death. A hero whose object is gone does not count as dead.
    facts.heroDead = player && !player->IsAliving() && player->IsDeathThorough;
    facts.reliveCount = world->ReliveTimes;
    facts.reliveMax = StaticDatas::PlayerAdReliveMaxCount;
    switch (DecideOutcome(facts)) {
        case Outcome::Victory: StartRoutine(ToVicotry()); break;
        case Outcome::Defeat: StartRoutine(ToDefeat()); break;
        case Outcome::Relive: StartRoutine(ToRelive()); break;
        case Outcome::None: break;
    }
}

engine::Routine SurvivalSpawner::ToVicotry() {
    // Comes before the boss party's wait, so that pause runs at normal speed.
    GameWorld::SetTimeScaleToNormal();
    if (GameWorld* world = GameWorld::Instance()) {
        world->IsBattleStarted = false;
        world->IsGameOver = true;
    }
    // Recording the pass on the player's map record comes with the player data.
    const MapCategory category = MenuContext::Category();
    if (category == MapCategory::BossParty) co_await engine::WaitForSeconds(0.75f);
    // Looked up again because the world may have gone during the wait. Exactly one request flag is
    // then raised, chosen by the menu's category.
    GameWorld* world = GameWorld::Instance();
    if (!world) co_return;
    if (category == MapCategory::WorldBoss) {
        world->NeedToWorldBossWin = true;
    } else if (category == MapCategory::Defense) {
        world->NeedToDefenseWin = true;
    } else {
        world->NeedToWin = true;
    }
}

engine::Routine SurvivalSpawner::ToDefeat() {
    // Set before the wait, so the runner decides nothing more in the frame before DoDefeat raises
    // its flag.
    if (GameWorld* world = GameWorld::Instance()) world->IsGameOver = true;
    co_await engine::WaitForNextFrame();
    DoDefeat();
}

void SurvivalSpawner::DoDefeat() {
    GameWorld::SetTimeScaleToNormal();
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    const MapCategory category = MenuContext::Category();
    if (category == MapCategory::WorldBoss) {
        world->NeedToWorldBossLose = true;
    } else if (category == MapCategory::Defense) {
        world->NeedToDefenseLose = true;
    } else {
        world->NeedToLose = true;
    }
}

engine::Routine SurvivalSpawner::ToRelive() {
    if (GameWorld* world = GameWorld::Instance()) world->IsGameOver = true;
    // Real time, because this path leaves the time scale as it is and a slowed battle would
    // stretch the pause.
    co_await engine::WaitForSecondsRealtime(0.5f);
    // Defense maps never offer it: their revival is the countdown of the defense rules.
    if (GameWorld* world = GameWorld::Instance(); world && MenuContext::Category() != MapCategory::Defense) {
        world->NeedToRelive = true;
    }
}
