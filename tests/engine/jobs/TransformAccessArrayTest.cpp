/*
 * These tests check how transform jobs meet the main thread: work scheduled over a
 * TransformAccessArray shows on the Transform objects once the job is completed, through its
 * handle or by using the array again. The job tests build transforms with Make, schedule Push or
 * TurnOnly, touch the objects or the array while the job is outstanding, then read world position
 * and facing back. The fixture owns the runtime, which must exist before Make is called. The suite
 * runs twice, with inline job mode off and on.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/jobs/JobSystem.h"
#include "engine/jobs/TransformAccessArray.h"
#include "engine/math/MathTestUtil.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"

namespace {

using engine::GameObject;
using engine::JobHandle;
using engine::JobSystem;
using engine::LogLevel;
using engine::Quaternion;
using engine::Transform;
using engine::TransformAccess;
using engine::TransformAccessArray;
using engine::Vector3;
using mathtest::ExpectNear;

// Moves every transform by `step` and, when asked, turns it to face along +x.
struct Push : engine::IJobParallelForTransform<Push> {
    Vector3 step;
    bool turn = false;
    void Execute(int, TransformAccess& transform) {
        transform.SetPosition(transform.position() + step);
        if (turn) transform.SetRotation(Quaternion::LookRotation({1, 0, 0}));
    }
};

// Turns only, leaving the position to whoever else moves the transform.
struct TurnOnly : engine::IJobParallelForTransform<TurnOnly> {
    void Execute(int, TransformAccess& transform) { transform.SetRotation(Quaternion::Euler(0, 90, 0)); }
};

class TransformAccessTest : public ::testing::TestWithParam<bool> {
protected:
    // Declared before runtime, so it is constructed first and destroyed last and outlives the
    // runtime's start and teardown.
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    TransformAccessTest() { JobSystem::SetInlineMode(GetParam()); }
    ~TransformAccessTest() override {
        // The runtime goes down while the tested mode is still in force. The mode is static state,
        // so it is put back afterwards or it would carry over into later tests.
        runtime.reset();
        JobSystem::SetInlineMode(false);
    }

    static Transform* Make(Vector3 position, Transform* parent = nullptr) {
        Transform* transform = GameObject::Create("t")->transform();
        if (parent) transform->SetParent(parent, false);
        // Set after parenting, so the position holds in world space: {1, 2, 3} under a turned
        // parent at x = 100 still reads back as {1, 2, 3}.
        transform->SetPosition(position);
        return transform;
    }
};

TEST_P(TransformAccessTest, JobResultsReachTheTransformsAtCompleteOnly) {
    Transform* parent = Make({100, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 45, 0));
    std::vector<Transform*> set{Make({0, 0, 0}), nullptr, Make({1, 2, 3}, parent), Make({5, 0, 0})};
    TransformAccessArray transforms(set);
    Transform* gone = set[3];

    // The first empty braces initialise the base class, so {0, 0, 2} lands in step and true in
    // turn.
    JobHandle handle = Push{{}, {0, 0, 2}, true}.Schedule(transforms, {}, 1);
    // One target dies while the job is outstanding. Its slot must then read as null, like the slot
    // that was null from the start, and neither may log an error.
    engine::Object::DestroyImmediate(gone->gameObject());
    ExpectNear(set[0]->position(), {0, 0, 0});  // nothing written before Complete
    handle.Complete();

    ExpectNear(set[0]->position(), {0, 0, 2});
    ExpectNear(set[0]->forward(), {1, 0, 0});
    // A child is placed in world space, whatever its parent.
    ExpectNear(set[2]->position(), {1, 2, 5});
    ExpectNear(set[2]->forward(), {1, 0, 0});
    ExpectNear(parent->position(), {100, 0, 0});
    EXPECT_EQ(transforms[1], nullptr);
    EXPECT_EQ(transforms[3], nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error), 0);
}

TEST_P(TransformAccessTest, OnlyWhatTheJobSetIsWrittenBack) {
    Transform* transform = Make({1, 0, 0});
    TransformAccessArray transforms(std::vector<Transform*>{transform});
    JobHandle handle = TurnOnly{}.Schedule(transforms);
    // TurnOnly sets just the rotation. Writing back a whole pose taken at scheduling would undo
    // this move and return the transform to x = 1.
    transform->SetPosition({7, 0, 0});  // the main thread moves it meanwhile
    handle.Complete();
    ExpectNear(transform->position(), {7, 0, 0});
    ExpectNear(transform->forward(), {1, 0, 0});
}

TEST_P(TransformAccessTest, UsingTheArrayCompletesTheJobInFlight) {
    struct Use {
        const char* name;
        void (*apply)(TransformAccessArray& transforms);
    };
    const Use uses[] = {
        {"read", [](TransformAccessArray& t) { (void)t[0]; }},
        {"set", [](TransformAccessArray& t) { t.Set(1, nullptr); }},
        {"scheduled again", [](TransformAccessArray& t) { Push{{}, {0, 0, 0}}.Schedule(t).Complete(); }},
        {"disposed", [](TransformAccessArray& t) { t.Dispose(); }},
    };
    for (const Use& use : uses) {
        SCOPED_TRACE(use.name);
        Transform* transform = Make({0, 0, 0});
        // Built afresh for each use because the last one disposes the array. The second slot gives
        // Set(1, nullptr) a valid index.
        TransformAccessArray transforms(std::vector<Transform*>{transform, Make({0, 0, 0})});
        // The handle is dropped, so only the use that follows can bring the result in. If the
        // first push were lost, x would stay 0, and the zero step of the second Push could not
        // hide that.
        Push{{}, {3, 0, 0}}.Schedule(transforms);
        use.apply(transforms);
        ExpectNear(transform->position(), {3, 0, 0});
    }
}

TEST_P(TransformAccessTest, ArrayEditsKeepTheirSlots) {
    Transform* a = Make({0, 0, 0});
    Transform* b = Make({0, 0, 0});
    Transform* c = Make({0, 0, 0});
    TransformAccessArray transforms(4);
    EXPECT_EQ(transforms.length(), 0);
    EXPECT_GE(transforms.capacity(), 4);
    for (Transform* t : {a, b, c}) transforms.Add(t);
    // Removing slot 0 from a, b, c moves the last entry, c, into the gap; b stays in slot 1.
    transforms.RemoveAtSwapBack(0);
    EXPECT_EQ(transforms.length(), 2);
    EXPECT_EQ(transforms[0], c);
    EXPECT_EQ(transforms[1], b);

    // Indices outside the set are refused with an error and change nothing.
    transforms.Set(2, a);
    transforms.RemoveAtSwapBack(-1);
    EXPECT_EQ(transforms[5], nullptr);
    EXPECT_EQ(logs.Count(LogLevel::Error, "TransformAccessArray"), 3);
    EXPECT_EQ(transforms.length(), 2);
}

INSTANTIATE_TEST_SUITE_P(PoolAndInline, TransformAccessTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Inline" : "Pool"; });

}  // namespace
