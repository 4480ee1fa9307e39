// The wave runner: rows on time, sub-cycles, boss waves and row ends.

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/object/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/BattleReserve.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/Agents.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "game/battle/spawn/SurvivalSpawner.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// Plays a battle as a list of timed wave rows. Pools are reserved during set-up; later one routine
// loads a row, tops up its enemies at sub-cycles and closes the row when its time or its spawn
// events run out. Each pass takes one branch: start a boss fight, follow it, or do a normal step.
// It then decides the outcome in that same pass unless the game is already over. The branches
// share the runner record and CurrentCycleDuration, which the physics step advances, so how long a
// row lasts depends on when that clock stands still.
bool Playing() { return MenuContext::GetState() == GameState::Playing; }

// The world bounds of an arena: its colliders', else what it draws; none when it has neither.
bool ArenaBounds(engine::GameObject& arena, engine::Bounds& out) {
    std::vector<engine::Collider*> colliders;
    arena.GetComponentsInChildren(colliders, false);
    if (!colliders.empty()) {
        out = Extensions::ComputeColliderBounds(colliders);
        return true;
    }
    std::vector<engine::Renderer*> renderers;
    arena.GetComponentsInChildren(renderers, false);
    if (renderers.empty()) return false;
    // Seeded with the first renderer's own box, so the result covers only what the arena draws;
    // the loop therefore starts at 1.
    out = renderers.front()->bounds();
    for (std::size_t i = 1; i < renderers.size(); ++i) out.Encapsulate(renderers[i]->bounds());
    return true;
}

}  // namespace

// Null while no table is loaded. The pointer is borrowed, not owned, and RowCount answers 0 both
// for a missing and for an empty table.
const std::vector<std::shared_ptr<AgentSpawnInfo>>* SurvivalSpawner::Rows() {
    return GameDataManager::SpawnInfos ? &*GameDataManager::SpawnInfos : nullptr;
}

int SurvivalSpawner::RowCount() const {
    const auto* rows = Rows();
    return rows ? static_cast<int>(rows->size()) : 0;
}

// Needs an index below RowCount, since the table is read unchecked. Afterwards runner.spawnInfo is
// never null, which the step methods rely on. It does only part of a row change: the caller still
// has to copy the elite lists, call ScaleEnemyCount and hand out the row's events.
void SurvivalSpawner::LoadRow(int index) {
    std::shared_ptr<const AgentSpawnInfo> row = (*Rows())[static_cast<std::size_t>(index)];
    if (!row) {
        // A null entry in the table: the wave passes as a row that brings nothing.
        engine::Debug::LogError(Format("Wave row {0} of the battle's table is empty", index));
        static const auto nothing = std::make_shared<const AgentSpawnInfo>();
        row = nothing;
    }
    runner.spawnInfo = row;
    currentAgentSpawnInfo = row;
    SpawnEventSystem::currentAgentSpawnInfo = row;
    currentCycleCount = index;
    runner.secondPerCycle = static_cast<float>(row->Duration) * 0.001f;
    const Agent* player = Hero();
    const float curse = player && player->StatsInfo ? player->StatsInfo->curse : 0.0f;
    // Duration and Interval are in milliseconds, and curse shortens the pause between top-ups: an
    // Interval of 2000 with a curse of 0.25 gives 2.0 * 0.75 = 1.5 seconds. The same curse raises
    // the amount below, so an Amount of 40 asks for 10 more, up to kMaxAmount.
    runner.secondPerSubCycle = static_cast<float>(row->Interval) * 0.001f * (1.0f - curse);
    const int amount = SpawnLimits::ClampAmount(row->Amount, "A wave row");
    runner.enemyCount =
        std::min(amount + SpawnLimits::ScaledAmount(curse * static_cast<float>(amount)), SpawnLimits::kMaxAmount);
    runner.bossId = row->Boss;
    IsBossWave = false;
    IsBossWaveReady = row->Boss > 0;
}

