#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Routine;
using Routines = RuntimeTest;

// A host whose routines write into the journal.
struct Host : engine::MonoBehaviour {
    std::vector<std::string>* journal = nullptr;
    void Note(const std::string& text) { journal->push_back(text); }
};

Routine Ticker(Host* host, std::string tag, int count) {
    for (int i = 0; i < count; ++i) {
        host->Note(tag + std::to_string(i));
        co_await engine::WaitForNextFrame();
    }
    host->Note(tag + " done");
}

class RoutinesWithHost : public Routines {
protected:
    Host* host = nullptr;
    void SetUp() override {
        host = GameObject::Create("host")->AddComponent<Host>();
        host->journal = &journal;
        runtime->time().fixedDeltaTime = 0.05f;
    }
};

TEST_F(RoutinesWithHost, RunsAtOnceThenOncePerFrame) {
    host->StartRoutine(Ticker(host, "t", 2));
    EXPECT_EQ(journal, (std::vector<std::string>{"t0"}));
    Frames(1);
    EXPECT_EQ(journal.back(), "t1");
    Frames(1);
    EXPECT_EQ(journal.back(), "t done");
    EXPECT_EQ(runtime->routines().count(), 0);
}

Routine EachWait(Host* host) {
    co_await engine::WaitForFixedUpdate();
    host->Note("fixed@" + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForEndOfFrame();
    host->Note("end@" + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForEndOfFrame();
    host->Note("end@" + std::to_string(engine::Time::frameCount()));
    co_await engine::WaitForSeconds(0.25f);
    host->Note("seconds@" + std::to_string(engine::Time::frameCount()));
}

TEST_F(RoutinesWithHost, EachWaitResumesAtItsCheckPoint) {
    host->StartRoutine(EachWait(host));
    Frames(6, 0.1f);
    // Fixed step of frame 1; its end; the next frame's end; 0.25 s after frame 2 is frame 5.
    EXPECT_EQ(journal, (std::vector<std::string>{"fixed@1", "end@1", "end@2", "seconds@5"}));
}

Routine Clocks(Host* host) {
    co_await engine::WaitForSeconds(0.3f);
    host->Note("scaled");
}
Routine RealClock(Host* host) {
    co_await engine::WaitForSecondsRealtime(0.3f);
    host->Note("real");
}

TEST_F(RoutinesWithHost, ScaledWaitsStallAtTimeScaleZeroWhileRealOnesGoOn) {
    host->StartRoutine(Clocks(host));
    host->StartRoutine(RealClock(host));
    runtime->time().timeScale = 0.0f;
    Frames(5, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"real"}));
    runtime->time().timeScale = 1.0f;
    Frames(3, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"real", "scaled"}));
}

Routine Gate(Host* host, const bool* open) {
    co_await engine::WaitUntil([open] { return *open; });
    host->Note("until");
    co_await engine::WaitWhile([open] { return *open; });
    host->Note("while");
}

TEST_F(RoutinesWithHost, PredicateWaitsCheckEveryFrame) {
    bool open = false;
    host->StartRoutine(Gate(host, &open));
    Frames(3);
    EXPECT_TRUE(journal.empty());
    open = true;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"until"}));
    Frames(2);
    open = false;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"until", "while"}));
}

Routine Inner(Host* host, bool fail) {
    host->Note("inner start");
    co_await engine::WaitForNextFrame();
    if (fail) throw std::runtime_error("inner broke");
    host->Note("inner end");
}

Routine Outer(Host* host, bool fail) {
    host->Note("outer start");
    co_await Inner(host, fail);
    host->Note("outer end");
}

