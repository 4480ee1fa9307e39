// The whole battle of the play command and its heaviest frame. The ten-minute battle on the sample
// map's own waves, played headless by the scripted driver with a hero that cannot fall, against its
// peer: the same number of frames of the bare engine loop with the menu scene and no battle. The
// crowd frame: a battle frame of the same road with 1,000 live enemies round the hero, 5,000 flying
// bullets and 500 props on the ground, against the bare frame of the same battle before they came.
// Both also run with every job inline, the peer of the workers. Allocations are counted per frame
// after warm-up, and the main thread's waits for the workers. A walk through memory is the crowd
// frame's peer on the machine: what a line from beyond a core's cache costs in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "CountingNew.h"
#include "apps/client/PlaySession.h"
#include "tests/support/OfflineGame.h"
#include "engine/jobs/JobSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Runtime.h"
#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BatchPool.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"

namespace {

using engine::Quaternion;
using engine::Vector3;
using Game::Weapon::BulletEntity;

constexpr int kEnemies = 1000;
constexpr int kBullets = 5000;
constexpr int kProps = 500;
// A crowd bullet this far from the hero has left the crowd: it starts again from the hero.
constexpr float kBulletReach = 20.0f;
// The frames of the seed-9 battle the peer of the whole battle steps.
constexpr int kBattleFrames = 32394;
// The timed frames of the bare battle: a fixed count that ends well inside its ten minutes (a run
// chosen by time alone went on past the battle's end, into frames of nothing). Its waves still grow
// meanwhile: their new enemies, drops and weapons are made, and their templates read, the first time
// they come, which is what its allocations count.
constexpr int kBareFrames = 20000;

client::LaunchOptions Options() {
    client::LaunchOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    return options;
}

void Undying(Agent& agent) {
    agent.SetMaxHealth(1e12f);
    agent.Health = 1e12f;
}

// The play command's battle without its login: the tables and a new record loaded as at start-up,
// the in-process battle procedures, the scripted driver until the menu is back.
struct BattleOutcome {
    int exitCode = 0;
    std::string error;
    client::BattleSummary summary;
    // The main thread's waits for the workers: the longest of one frame, and all of them.
    double worstFrameWaitMs = 0;
    double waitMs = 0;
};

BattleOutcome PlayOffline(const client::LaunchOptions& options) {
    engine::RuntimeOptions runtimeOptions;
    runtimeOptions.resourceRoot = options.resourceRoot;
    engine::Runtime runtime(runtimeOptions);
    BattleOutcome outcome;
    {
        engine::LogCapture logs;
        sc::test::OfflineGame game;
        client::BattleSession session(options);
        if (!game.Loaded() || !session.Enter(outcome.error, outcome.exitCode)) {
            outcome.exitCode = 2;
        } else {
            // The hero cannot fall: whatever the rules' balance of the day, the battle is the full
            // ten minutes of the map's rule, the same frames for the seed.
            bool undying = false;
            while (!session.Ended() && session.Summary().frames < 30 * 60 * 60) {
                const std::int64_t waitedBefore = engine::JobSystem::MainThreadWaitNanos();
                session.Frame();
                const std::int64_t waited = engine::JobSystem::MainThreadWaitNanos() - waitedBefore;
                outcome.worstFrameWaitMs = std::max(outcome.worstFrameWaitMs, static_cast<double>(waited) * 1e-6);
                outcome.waitMs += static_cast<double>(waited) * 1e-6;
                if (Agent* hero = GameWorld::CurrentPlayer.Get(); hero && !undying) {
                    Undying(*hero);
                    undying = true;
                }
            }
            if (!session.Ended()) outcome.exitCode = 1;
        }
        outcome.summary = session.Summary();
    }
    runtime.Quit();
    return outcome;
}

void BM_TenMinuteBattle(benchmark::State& state) {
    BattleOutcome outcome;
    client::LaunchOptions options = Options();
    options.seed = 9;
    // The workers start on this first look, not inside the counted battle.
    engine::JobSystem::MainThreadWaitNanos();
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) outcome = PlayOffline(options);
    const long long made = benchalloc::allocations.load() - before;
    state.counters["battle_s"] = outcome.summary.battleSeconds;
    state.counters["frames"] = outcome.summary.frames;
    state.counters["kills"] = outcome.summary.kills;
    state.counters["mean_frame_ms"] = outcome.summary.meanFrameMs;
    state.counters["worst_frame_ms"] = outcome.summary.worstFrameMs;
    state.counters["worst_frame_wait_ms"] = outcome.worstFrameWaitMs;
    state.counters["wait_ms"] = outcome.waitMs;
    state.counters["allocs_per_frame"] =
        static_cast<double>(made) / static_cast<double>(state.iterations()) / std::max(1, outcome.summary.frames);
    if (outcome.exitCode != 0) state.SkipWithError(outcome.error.empty() ? "the battle did not end" : outcome.error.c_str());
    else if (outcome.summary.battleSeconds < 600) state.SkipWithError("the hero fell before the ten minutes");
}
BENCHMARK(BM_TenMinuteBattle)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same battle with every job run on the caller: what the workers' waits and wake-ups are measured
// against (the battle is the same, frame for frame).
void BM_TenMinuteBattleInline(benchmark::State& state) {
    engine::JobSystem::InlineScope oneCore;
    BM_TenMinuteBattle(state);
}
BENCHMARK(BM_TenMinuteBattleInline)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer: as many bare engine frames with the menu scene entered and nothing playing.
void BM_BareFramesOfABattle(benchmark::State& state) {
    engine::RuntimeOptions options;
    options.resourceRoot = Options().resourceRoot;
    engine::Runtime runtime(options);
    for (auto _ : state) {
        for (int i = 0; i < kBattleFrames; ++i) runtime.Step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_BareFramesOfABattle)->Iterations(1)->Unit(benchmark::kMillisecond);

// A battle entered through the play path, its spawner left to its first wave, and then (when asked)
// the crowd: enemies that do not die on rings round the hero and the hero's bullets flying through
// them. The hero cannot die either, so the frame stays the frame of a running battle. However long
// the run, the crowd stays whole: the walking hero leaves no enemy behind to be recycled, and
// bullets that flew out of the crowd start again from the hero.
struct Crowd {
    engine::Runtime runtime{[] {
        engine::RuntimeOptions options;
        options.resourceRoot = Options().resourceRoot;
        return options;
    }()};
    sc::test::OfflineGame game;
    client::BattleSession session{Options()};
    std::vector<BulletEntity*> bullets;

    explicit Crowd(bool crowded) {
        std::string error;
        int exitCode = 0;
        if (!game.Loaded() || !session.Enter(error, exitCode)) return;
        // Five seconds of the battle first: the hero's own bullets have filled their pool by then.
        for (int i = 0; i < 300; ++i) session.Frame();
        Agent* hero = GameWorld::CurrentPlayer.Get();
        if (!hero) return;
        Undying(*hero);
        if (!crowded) return;
        StaticDatas::EnemyRecycleRadius = 1e6f;
        const Vector3 at = hero->FeetPosition();
        for (int i = 0; i < kEnemies; ++i) {
            const float angle = static_cast<float>(i) * 2.399963f;
            const float radius = 3.0f + 0.25f * std::sqrt(static_cast<float>(i));
            const Vector3 p = at + Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
            if (Agent* enemy = GameWorld::AddAgentToWorld(1001, p, Quaternion::identity, AgentUtils::GroupEnemyId,
                                                          EnemyGrade::Normal, false, 0, 0, {})) {
                Undying(*enemy);
            }
        }
        // Coins lie on a ring beyond the crowd, out of the hero's reach while the frames are timed.
        if (GameDataManager::PropInfoDict) {
            const auto coin = GameDataManager::PropInfoDict->find(1010);
            for (int i = 0; coin != GameDataManager::PropInfoDict->end() && i < kProps; ++i) {
                const float angle = static_cast<float>(i) * 2.399963f;
                const float radius = 40.0f + 10.0f * static_cast<float>(i) / kProps;
                const Vector3 p = at + Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
                GameWorld::DoDropProp(p, *coin->second, false, nullptr);
            }
        }
        auto pistol = GameDataManager::GetBulletEntityData(GameDataManager::GetBulletData(1));
        for (int i = 0; i < kBullets; ++i) {
            BulletEntity* bullet = BulletEntity::Create();
            const float angle = static_cast<float>(i) * 0.7f;
            // Spread along their way out from the start, as they are once the run has gone on a while.
            const float out = kBulletReach * static_cast<float>(i % 97) / 97.0f;
            const Vector3 way(std::sin(angle), 0, std::cos(angle));
            bullet->Awake(pistol.get(), at + Vector3(0, 1.8f, 0) + way * out, Quaternion::Euler(0, angle * 57.29578f, 0),
                          nullptr);
            bullet->Reset();
            bullet->Hot().Owner = hero;
            bullet->Holder = hero;
            bullet->SetArea(1);
            bullet->SetSpeed(0.5f);
            bullet->SetPenetrating(1 << 20);
            bullet->SetEnabled(true);
            bullet->Init();
            // They fly for the whole measurement.
            bullet->Hot().maxLife = 3600;
            bullets.push_back(bullet);
        }
    }

    void Recirculate() const {
        const Agent* hero = GameWorld::CurrentPlayer.Get();
        if (!hero) return;
        const Vector3 from = hero->FeetPosition() + Vector3(0, 1.8f, 0);
        for (BulletEntity* bullet : bullets) {
            if ((bullet->Position() - from).sqrMagnitude() < kBulletReach * kBulletReach) continue;
            bullet->SetPosition(from);
            bullet->initSpawnPos = from;
        }
    }
};

// The bits of a position mixed into a running hash, so that a run shows whether a change kept the
// frames bit for bit.
std::uint64_t Mix(std::uint64_t hash, Vector3 p) {
    for (const float f : {p.x, p.y, p.z}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        hash = (hash ^ bits) * 0x100000001b3ull;
    }
    return hash;
}

// Where the hero, every enemy (by id, whatever the registry's order) and every bullet are.
double StateHash(const Crowd& crowd) {
    GameWorld* world = crowd.session.World();
    const Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!world || !hero) return 0;
    std::uint64_t hash = Mix(0xcbf29ce484222325ull, hero->FeetPosition());
    std::uint64_t enemies = 0;
    for (const auto& [id, ref] : world->currentAgentEnemies) {
        if (const Agent* enemy = ref.Get()) enemies += Mix(static_cast<std::uint64_t>(id), enemy->FeetPosition());
    }
    hash = (hash ^ enemies) * 0x100000001b3ull;
    for (const BulletEntity* bullet : crowd.bullets) hash = Mix(hash, bullet->Position());
    // A counter holds a double: 40 bits of the hash survive it exactly.
    return static_cast<double>(hash >> 24);
}

