// Counts the heap allocations made inside a scope, to show the hot paths make none after warm-up.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/CallbackList.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"
#include "game/battle/flow/ConditionTotals.h"
#include "game/core/EventController.h"
#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Waits.h"

namespace {

thread_local bool counting = false;
thread_local std::size_t allocations = 0;

class CountAllocations {
public:
    CountAllocations() {
        allocations = 0;
        counting = true;
    }
    ~CountAllocations() { counting = false; }
    std::size_t Count() const { return allocations; }
};

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// GCC pairs the library's new with this free once inlined; here new is ours and does use malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

struct Counter {
    int total = 0;
    void Plain() { ++total; }
    void Amount(int value) { total += value; }
    void Progress(const std::string&, float value) { total += static_cast<int>(value); }
};

TEST(NoAlloc, TheCounterSeesAnAllocation) {
    CountAllocations scope;
    std::string text(100, 'x');
    EXPECT_GE(scope.Count(), 1u);
    EXPECT_EQ(text.size(), 100u);
}

// Animation events and widget events reach their handlers through these lists, many times a frame.
TEST(NoAlloc, CallingAHandlerListAllocatesNothing) {
    engine::CallbackList<int> list;
    int total = 0;
    int removable = 0;
    list.Add([&](int v) { total += v; });
    removable = list.Add([&](int v) {
        total += 2 * v;
        list.Remove(removable);
    });
    list.Add([&](int v) { total += 3 * v; });
    list.Invoke(1);  // the handler that removes itself goes, and the list closes up after the call
    std::size_t counted = 0;
    {
        CountAllocations scope;
        for (int i = 0; i < 100; ++i) list.Invoke(1);
        counted = scope.Count();
    }
    EXPECT_EQ(counted, 0u);
    EXPECT_EQ(total, 6 + 100 * 4);
    EXPECT_EQ(list.size(), 2u);
}

TEST(NoAlloc, RaisingAnEventAllocatesNothingAfterWarmUp) {
    Counter counter;
    EventController<std::string> events;
    const std::string longName = "EventRefreshEquipmentDetailRedDots";
    const std::string label = "a label longer than the small-string buffer";
    events.AddEventListener(longName, MakeEventHandler(&counter, &Counter::Plain), false);
    events.AddEventListener(longName, MakeEventHandler(&counter, &Counter::Plain), false);
    events.AddEventListener("EventProgress", MakeEventHandler(&counter, &Counter::Progress), false);
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, &counter, &Counter::Amount);
    events.TriggerEvent(longName);
    std::size_t counted = 0;
    {
        CountAllocations scope;
        for (int i = 0; i < 100; ++i) {
            events.TriggerEvent(longName);
            events.TriggerEvent("EventProgress", label, 2.0f);
            GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, 1);
            GameEventManager::TriggerEvent(GameEvents::BattleStart);
        }
        counted = scope.Count();
    }
    GameEventManager::RemoveAllEventListeners(&counter);
    EXPECT_EQ(counted, 0u);
    EXPECT_EQ(counter.total, 2 + 100 * (2 + 2 + 1));
}

TEST(NoAlloc, BufferTextsAllocateNothing) {
    std::array<char, MathUtils::UnitBufferSize> unit{};
    std::array<char, 8> clock{};
    int written = 0;
    std::size_t counted = 0;
    {
        CountAllocations scope;
        for (int i = 0; i < 100; ++i) {
            written += MathUtils::GetSpecialUnitNumberNoAlloc(1234567.0 * i, unit, 4);
            written += MathUtils::FormatNumber(-12.5 * i, unit);
            written += MathUtils::SecondToHMSNoAlloc(37.5 * i, clock);
        }
        counted = scope.Count();
    }
    EXPECT_EQ(counted, 0u);
    EXPECT_GT(written, 0);
}

engine::Routine WaitOneFrame() { co_await engine::WaitForNextFrame(); }

// A crowd whose hosts came and went one at a time (as actors die and spawn) and then all end in one
// pass, and new hosts start their first routines: a frame past the warm-up's peak of live routines.
TEST(NoAlloc, RoutinesEndingTogetherAndNewHostsAllocateNothingAfterWarmUp) {
    constexpr int kHosts = 200;
    engine::RoutineScheduler scheduler;
    int nextHost = 1;
    for (int i = 0; i < kHosts; ++i) scheduler.Start(WaitOneFrame(), nextHost++);
    for (int i = 0; i < kHosts; ++i) {
        scheduler.StopAll(nextHost - kHosts);
        scheduler.Start(WaitOneFrame(), nextHost++);
    }
    std::size_t counted = 0;
    {
        CountAllocations scope;
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        for (int i = 0; i < kHosts; ++i) scheduler.Start(WaitOneFrame(), nextHost++);
        ++scheduler.clock.frame;
        scheduler.Tick(engine::RoutinePhase::AfterUpdate);
        counted = scope.Count();
    }
    EXPECT_EQ(counted, 0u);
    EXPECT_EQ(scheduler.count(), 0);
}