TEST_F(RoutinesWithHost, NestedRoutineRunsToTheEndBeforeTheOuterGoesOn) {
    host->StartRoutine(Outer(host, false));
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start"}));
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutinesWithHost, ThrowingRoutineIsLoggedAndEnds) {
    host->StartRoutine(Outer(host, true));
    Frames(2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "inner broke"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_EQ(runtime->routines().count(), 0);
}

TEST_F(RoutinesWithHost, StopsByHandleAndWithItsHost) {
    auto first = host->StartRoutine(Ticker(host, "a", 100));
    host->StartRoutine(Ticker(host, "b", 100));
    host->StopRoutine(first);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a0", "b0", "b1"}));
    host->gameObject()->SetActive(false);  // deactivation stops them
    EXPECT_EQ(runtime->routines().count(), 0);
    host->gameObject()->SetActive(true);
    Frames(2);
    EXPECT_EQ(journal.size(), 3u);
    host->StartRoutine(Ticker(host, "c", 100));
    host->SetEnabled(false);  // so does disabling
    EXPECT_EQ(runtime->routines().count(), 0);
    EXPECT_FALSE(host->StartRoutine(Ticker(host, "d", 1)));  // refused while disabled
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "cannot start"), 1);
}

// A state a routine follows, with the flag its writers set.
struct Watched {
    int state = 0;
    std::uint8_t changed = 1;
    void Set(int value) {
        state = value;
        changed = 1;
    }
};

int FixedStep() { return static_cast<int>(std::lround(engine::Time::fixedTime() / engine::Time::fixedDeltaTime())); }

// Waits for the gate to reach 1, 2 and 3 in turn, looking on every fixed step or sleeping on the flag.
Routine Follow(Host* host, Watched* gate, bool woken, int* resumes) {
    for (int want = 1; want <= 3; ++want) {
        while (gate->state < want) {
            if (woken) {
                co_await engine::WaitForFixedUpdateWoken(gate->changed);
            } else {
                co_await engine::WaitForFixedUpdate();
            }
            ++*resumes;
        }
        host->Note((woken ? "woken " : "polled ") + std::to_string(want) + "@" + std::to_string(FixedStep()));
    }
}

Routine WriteAt(Watched* gate, int step, int value) {
    while (FixedStep() < step) co_await engine::WaitForFixedUpdate();
    gate->Set(value);
}

// A routine sleeping on a flag resumes on the very fixed step on which one looking every step sees the
// change: written by a routine before it or after it in the same step, or between frames; and only then.
TEST_F(RoutinesWithHost, WokenFixedStepWaitsResumeWhereLookingEveryStepWould) {
    Watched polledGate, wokenGate;
    int polled = 0, woken = 0;
    host->StartRoutine(WriteAt(&polledGate, 3, 1));
    host->StartRoutine(WriteAt(&wokenGate, 3, 1));
    host->StartRoutine(Follow(host, &polledGate, false, &polled));
    host->StartRoutine(Follow(host, &wokenGate, true, &woken));
    host->StartRoutine(WriteAt(&polledGate, 6, 2));
    host->StartRoutine(WriteAt(&wokenGate, 6, 2));
    Frames(5, 0.1f);
    // A write that changes nothing the routine waits for only costs it a look.
    wokenGate.changed = 1;
    Frames(1, 0.1f);
    polledGate.Set(3);
    wokenGate.Set(3);
    Frames(1, 0.1f);
    std::vector<std::string> polledLines, wokenLines;
    for (const std::string& line : journal) {
        (line.starts_with("woken") ? wokenLines : polledLines).push_back(line.substr(line.find(' ') + 1));
    }
    EXPECT_EQ(polledLines, (std::vector<std::string>{"1@3", "2@7", "3@13"}));
    EXPECT_EQ(wokenLines, polledLines);
    EXPECT_EQ(polled, 13);
    EXPECT_EQ(woken, 4);
}

// Starts its routine from inside its Update, on the first frame only.
struct UpdateStarter : Host {
    std::function<Routine(Host*)> make;
    void Update() override {
        if (make) StartRoutine(std::exchange(make, nullptr)(this));
    }
};

Routine AfterWait(Host* host, std::function<Routine(Host*)> wait) {
    host->Note("started@" + std::to_string(engine::Time::frameCount()));
    co_await wait(host);
    host->Note("resumed@" + std::to_string(engine::Time::frameCount()));
}

template <class Wait, class... A>
std::function<Routine(Host*)> WaitOf(A... args) {
    return [=](Host*) -> Routine { co_await Wait(args...); };
}