// Out of line so that a profiler can count the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*TimedCrowdFrame*').
[[gnu::noinline]] void TimedCrowdFrame(Crowd& crowd) { crowd.session.Frame(); }

void CrowdFrames(benchmark::State& state) {
    const bool crowded = state.range(0) != 0;
    Crowd crowd(crowded);
    for (int i = 0; i < 60; ++i) crowd.session.Frame();
    // First: with every job inline the first look starts the workers, which allocates.
    const std::int64_t waitedBefore = engine::JobSystem::MainThreadWaitNanos();
    const long long before = benchalloc::allocations.load();
    long long frames = 0;
    // Taken after a fixed number of timed frames, so that runs of any length compare.
    constexpr long long kHashFrame = 120;
    double hash = 0;
    for (auto _ : state) {
        TimedCrowdFrame(crowd);
        if (frames + 1 == kHashFrame) {
            state.PauseTiming();
            hash = StateHash(crowd);
            state.ResumeTiming();
        }
        // A bullet flies a sixth of a unit a frame: looking every tenth frame is soon enough.
        if (++frames % 10 == 0) {
            state.PauseTiming();
            crowd.Recirculate();
            state.ResumeTiming();
        }
    }
    const long long made = benchalloc::allocations.load() - before;
    const double waited = static_cast<double>(engine::JobSystem::MainThreadWaitNanos() - waitedBefore) * 1e-3;
    GameWorld* world = crowd.session.World();
    const double enemies = world ? static_cast<double>(world->currentAgentEnemies.size()) : 0;
    const double bullets = BatchPool<BulletEntity>::Count();
    const std::map<int, float>* coins = SurvivalPropBase::GetPropsFromCache(PropAction::Coin);
    const double props = coins ? static_cast<double>(coins->size()) : 0;
    state.counters["allocs_per_frame"] = static_cast<double>(made) / static_cast<double>(state.iterations());
    state.counters["wait_us_per_frame"] = waited / static_cast<double>(state.iterations());
    state.counters["enemies"] = enemies;
    state.counters["bullets"] = bullets;
    state.counters["props"] = props;
    state.counters["state_hash"] = hash;
    if (!GameWorld::IsInBattle()) {
        state.SkipWithError("the battle ended inside the timed frames");
    } else if (crowded && (enemies < kEnemies || bullets < kBullets || props < kProps)) {
        state.SkipWithError("the crowd did not stay whole to the last frame");
    }
}
void BM_CrowdFrame(benchmark::State& state) { CrowdFrames(state); }
BENCHMARK(BM_CrowdFrame)->Arg(1)->ArgName("crowd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrame)->Arg(0)->ArgName("crowd")->Iterations(kBareFrames)->Unit(benchmark::kMicrosecond);

// The same frames on one core: the jobs (the crowd's step, the contact rays) run on the caller. Its
// instruction count is also the exact figure, since no share of the frame lands on other threads.
void BM_CrowdFrameOneCore(benchmark::State& state) {
    engine::JobSystem::InlineScope oneCore;
    CrowdFrames(state);
}
BENCHMARK(BM_CrowdFrameOneCore)->Arg(1)->ArgName("crowd")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdFrameOneCore)->Arg(0)->ArgName("crowd")->Iterations(kBareFrames)->Unit(benchmark::kMicrosecond);
// The same crowd frames, always the first 120 after the warm-up: the runs to count instructions on
// (valgrind --tool=callgrind --toggle-collect='*TimedCrowdFrame*'), since a timed run's length
// varies with the machine.
BENCHMARK(BM_CrowdFrameOneCore)->Name("BM_CrowdFrameCounted")->Arg(1)->ArgName("crowd")->Iterations(120)->Unit(benchmark::kMicrosecond);