void SurvivalSpawner::ReservePools() {
    // The wave-end line is written over the last one: room for its longest form.
    waveEndLine.reserve(kWaveEndLineRoom);
    const auto* rows = Rows();
    if (!rows) return;
    // The row amounts as the runner scales them, without the hero's curse or the map's hyper
    // factors: what is left beyond them grows the pool as before.
    std::map<int, int> bodies;
    int largest = 0;
    // Each elite and boss of the rows drops a chest and a prop of each drop list when it dies.
    int eliteDeaths = 0;
    int bossDeaths = 0;
    std::size_t mostElites = 0;
    std::map<int, int> elites;
    for (const auto& row : *rows) {
        if (!row) continue;
        const int amount = SpawnLimits::ScaledAmount(StaticDatas::EnemeySpawnAmountFactor *
                                                     static_cast<float>(std::clamp(row->Amount, 0, SpawnLimits::kMaxAmount)));
        largest = std::max(largest, amount);
        // Bodies are kept at the peak of any single row, not at the sum of the rows, and each
        // listed id is given the full row amount. With scaled amounts of 30 for id 7 and later 50
        // for ids 7 and 9, both ids end at 50.
        for (const int id : row->ActorIds) bodies[id] = std::max(bodies[id], amount);
        elites.clear();
        for (const int id : row->EliteIds) ++elites[id];
        // The boss is counted among the elites, as one more body of its id. EliteIds of 5, 5 with
        // Boss 5 make three bodies of id 5, three elite deaths and one boss death.
        if (row->Boss > 0) ++elites[row->Boss];
        eliteDeaths += static_cast<int>(row->EliteIds.size()) + (row->Boss > 0 ? 1 : 0);
        bossDeaths += row->Boss > 0 ? 1 : 0;
        mostElites = std::max(mostElites, row->EliteIds.size() + (row->Boss > 0 ? 1 : 0));
        // Each row's elites are copied into the runner's lists when the row starts.
        runner.eliteIds.reserve(row->EliteIds.size());
        runner.eliteSpawnPointIds.reserve(row->EliteSpawnPointIds.size());
        for (const auto& [id, count] : elites) bodies[id] = std::max(bodies[id], count);
    }
    for (const auto& [id, count] : bodies) battlereserve::Troop(id, count);
    // Gems lie until picked; from the exp-prop bound on, the battle drops further exp into one stored
    // prop, so that bound is about the most gems of a kind lying at once.
    const int gems = std::max(largest, StaticDatas::MaxExpPropCount);
    battlereserve::EnemyDrops(gems);
    // The map's drop points in the cells round the start: a map without caching lays its home tile only.
    const int cells = map && map->IsNotCacheMap ? 1 : MapGenerator::kCellsRoundTheHero;
    const int dropPoints = map ? std::max(0, map->TileDropCount) * cells : 0;
    battlereserve::GroundDrops(eliteDeaths, bossDeaths, dropPoints);
    // The registries at the peaks those bounds allow: a row's enemies with its elites and boss beside
    // the hero's side, and every gem made ahead lying beside the elites' and bosses' drops and the
    // map's drop points' props.
    const std::size_t peak = static_cast<std::size_t>(largest) + mostElites + kHeroSideRoom;
    BatchPool<Agent>::Reserve(peak);
    // The actors' table keeps an entry for each body made, awake or asleep.
    std::size_t made = kHeroSideRoom;
    for (const auto& [id, count] : bodies) made += static_cast<std::size_t>(count);
    Agents::Reserve(peak, made);
    BatchPool<SurvivalPropBase>::Reserve(
        static_cast<std::size_t>(kGemKinds * gems + kEliteDropsEach * eliteDeaths + bossDeaths + dropPoints));
}

// Multiplies the count in place, so it must run exactly once after each LoadRow, which sets the
// unscaled count. A count of 40 with a hyper factor of 1.5 goes on as 60, and a spawn factor of
// 0.5 then asks for 30. Without a hyper record only the second factor applies.
void SurvivalSpawner::ScaleEnemyCount() {
    if (runner.hyper) {
        runner.enemyCount =
            SpawnLimits::ScaledAmount(runner.hyper->EnemyMinimumMul * static_cast<float>(runner.enemyCount));
    }
    runner.enemyCount =
        SpawnLimits::ScaledAmount(StaticDatas::EnemeySpawnAmountFactor * static_cast<float>(runner.enemyCount));
}