TEST_F(Routines, ARoutineStartedInsideUpdateFirstResumesInTheNextFrame) {
    const std::vector<std::pair<const char*, std::function<Routine(Host*)>>> waits = {
        {"next frame", WaitOf<engine::WaitForNextFrame>()},
        {"zero seconds", WaitOf<engine::WaitForSeconds>(0.0f)},
        {"zero real seconds", WaitOf<engine::WaitForSecondsRealtime>(0.0f)},
        {"a predicate that holds", WaitOf<engine::WaitUntil>(std::function<bool()>([] { return true; }))},
    };
    for (const auto& [name, wait] : waits) {
        SCOPED_TRACE(name);
        journal.clear();
        auto* starter = GameObject::Create(name)->AddComponent<UpdateStarter>();
        starter->journal = &journal;
        // A copy by name: clang 14 cannot capture a structured binding.
        starter->make = [makeWait = wait](Host* host) { return AfterWait(host, makeWait); };
        Frames(1);
        const int frame = engine::Time::frameCount();
        EXPECT_EQ(journal, (std::vector<std::string>{"started@" + std::to_string(frame)}));
        Frames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"started@" + std::to_string(frame),
                                                     "resumed@" + std::to_string(frame + 1)}));
        engine::Object::DestroyImmediate(starter->gameObject());
    }
}

// Notes where it runs (frame, fixed time) three times, waiting on a wait of `kind` before each
// note when `waitFirst`, else only after each.
Routine Steps(Host* host, std::string tag, engine::RoutineWait::Kind kind, bool waitFirst) {
    engine::detail::WaitAwaitable wait;
    wait.wait.kind = kind;
    if (waitFirst) co_await engine::detail::WaitAwaitable(wait);
    for (int i = 0; i < 3; ++i) {
        host->Note(tag + std::to_string(engine::Time::frameCount()) + "/" + std::to_string(engine::Time::fixedTime()));
        co_await engine::detail::WaitAwaitable(wait);
    }
}

// Starts the pair at the frame's end, as a fade-in started from there would be.
Routine StartPairAtTheEnd(Host* host, engine::RoutineWait::Kind kind) {
    co_await engine::WaitForEndOfFrame();
    engine::RoutineScheduler& routines = engine::Runtime::Current()->routines();
    routines.Start(Steps(host, "", kind, true), host->GetInstanceID());
    routines.StartWaiting(Steps(host, "", kind, false), kind, host->GetInstanceID());
}

// A routine filed as already waiting runs where one that begins with that wait would, step for
// step, whether started between frames or at a frame's end; and it goes with its host.
TEST_F(RoutinesWithHost, OneStartedWaitingRunsWhereOneThatBeginsWithTheWaitWould) {
    using Kind = engine::RoutineWait::Kind;
    for (const Kind kind : {Kind::NextFrame, Kind::EndOfFrame, Kind::FixedStep}) {
        for (const bool atTheEnd : {false, true}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(kind) << (atTheEnd ? " at the end" : " between"));
            journal.clear();
            if (atTheEnd) {
                host->StartRoutine(StartPairAtTheEnd(host, kind));
            } else {
                runtime->routines().Start(Steps(host, "", kind, true), host->GetInstanceID());
                runtime->routines().StartWaiting(Steps(host, "", kind, false), kind, host->GetInstanceID());
            }
            EXPECT_TRUE(journal.empty());
            Frames(5, 0.05f);
            ASSERT_EQ(journal.size(), 6u);
            for (std::size_t i = 0; i < journal.size(); i += 2) EXPECT_EQ(journal[i], journal[i + 1]) << i;
        }
    }
    runtime->routines().StartWaiting(Steps(host, "late", Kind::NextFrame, false), Kind::NextFrame,
                                     host->GetInstanceID());
    host->SetEnabled(false);
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(runtime->routines().count(), 0);
}