// The machine's peer of the crowd frame, which spends most of its time waiting for memory: a crowd
// frame reads about 150,000 cache lines from beyond a core's own 1 MB cache (each bullet's and each
// enemy's objects lie apart), so its time follows what such a line costs on the day. This walks a
// random cycle through 16 MB of lines, one load a line, with `range(0)` walks interleaved: 1 gives
// the wait for one line, 8 how much of it overlapping loads hide. The frame against this walk tells a
// slower frame from a slower machine.
void BM_MemoryLines(benchmark::State& state) {
    constexpr std::size_t kLines = std::size_t{1} << 18;
    constexpr std::size_t kStride = 64 / sizeof(std::uint32_t);
    const std::size_t walks = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint32_t> order(kLines);
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    // Each line holds the next line's index: one cycle through every line.
    std::vector<std::uint32_t> lines(kLines * kStride);
    for (std::size_t i = 0; i < kLines; ++i) lines[order[i] * kStride] = order[(i + 1) % kLines];
    std::vector<std::uint32_t> at(walks);
    for (std::size_t w = 0; w < walks; ++w) at[w] = order[w * kLines / walks];
    const std::size_t steps = kLines / walks;
    for (auto _ : state) {
        for (std::size_t s = 0; s < steps; ++s) {
            for (std::uint32_t& line : at) line = lines[line * kStride];
        }
        benchmark::DoNotOptimize(at.data());
    }
    state.counters["s_per_line"] = benchmark::Counter(
        static_cast<double>(steps * walks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MemoryLines)->Arg(1)->Arg(8)->ArgName("walks")->Unit(benchmark::kMillisecond);

}  // namespace