// Appends without clearing. Callers empty spawnEvents first, so it holds the current row's events
// only, while globalSpawnEvents keeps growing from row to row through the battle.
void SurvivalSpawner::DistributeRowEvents() {
    const AgentSpawnInfo& row = *runner.spawnInfo;
    // A row without the list leaves the engine watching the previous row's events.
    if (!row.SpawnEvents) return;
    for (const std::shared_ptr<SpawnEvent>& event : *row.SpawnEvents) {
        if (!event) continue;
        (event->IsGlobal ? globalSpawnEvents : spawnEvents).push_back(event);
    }
    firstSpawnEventTips = false;
    SpawnEventSystem::UpdateSpawnEvents(spawnEvents, globalSpawnEvents);
}

float SurvivalSpawner::SpawnDistance() const {
    // A camera pulled back widens the ring with it.
    const Cam_Follow* camera = Cam_Follow::Instance();
    // A missing camera or a multiplier of 0 or less counts as 1, so the ring never collapses onto
    // the hero. A radius of 12 at a multiplier of 1.5 gives 18.
    const float mul = camera && camera->CameraDistanceMul > 0 ? camera->CameraDistanceMul : 1.0f;
    return StaticDatas::EnemySpawnRadius * mul;
}

engine::Routine SurvivalSpawner::DoSpawnEnemies(std::optional<DefenseLevelState> levelState) {
    GameWorld* world = GameWorld::Instance();
    if (!world) co_return;
    // The elite lists start empty but keep the room made for them at set-up.
    std::vector<int> eliteIds = std::move(runner.eliteIds);
    std::vector<int> eliteSpawnPointIds = std::move(runner.eliteSpawnPointIds);
    eliteIds.clear();
    eliteSpawnPointIds.clear();
    runner = Runner{};
    runner.eliteIds = std::move(eliteIds);
    runner.eliteSpawnPointIds = std::move(eliteSpawnPointIds);
    int cycleCount = 0;
    if (levelState) {
        cycleCount = levelState->Wave;
        SetBattleDuration(levelState->TotalBattleDuration);
        CurrentCycleDuration = 0;
        IsCurrentCycleFinished = false;
        engine::Debug::Log(Format("Restoring from wave: {0}", cycleCount));
    }
    // Set before the row check below, because DecideAndAct reads the map's winning conditions from
    // it even when there is no row to play.
    currentMapInfo = world->BigMapInfo;
    // The runner needs a row at its index: without one the battle ends as when its rows run out.
    if (cycleCount < 0 || cycleCount >= RowCount()) {
        engine::Debug::LogError(RowCount() == 0 ? "The battle's wave table has no rows"
                                                : Format("Wave {0} lies past the last of the battle's {1} wave rows",
                                                         cycleCount, RowCount()));
        isBattleStarted = true;
        runner.battleStartTime = BattleDuration();
        runner.cycleFinsiehd = true;
        if (!world->IsGameOver) DecideAndAct();
        co_return;
    }
    runner.cycleCount = cycleCount;
    LoadRow(cycleCount);
    runner.totalDuration = 0;
    PlayerKillCount = levelState ? levelState->PlayerKillCount : 0;
    ResetKillCounts();
    PotentialEnemyCountByGrade.clear();
    for (const auto& row : *Rows()) {
        if (!row) continue;
        if (row->Boss > 0) PotentialEnemyCountByGrade[EnemyGrade::Boss] += 1;
        // The test keeps operator[] from adding an entry of 0 for a table without elites.
        // DecideOutcome reads an entry of 0 as a finished hunt and a missing one as no hunt to
        // win, so a stray 0 would win an elite hunt at once.
        if (!row->EliteIds.empty()) {
            PotentialEnemyCountByGrade[EnemyGrade::Elite] += static_cast<int>(row->EliteIds.size());
        }
    }
    runner.isWaitSpawnAllFinished = runner.spawnInfo->IsWaitSpawnAllFinished;
    IsCurrentCycleFinished = false;
    isBattleStarted = true;
    runner.eliteIds = runner.spawnInfo->EliteIds;
    runner.eliteSpawnPointIds = runner.spawnInfo->EliteSpawnPointIds;
    spawnEvents.clear();
    globalSpawnEvents.clear();
    if (levelState) {
        // Global events outlive their row, so a restored battle gathers those of all the skipped
        // rows again; the events bound to those rows are left out.
        for (int i = 0; i < cycleCount; ++i) {
            const auto& earlier = (*Rows())[static_cast<std::size_t>(i)];
            if (!earlier || !earlier->SpawnEvents) continue;
            const auto& events = earlier->SpawnEvents;
            for (const auto& event : *events) {
                if (event && event->IsGlobal) globalSpawnEvents.push_back(event);
            }
        }
    }
    drainerRoutine = StartRoutine(SpawnPlaceEnemies());
    // Must come before ScaleEnemyCount, which reads the hyper factors from the runner, and after
    // the reset above, which empties them.
    runner.hyper = world->Hyper;
    ScaleEnemyCount();
    world->CurrentWaveCount = 0;
    CurrentCycleDuration = 0;
    CurrentBattleDuration = 0;
    runner.battleStartTime = BattleDuration();
    runner.lastBossDeadTime = -1;
    runner.lastPlayerHP = Hero() ? Hero()->Health : 0;
    if (levelState) {
        world->CurrentWaveCount = cycleCount;
        // Restoring the level's buildings and events comes with the level save.
        engine::Debug::Log(Format("Wave restored: starting from wave {0}", cycleCount));
    }
    DistributeRowEvents();

    while (Playing()) {
        while (Playing() && world->IsSuspended) co_await engine::WaitForFixedUpdate();
        // The mark holds for one pass only: RowEnd sets it when the table has run out, and
        // DecideAndAct reads it further down in the same pass.
        runner.cycleFinsiehd = false;
        if (IsBossWave) {
            if (BossWaveStep()) co_await engine::WaitForFixedUpdate();
        } else if (runner.bossId > 0) {
            co_await BossWaveStart();
        } else {
            NormalStep();
        }
        CountdownDisplay();
        if (world->IsGameOver) {
            co_await engine::WaitForFixedUpdate();
        } else {
            DecideAndAct();
            co_await engine::WaitForFixedUpdate();
        }
        co_await engine::WaitForNextFrame();
    }
    StopRoutine(drainerRoutine);
}