// Every way of filing a routine under a script ends it when the script is disabled, and again
// after the script comes back.
TEST_F(RoutinesWithHost, EveryWayOfFilingUnderTheScriptStopsWithIt) {
    using Kind = engine::RoutineWait::Kind;
    using Starter = std::function<void()>;
    const std::pair<const char*, Starter> starters[] = {
        {"StartRoutine", [&] { host->StartRoutine(Ticker(host, "t", 9)); }},
        {"Start", [&] { runtime->routines().Start(Ticker(host, "t", 9), host->GetInstanceID()); }},
        {"StartWaiting",
         [&] { runtime->routines().StartWaiting(Ticker(host, "t", 9), Kind::NextFrame, host->GetInstanceID()); }},
    };
    for (const auto& [name, start] : starters) {
        SCOPED_TRACE(name);
        for (int round = 0; round < 2; ++round) {
            host->SetEnabled(true);
            start();
            EXPECT_EQ(runtime->routines().RunningCount(host->GetInstanceID()), 1);
            host->SetEnabled(false);
            journal.clear();
            Frames(2);
            EXPECT_TRUE(journal.empty());
            EXPECT_EQ(runtime->routines().count(), 0);
        }
    }
}

// A routine that ends its own host part-way; the frame must survive it.
Routine SelfEnding(Host* host) {
    co_await engine::WaitForNextFrame();
    host->Note("ending");
    engine::Object::DestroyImmediate(host->gameObject());
    co_await engine::WaitForNextFrame();
    ADD_FAILURE() << "resumed after its host was destroyed";
}

TEST_F(RoutinesWithHost, RoutineMayDestroyItsOwnHost) {
    host->StartRoutine(SelfEnding(host));
    Frames(3);
    EXPECT_EQ(runtime->routines().count(), 0);
}

// The scheduler alone, on its own clock: routines that note each resumption.
Routine Noting(std::vector<std::string>* journal, std::string tag) {
    for (int i = 0;; ++i) {
        journal->push_back(tag + std::to_string(i));
        co_await engine::WaitForNextFrame();
    }
}

// Starts a routine on `host` and stops another from its frame's destruction, as a pooled object's
// clean-up may.
struct OnDestroy {
    std::function<void()> action;
    ~OnDestroy() {
        if (action) action();
    }
};
Routine ActingWhenDestroyed(std::function<void()> action) {
    OnDestroy guard{std::move(action)};
    for (;;) co_await engine::WaitForNextFrame();
}

TEST(RoutineScheduler, StopsByHandleAndHostWithoutDisturbingTheOthers) {
    engine::RoutineScheduler scheduler;
    std::vector<std::string> journal;
    auto frame = [&] {
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
    };
    // Three hosts, interleaved; host 2's routines and one of host 1's go, the rest keep their order.
    std::vector<engine::RoutineHandle> handles;
    for (int i = 0; i < 6; ++i) handles.push_back(scheduler.Start(Noting(&journal, std::string(1, char('a' + i))), 1 + i % 3));
    EXPECT_TRUE(scheduler.Stop(handles[3]));
    scheduler.StopAll(2);
    EXPECT_EQ(scheduler.count(), 3);
    EXPECT_EQ(scheduler.RunningCount(2), 0);
    EXPECT_EQ(scheduler.RunningCount(1), 1);
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "c1", "f1"}));

    // A stale handle stays harmless once its slot serves a new routine.
    EXPECT_FALSE(scheduler.Stop(handles[3]));
    EXPECT_FALSE(scheduler.IsRunning(handles[1]));
    const engine::RoutineHandle fresh = scheduler.Start(Noting(&journal, "g"), 1);
    EXPECT_FALSE(scheduler.Stop(handles[1]));
    EXPECT_FALSE(scheduler.Stop(handles[4]));
    EXPECT_TRUE(scheduler.IsRunning(fresh));
    EXPECT_EQ(scheduler.count(), 4);

    // Routines stopped by an earlier one in the same pass do not resume; one started then waits.
    engine::RoutineHandle victim;
    const engine::RoutineHandle stopper = scheduler.Start(
        [](engine::RoutineScheduler* s, engine::RoutineHandle* stopped) -> Routine {
            for (;;) {
                co_await engine::WaitForNextFrame();
                s->StopAll(2);
                s->Stop(*stopped);
            }
        }(&scheduler, &victim),
        4);
    scheduler.Start(ActingWhenDestroyed([&] { scheduler.Start(Noting(&journal, "late"), 3); }), 2);
    victim = scheduler.Start(Noting(&journal, "v"), 1);
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a2", "c2", "f2", "g1", "late0"}));
    EXPECT_FALSE(scheduler.IsRunning(victim));
    EXPECT_TRUE(scheduler.IsRunning(stopper));

    // Ending a host whose routines start and stop others while their frames go.
    scheduler.Start(ActingWhenDestroyed([&] {
                        scheduler.Start(Noting(&journal, "again"), 5);
                        scheduler.StopAll(3);
                    }),
                    5);
    scheduler.StopAll(5);
    EXPECT_EQ(scheduler.RunningCount(5), 0);
    EXPECT_EQ(scheduler.RunningCount(3), 0);
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a3", "g2"}));
    scheduler.Clear();
    EXPECT_EQ(scheduler.count(), 0);
}