// A body made ahead keeps its animator's entries of each layer's first state until its first
// update: the room made for its first play comes on top of them, and the play queues its notices
// without allocating, however many layers wait and however long its states' names (each notice
// copies one).
TEST(NoAlloc, AnAnimatorGivenRoomQueuesItsFirstPlayWithoutAllocating) {
    engine::Runtime runtime;
    struct Case {
        int layers;
        const char* idle;
        const char* walk;
    };
    for (const Case& c : {Case{1, "Idle", "Walk"}, Case{3, "Idle", "Walk"},
                          Case{1, "Idle while the others wait", "Walk toward the nearest target"}}) {
        SCOPED_TRACE(c.layers);
        SCOPED_TRACE(c.walk);
        auto controller = std::make_shared<engine::AnimatorController>("Body");
        for (int layer = 0; layer < c.layers; ++layer) {
            if (layer > 0) controller->AddLayer("Layer" + std::to_string(layer), 1.0f);
            controller->AddState(layer, c.idle, 1.0f, true);
            controller->AddState(layer, c.walk, 1.0f, true);
        }
        engine::GameObject* body = engine::GameObject::Create("body");
        body->SetActive(false);
        engine::Animator* animator = body->AddComponent<engine::Animator>(controller);
        animator->Reserve(0, 2);
        std::size_t counted = 0;
        {
            CountAllocations scope;
            animator->Play(c.walk, 0, 0.0f);
            counted = scope.Count();
        }
        EXPECT_EQ(counted, 0u);
        engine::Object::DestroyImmediate(body);
    }
}

// A body's parts are found under it as it wakes in a battle frame: the search walks the tree and
// keeps no list.
TEST(NoAlloc, FindingAComponentUnderAnObjectAllocatesNothing) {
    engine::Runtime runtime;
    engine::GameObject* body = engine::GameObject::Create("body");
    engine::GameObject* chest = engine::GameObject::Create("chest", body->transform());
    engine::GameObject* hand = engine::GameObject::Create("hand", chest->transform());
    engine::Animator* animator = hand->AddComponent<engine::Animator>();
    const engine::Animator* found = nullptr;
    const engine::Animator* fromPart = nullptr;
    const engine::Animation* missing = nullptr;
    std::size_t counted = 0;
    {
        CountAllocations scope;
        found = body->GetComponentInChildren<engine::Animator>();
        fromPart = chest->transform()->GetComponentInChildren<engine::Animator>();
        missing = body->GetComponentInChildren<engine::Animation>();
        counted = scope.Count();
    }
    EXPECT_EQ(counted, 0u);
    EXPECT_EQ(found, animator);
    EXPECT_EQ(fromPart, animator);
    EXPECT_EQ(missing, nullptr);
    engine::Object::DestroyImmediate(body);
}

// A battle's first count of a key comes mid-battle (the hero's first hurt): it must find room kept
// from before, and the totals still list every key once, in key order.
TEST(NoAlloc, ConditionTotalsCountNewKeysWithoutAllocating) {
    using T = SurvivalCompleteType;
    ConditionTotals totals;
    totals.Apply(T::Kill, 7, 1, QuestsOperator::Add);
    totals.Clear();
    std::size_t counted = 0;
    {
        CountAllocations scope;
        for (int id = 40; id > 0; --id) {
            totals.Apply(T::Kill, id, 1, QuestsOperator::Add);
            totals.Apply(T::Pick, id, 2, QuestsOperator::Add);
        }
        totals.Apply(T::TakeDamage, -1, 5, QuestsOperator::Add);
        totals.Apply(T::TakeDamage, -1, 3, QuestsOperator::Max);
        totals.Apply(T::Kill, 3, 9, QuestsOperator::Replace);
        counted = scope.Count();
    }
    EXPECT_EQ(counted, 0u);
    ASSERT_EQ(totals.All().size(), 81u);
    for (std::size_t i = 1; i < totals.All().size(); ++i) EXPECT_LT(totals.All()[i - 1].first, totals.All()[i].first);
    EXPECT_EQ(totals.Get(T::Kill, 3), 9);
    EXPECT_EQ(totals.Get(T::Kill, 7), 1);
    EXPECT_EQ(totals.Get(T::Pick, 40), 2);
    EXPECT_EQ(totals.Get(T::TakeDamage, -1), 5);
    EXPECT_EQ(totals.Get(T::TakeDamage, 0), 0);
}

}  // namespace