// Acts about twice a second on the cycle clock, or at once when the row's time is up. Time is
// gathered in cycelDuration from the clock's progress since the last check. With 19.75 seconds
// gathered, 0.25 elapsed and a row of 20, t reaches 20 and the step runs although half a second
// has not passed.
void SurvivalSpawner::NormalStep() {
    const float elapsed = CurrentCycleDuration - runner.subCycleCheckTime;
    const float t = runner.cycelDuration + elapsed;
    if (elapsed < 0.5f && t < runner.secondPerCycle) return;
    // The flag lets the arrival fire once a row. A row that waits for its events can stay long
    // past its time and would otherwise report it on every pass; RowEnd clears the flag.
    if (t >= runner.secondPerCycle && !IsCurrentCycleFinished) OnCycleTimeArrive();
    runner.cycelDuration = t;
    TryDoEvents(runner.cycelDuration);
    runner.subCycleCheckTime = CurrentCycleDuration;
    // Once the row's time is up every pass counts as a sub-cycle, so a waiting row is topped up
    // and tested for its end without the usual interval.
    const bool subCycle =
        t >= runner.secondPerCycle || CurrentCycleDuration - runner.subCycleStartTime >= runner.secondPerSubCycle;
    if (!subCycle) return;
    // Delay is compared in seconds, unlike the row's Duration and Interval. Until it has passed
    // nothing spawns, but the row can still end.
    if (runner.cycelDuration >= runner.spawnInfo->Delay) {
        SpawnKeepEnemyAmount(runner.enemyCount, runner.spawnInfo->ActorIds, runner.eliteIds, SpawnDistance(),
                             currentMapInfo.get(), runner.eliteSpawnPointIds);
    }
    // A waiting row ignores its time and ends only when spawnEvents is empty; any other row ends
    // on time even with events left over.
    const bool rowEnds = runner.isWaitSpawnAllFinished ? spawnEvents.empty() : t >= runner.secondPerCycle;
    if (rowEnds) {
        RowEnd(elapsed);
    } else {
        runner.subCycleStartTime = CurrentCycleDuration;
    }
}