// Ending a host outside any pass, when the first routine's frame, as it goes, stops or starts
// routines of the same host: none of them outlives the host, and the slots they leave serve later
// routines without a stale handle reaching one.
TEST(RoutineScheduler, AnEndingRoutineMayStopAndStartItsOwnHostsRoutines) {
    struct Case {
        const char* name;
        bool stopLaterByHandle;
        bool stopHostAgain;
    };
    for (const Case& c : {Case{"stops a later one", true, false}, Case{"stops its host again", false, true},
                          Case{"both", true, true}}) {
        SCOPED_TRACE(c.name);
        engine::RoutineScheduler scheduler;
        std::vector<std::string> journal;
        scheduler.Start(Noting(&journal, "x"), 8);
        engine::RoutineHandle later;
        engine::RoutineHandle started;
        const engine::RoutineHandle first = scheduler.Start(ActingWhenDestroyed([&] {
                                                                started = scheduler.Start(Noting(&journal, "s"), 7);
                                                                if (c.stopLaterByHandle) scheduler.Stop(later);
                                                                if (c.stopHostAgain) scheduler.StopAll(7);
                                                            }),
                                                            7);
        const engine::RoutineHandle middle = scheduler.Start(Noting(&journal, "m"), 7);
        later = scheduler.Start(Noting(&journal, "l"), 7);
        scheduler.StopAll(7);
        EXPECT_EQ(scheduler.RunningCount(7), 0);
        EXPECT_EQ(scheduler.count(), 1);
        const engine::RoutineHandle again = scheduler.Start(Noting(&journal, "a"), 7);
        scheduler.Start(Noting(&journal, "y"), 8);
        for (const engine::RoutineHandle stale : {first, middle, later, started}) EXPECT_FALSE(scheduler.Stop(stale));
        EXPECT_TRUE(scheduler.IsRunning(again));
        journal.clear();
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        EXPECT_EQ(journal, (std::vector<std::string>{"x1", "a1", "y1"}));
        EXPECT_EQ(scheduler.RunningCount(7), 1);
        EXPECT_EQ(scheduler.RunningCount(8), 2);
    }
}

Routine Waiting() {
    for (;;) co_await engine::WaitForNextFrame();
}