// The runner awaits this whole routine, so no other step runs between the warning and the boss's
// arrival. Arena and markers are placed first, the field is cleared after the warning pause, and
// then the boss enters. Its walk zone is worked out early and handed over only once the agent
// exists.
engine::Routine SurvivalSpawner::BossWaveStart() {
    GameWorld* world = GameWorld::Instance();
    IsBossWave = true;
    IsBossWaveReady = false;
    TryDoEvents(runner.cycelDuration);
    const std::string arena = currentMapInfo ? currentMapInfo->BossArenaPrefab : std::string();
    // Written into the wave-end line's room.
    FormatInto(waveEndLine, "bossId:{0} bossArena:{1} battleDuration:{2} subCycleStartTime:{3} secondPerSubCycle:{4} "
                              "cycelDuration:{5} secondPerCycle:{6} enemyCount:{7}",
                              runner.bossId, arena, BattleDuration(), runner.subCycleStartTime,
                              runner.secondPerSubCycle, runner.cycelDuration, runner.secondPerCycle,
                              runner.enemyCount);
    engine::Debug::Log(waveEndLine);
    EventDispatcher::TriggerEvent(Texts::EventShowBossWarning);
    const Agent* player = Hero();
    const ::MapGenerator* ground = world ? world->MapGenerator.Get() : nullptr;
    const engine::Vector3 feet = player ? player->FeetPosition() : engine::Vector3::zero;
    runner.bossZonePos = ground ? ground->ToVaildBossZone(feet, engine::Vector3(20, 20, 20)) : feet;
    runner.walkZone = BoxZone::Empty();
    // A row that ignores the zone places no arena and no marker, and skips the three-second pause.
    // If the map names an arena, the boss is then kept to the player's zone instead.
    const bool ignoreZone = runner.spawnInfo->IgnoreBossZone;
    if (!arena.empty()) {
        if (ignoreZone) {
            if (ground) runner.walkZone = ground->GetPlayerZone();
        } else if (engine::GameObject* prefab = engine::Resources::LoadTemplate(arena)) {
            engine::GameObject* placed = engine::Object::Instantiate(prefab);
            placed->transform()->SetPositionAndRotation(runner.bossZonePos, engine::Quaternion::identity);
            runner.bossArenaGo = placed;
            engine::Bounds bounds;
            if (ArenaBounds(*placed, bounds)) runner.walkZone = BoxZone::FromBounds(bounds);
        } else {
            engine::Debug::LogError("Boss arena \"" + arena + "\" does not load");
        }
    }
    if (!ignoreZone) {
        if (world && world->bossSpawnTips) {
            engine::GameObject* tips = engine::Object::Instantiate(world->bossSpawnTips.Get());
            tips->transform()->SetPositionAndRotation(runner.bossZonePos, engine::Quaternion::identity);
            runner.bossSpawnTips = tips;
        }
        co_await engine::WaitForSeconds(3.0f);
    }
    CleanEnemies();
    if (runner.spawnInfo->BossDelay > 0) co_await engine::WaitForSeconds(runner.spawnInfo->BossDelay);
    Agent* boss = GameWorld::AddAgentToWorld(runner.bossId, runner.bossZonePos, engine::Quaternion::identity,
                                             AgentUtils::GroupEnemyId, EnemyGrade::Boss, false, -1, -1, {});
    EventDispatcher::TriggerEvent(Texts::EventBossSpawned);
    if (boss) boss->WalkZone = runner.walkZone;
    if (engine::GameObject* tips = runner.bossSpawnTips.Get()) engine::Object::Destroy(tips);
    runner.bossSpawnTips.Reset();
    co_await engine::WaitForFixedUpdate();
    runner.bossZonePos = engine::Vector3::zero;
    runner.walkZone = BoxZone::Empty();
}

// Returns true while the fight goes on, which makes the runner wait one more physics step. False
// covers both the second of rest after the fight and the pass that closes it.
bool SurvivalSpawner::BossWaveStep() {
    GameWorld* world = GameWorld::Instance();
    const AgentSpawnInfo& row = *runner.spawnInfo;
    if (row.CanSpawnEnemysInBossWave) {
        SpawnKeepEnemyAmount(runner.enemyCount, row.ActorIds, runner.eliteIds, SpawnDistance(), currentMapInfo.get(),
                             runner.eliteSpawnPointIds);
    }
    bool timedOut = false;
    if (row.TimerBoss) {
        // Adds only what the cycle clock has moved since the last pass, so time during which that
        // clock stands does not count against a timed boss.
        runner.cycelDuration += CurrentCycleDuration - runner.subCycleStartTime;
        // Looks one physics step ahead: with a step of 0.02 and a limit of 60, the fight is cut
        // off from 59.98 on.
        if (runner.secondPerCycle <= runner.cycelDuration + engine::Time::fixedDeltaTime()) {
            CleanEnemies();
            timedOut = true;
        }
        runner.subCycleStartTime = CurrentCycleDuration;
    }
    TryDoEvents(runner.cycelDuration);
    // The queue is tested as well as the living, since enemies still waiting to be placed belong
    // to the fight. Without a world only a time-out can clear it.
    const bool cleared = timedOut || (world && world->currentAgentEnemies.empty() && world->currentAgentBoss.empty() &&
                                      waitoSpawnQueue.Empty() && world->currentAgentGroupDic.empty());
    if (!cleared) return true;
    const float now = GameHelper::GameTime();
    // A negative time means the field has not been clear yet. The first clear pass stamps the time
    // and drops the boss prop, so the prop falls once; the fight closes a second or more later.
    if (runner.lastBossDeadTime < 0) {
        runner.lastBossDeadTime = now;
        if (MenuContext::Category() != MapCategory::WorldBoss && GameWorld::DropEnemyProp) {
            GameWorld::DropEnemyProp(lastBossDeadPosition, EnemyGrade::Boss);
        }
    } else if (runner.lastBossDeadTime > 0 && now - runner.lastBossDeadTime >= 1.0f) {
        IsBossWave = false;
        // With no boss id left, the next passes go to NormalStep and play the rest of this same
        // row.
        runner.bossId = 0;
        IsBossWaveReady = false;
        runner.lastBossDeadTime = -1;
        if (engine::GameObject* arena = runner.bossArenaGo.Get()) engine::Object::Destroy(arena);
        runner.bossArenaGo.Reset();
        // The next sub-cycle comes at the next check.
        runner.subCycleStartTime = CurrentCycleDuration - runner.secondPerSubCycle;
        EventDispatcher::TriggerEvent(Texts::EventAllBossDead);
    }
    return false;
}