// Thousands of hosts, as a battle's pooled actors are, ended in a scattered order and started again:
// every host keeps its own count, whatever ended around it, for runs, strides and negative ids.
TEST(RoutineScheduler, EveryHostKeepsItsRoutinesWhileOthersComeAndGo) {
    struct Ids {
        const char* name;
        int first;
        int step;
    };
    for (const Ids& ids : {Ids{"run", 1, 1}, Ids{"stride", 0, 1024}, Ids{"negative", -2, -3}}) {
        SCOPED_TRACE(ids.name);
        engine::RoutineScheduler scheduler;
        constexpr int kHosts = 3000;
        std::vector<int> expected(kHosts);
        auto host = [&](int i) { return ids.first + i * ids.step; };
        auto check = [&] {
            for (int i = 0; i < kHosts; ++i) {
                if (scheduler.RunningCount(host(i)) != expected[static_cast<std::size_t>(i)]) {
                    ADD_FAILURE() << "host " << host(i);
                    return;
                }
            }
        };
        for (int i = 0; i < kHosts; ++i) {
            for (int k = 0; k <= i % 2; ++k) scheduler.Start(Waiting(), host(i));
            expected[static_cast<std::size_t>(i)] = 1 + i % 2;
        }
        check();
        for (int i = 0; i < kHosts; i += 1 + i % 3) {
            scheduler.StopAll(host((i * 7) % kHosts));
            expected[static_cast<std::size_t>((i * 7) % kHosts)] = 0;
        }
        check();
        for (int i = 0; i < kHosts; i += 5) {
            scheduler.Start(Waiting(), host(i));
            ++expected[static_cast<std::size_t>(i)];
        }
        check();
        scheduler.Clear();
        for (int i = 0; i < kHosts; ++i) expected[static_cast<std::size_t>(i)] = 0;
        check();
    }
}

// A routine whose frame holds `N` ints of its own across its waits; a cell found changed since it
// wrote them counts as wrong.
template <std::size_t N>
Routine Marked(int mark, int& wrong, int& finished) {
    std::array<int, N> cells;
    cells.fill(mark);
    for (int round = 0; round < 2; ++round) {
        co_await engine::WaitForNextFrame();
        if (std::any_of(cells.begin(), cells.end(), [mark](int cell) { return cell != mark; })) ++wrong;
    }
    ++finished;
}

// Frames of three sizes alive together by the thousand, more than the slabs the frames are cut from
// hold and more of one size than its free list keeps once they end, then made again over the freed
// ones: every routine finds its locals as it left them, so no two live frames share bytes, and the
// ends that hand the frames back (kept, or given to the heap) leave nothing broken.
TEST(RoutineScheduler, FramesAliveTogetherNeverShareTheirBytes) {
    engine::RoutineScheduler scheduler;
    constexpr int kEach = 3000;
    int wrong = 0;
    int finished = 0;
    for (int wave = 0; wave < 2; ++wave) {
        SCOPED_TRACE(wave);
        for (int i = 0; i < kEach; ++i) {
            scheduler.Start(Marked<8>(3 * i, wrong, finished), 1);
            scheduler.Start(Marked<100>(3 * i + 1, wrong, finished), 2);
            // About 3.7 KB: together past every slab.
            scheduler.Start(Marked<900>(3 * i + 2, wrong, finished), 3);
        }
        for (int frame = 0; frame < 2; ++frame) {
            ++scheduler.clock.frame;
            scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(finished, 3 * kEach * (wave + 1));
        EXPECT_EQ(scheduler.count(), 0);
    }
}

// Frames cut on one thread and ended on another, past what one size keeps, and frames ended after the
// thread that made them is gone: none reaches the heap as if it were its own block (the heap aborts on
// such a pointer), and frames made after them still keep their locals.
TEST(RoutineScheduler, FramesEndedOnAnotherThreadStayTheSlabsOwn) {
    constexpr int kMany = 3000;
    std::vector<Routine> made;
    std::thread maker([&made] {
        for (int i = 0; i < kMany; ++i) made.push_back(Waiting());
    });
    maker.join();
    made.clear();
    for (int i = 0; i < kMany; ++i) made.push_back(Waiting());
    std::thread ender([&made] { made.clear(); });
    ender.join();

    engine::RoutineScheduler scheduler;
    int wrong = 0;
    int finished = 0;
    for (int i = 0; i < kMany; ++i) scheduler.Start(Marked<100>(i, wrong, finished), 1);
    for (int frame = 0; frame < 2; ++frame) {
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(finished, kMany);
}

// Slots are taken as they were when each was made on demand: the last one freed first, else the
// lowest never used, across the edges of the blocks the entries are made in. A battle's order of
// handles, and so of everything filed by them, stays the same.
TEST(RoutineScheduler, SlotsAreTakenLastFreedFirstThenInOrder) {
    engine::RoutineScheduler scheduler;
    const auto slot = [](engine::RoutineHandle handle) { return static_cast<int>(handle.id & 0xffffffffu); };
    std::vector<engine::RoutineHandle> handles;
    // Past the first two blocks (256 slots each) into the third.
    for (int i = 0; i < 600; ++i) {
        handles.push_back(scheduler.Start(Waiting(), 1));
        EXPECT_EQ(slot(handles.back()), i + 1);
    }
    for (const int freed : {5, 300, 550}) EXPECT_TRUE(scheduler.Stop(handles[static_cast<std::size_t>(freed - 1)]));
    for (const int expected : {550, 300, 5, 601, 602}) EXPECT_EQ(slot(scheduler.Start(Waiting(), 2)), expected);
    EXPECT_EQ(scheduler.RunningCount(1), 597);
    EXPECT_EQ(scheduler.RunningCount(2), 5);
    // A handle of a slot that serves another routine now names nothing.
    EXPECT_FALSE(scheduler.IsRunning(handles[299]));
    scheduler.Clear();
}

// A host is stopped whole however its count last reached zero (ended on its own, stopped by handle,
// stopped whole) and came back, for ids at the edges of every range the scheduler files them by.
TEST(RoutineScheduler, AHostThatComesBackIsStoppedWhole) {
    for (const int id : {0, 1, 63, 64, 4095, 1 << 20, (1 << 24) - 1, 1 << 24, INT32_MAX, -1, INT32_MIN}) {
        SCOPED_TRACE(id);
        engine::RoutineScheduler scheduler;
        std::vector<std::string> journal;
        // A low id first, so that a high one finds a table made for low ones.
        scheduler.Start(Waiting(), 2);
        // Ends on its own at the first frame.
        scheduler.Start([]() -> Routine { co_await engine::WaitForNextFrame(); }(), id);
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        EXPECT_EQ(scheduler.RunningCount(id), 0);
        const engine::RoutineHandle first = scheduler.Start(Noting(&journal, "a"), id);
        scheduler.Start(Noting(&journal, "b"), id);
        scheduler.Stop(first);
        EXPECT_EQ(scheduler.RunningCount(id), 1);
        scheduler.StopAll(id);
        EXPECT_EQ(scheduler.RunningCount(id), 0);
        scheduler.Start(Noting(&journal, "c"), id);
        scheduler.StopAll(id);
        EXPECT_EQ(scheduler.count(), 1);
        EXPECT_EQ(scheduler.RunningCount(2), 1);
    }
}

// Hosts whose routines have all ended keep their places until the table would grow, then make
// room: a stream of short-lived hosts, far more than the table holds, sweeps it over and over
// while long-lived hosts (ids in runs and scattered) keep their counts and their routines.
TEST(RoutineScheduler, LongLivedHostsSurviveSweepsOfEndedOnes) {
    engine::RoutineScheduler scheduler;
    constexpr int kKept = 200;
    auto kept = [](int i) { return i % 2 == 0 ? 1 + i : 1'000'003 * (i + 1); };
    for (int i = 0; i < kKept; ++i) {
        for (int k = 0; k <= i % 3; ++k) scheduler.Start(Waiting(), kept(i));
    }
    std::vector<engine::RoutineHandle> held;
    for (int i = 0; i < 20'000; ++i) {
        const int transient = 5000 + i;
        const engine::RoutineHandle handle = scheduler.Start(Waiting(), transient);
        // Every third one ends by handle, the rest with their host; each tenth later starts again.
        if (i % 3 == 0) {
            scheduler.Stop(handle);
        } else {
            scheduler.StopAll(transient);
        }
        if (i % 10 == 0) held.push_back(scheduler.Start(Waiting(), transient));
        if (i % 1000 == 0) {
            for (int k = 0; k < kKept; ++k) ASSERT_EQ(scheduler.RunningCount(kept(k)), 1 + k % 3) << "host " << kept(k);
        }
    }
    for (int i = 0; i < 20'000; i += 10) EXPECT_EQ(scheduler.RunningCount(5000 + i), 1) << "host " << 5000 + i;
    EXPECT_EQ(scheduler.RunningCount(5001), 0);
    for (const engine::RoutineHandle handle : held) EXPECT_TRUE(scheduler.IsRunning(handle));
    // Ending a host whose ending routine starts routines on enough new hosts to sweep the table
    // while that host's list is still walked: the host is kept through the sweep and then ends.
    constexpr int kEnding = -7;
    scheduler.Start(Waiting(), kEnding);
    scheduler.Start(ActingWhenDestroyed([&] {
                        for (int i = 0; i < 20'000; ++i) scheduler.Start(Waiting(), 100'000 + i);
                    }),
                    kEnding);
    scheduler.StopAll(kEnding);
    EXPECT_EQ(scheduler.RunningCount(kEnding), 0);
    EXPECT_EQ(scheduler.RunningCount(119'999), 1);
    held.push_back(scheduler.Start(Waiting(), kEnding));
    for (int i = 0; i < 20'000; ++i) scheduler.StopAll(100'000 + i);
    for (int i = 0; i < kKept; ++i) {
        scheduler.StopAll(kept(i));
        EXPECT_EQ(scheduler.RunningCount(kept(i)), 0);
    }
    EXPECT_EQ(scheduler.count(), static_cast<int>(held.size()));
}

// Fixed step, frame end and next frame in turn.
Routine Cycling(std::vector<std::string>* journal, std::string tag) {
    for (;;) {
        co_await engine::WaitForFixedUpdate();
        journal->push_back(tag + "f");
        co_await engine::WaitForEndOfFrame();
        journal->push_back(tag + "e");
        co_await engine::WaitForNextFrame();
        journal->push_back(tag + "n");
    }
}

Routine EndsAtFrameEnd(std::vector<std::string>* journal) {
    co_await engine::WaitForEndOfFrame();
    journal->push_back("inner");
}

Routine AroundAnInner(std::vector<std::string>* journal) {
    co_await EndsAtFrameEnd(journal);
    journal->push_back("outer");
    co_await engine::WaitForFixedUpdate();
    journal->push_back("outer fixed");
}

// Routines stopped while they wait at a check point, routines changing check points and a wait
// inside a nested routine: each check point still resumes whoever waits for it.
TEST(RoutineScheduler, EveryCheckPointResumesItsWaitersThroughStopsAndNesting) {
    engine::RoutineScheduler scheduler;
    std::vector<std::string> journal;
    const auto frame = [&] {
        journal.clear();
        ++scheduler.clock.frame;
        ++scheduler.clock.fixedStep;
        scheduler.Tick(engine::RoutinePhase::FixedStep);
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        scheduler.clock.inEndOfFrame = true;
        scheduler.Tick(engine::RoutinePhase::EndOfFrame);
        scheduler.clock.inEndOfFrame = false;
        return journal;
    };
    using Journal = std::vector<std::string>;
    const engine::RoutineHandle a = scheduler.Start(Cycling(&journal, "a"), 1);
    const engine::RoutineHandle b = scheduler.Start(Cycling(&journal, "b"), 2);
    EXPECT_TRUE(scheduler.Stop(b));  // waiting for the fixed step, like a
    EXPECT_EQ(frame(), (Journal{"af", "ae"}));
    scheduler.Start(AroundAnInner(&journal), 3);
    EXPECT_TRUE(scheduler.Stop(a));  // waiting for the next frame
    EXPECT_EQ(frame(), (Journal{"inner", "outer"}));
    EXPECT_EQ(frame(), (Journal{"outer fixed"}));
    EXPECT_EQ(scheduler.count(), 0);
    scheduler.Start(Cycling(&journal, "c"), 1);
    EXPECT_EQ(frame(), (Journal{"cf", "ce"}));
    EXPECT_EQ(frame(), (Journal{"cn"}));
    EXPECT_EQ(frame(), (Journal{"cf", "ce"}));
}

}  // namespace
}  // namespace enginetest