// Order matters here: rewards and the log line use the row that has ended, so they come before
// LoadRow replaces it.
void SurvivalSpawner::RowEnd(float elapsedSinceCheck) {
    GameWorld* world = GameWorld::Instance();
    const std::shared_ptr<const AgentSpawnInfo> ended = currentAgentSpawnInfo;
    if (ended && ended->SkillRewards && !ended->SkillRewards->empty()) {
        engine::Debug::Log(Format("DoSkillRewards: {0}", static_cast<int>(ended->SkillRewards->size())));
        // The group choice is not made on survival maps, so the routine ends within this call.
        StartRoutine(SpawnEventSystem::DoWaveSkillRewards(ended));
    }
    // Every row that names a coin range gives its chest, whether or not it offers skills.
    if (ended && ended->Coins.size() == 2) {
        const int coins = engine::Random::Range(ended->Coins[0], ended->Coins[1] + 1);
        const Agent* player = Hero();
        SpawnEventSystem::SpawnCoinChest(player ? player->FeetPosition() : engine::Vector3::zero, coins, coins);
    }
    runner.cycleCount += 1;
    IsCurrentCycleFinished = false;
    CurrentCycleDuration = 0;
    runner.subCycleCheckTime = 0;
    // The battle clock is set to the sum of the rows' nominal lengths, dropping any overshoot:
    // after rows of 20 and 30 seconds it reads 50, even if the checks came a little late.
    runner.totalDuration += runner.secondPerCycle;
    SetBattleDuration(runner.totalDuration);
    // Written over the last wave's line, whose room it reuses.
    std::string& line = waveEndLine;
    line.clear();
    const auto add = [&line](std::string_view label, auto value) {
        line += label;
        line += std::to_string(value);
    };
    add("spawn ==> cycle ", runner.cycleCount);
    add(":", runner.cycelDuration);
    add(":", runner.secondPerCycle);
    add(" sub:", runner.secondPerSubCycle);
    add(" elapse:", elapsedSinceCheck);
    add(" count:", runner.enemyCount);
    add(":", CurrentCycleDuration);
    add(" battleDuration:", BattleDuration());
    add(" totalDuration:", runner.totalDuration);
    engine::Debug::Log(line);
    runner.cycelDuration = 0;
    const int rows = RowCount();
    if (world) world->CurrentWaveCount = std::min(runner.cycleCount, rows);
    SpawnEventSystem::OnWaveEnd();

    if (Agent* player = Hero(); player && player->ReliveCount == 0) {
        // Measures the share of health lost since the last row end: from 1000 down to 600 gives
        // 0.4, and 600 becomes the next base. Healing counts as no loss, and a base of 0 skips the
        // division. A hero who has been revived is left out altogether.
        const float lost = std::max(0.0f, runner.lastPlayerHP - player->Health);
        const float r = runner.lastPlayerHP <= 0 ? 0.0f : lost / runner.lastPlayerHP;
        runner.lastPlayerHP = player->Health;
        const int start = StaticDatas::WaveEnemyGrowStartWave;
        const int width = StaticDatas::WaveEnemyGrowWaveWidth;
        const int past = runner.cycleCount - start;
        // A width of 0 or less grows at the start wave only.
        const bool onStep = past >= 0 && (width > 0 ? past % width == 0 : past == 0);
        if (world && StaticDatas::IsEnemyHPWaveFactorOpen && onStep &&
            UserData::OpenBigMapIndex >= StaticDatas::WaveEnemyGrowStartLevel) {
            world->LastEnemyHPWaveFactor +=
                std::max(0.0f, r * StaticDatas::WaveEnemyGrowBalance + StaticDatas::WaveEnemyGrowBan);
        }
    }

    if (runner.cycleCount < rows) {
        LoadRow(runner.cycleCount);
        runner.eliteIds = runner.spawnInfo->EliteIds;
        runner.eliteSpawnPointIds = runner.spawnInfo->EliteSpawnPointIds;
        ScaleEnemyCount();
        spawnEvents.clear();
        DistributeRowEvents();
        runner.isWaitSpawnAllFinished = runner.spawnInfo->IsWaitSpawnAllFinished;
        if (runner.spawnInfo->ForceClearEnemies) CleanEnemies();
    } else {
        // The last row stays loaded and its timing repeats.
        runner.cycleFinsiehd = true;
    }
    if (world) world->LevelSpawnCount = std::min(runner.cycleCount, rows);
    runner.subCycleStartTime = CurrentCycleDuration;
}

void SurvivalSpawner::CountdownDisplay() {
    GameWorld* world = GameWorld::Instance();
    if (!world || !currentAgentSpawnInfo || !currentAgentSpawnInfo->IsWaitSpawnAllFinished) return;
    const float d = static_cast<float>(currentAgentSpawnInfo->Duration) * 0.001f;
    // The upper bound is kept at 0 or more because std::clamp needs ordered bounds. A row of 30
    // seconds at 12 leaves 18 and a progress of 12 / 30 = 0.4; a length of 0 gives t = 0 and never
    // reaches the division.
    const float t = std::clamp(d - CurrentCycleDuration, 0.0f, std::max(d, 0.0f));
    if (t > 0 && !world->IsBattleTimerPaused() && !IsCurrentCycleFinished) {
        world->SetBattleTimer(true, t, (d - t) / d);
    } else {
        world->SetBattleTimer(false, 0, 0);
    }
}
