// Debug builds stop at the first call from another thread into what belongs to the main thread, and
// say what was called; release builds compile the checks away (these tests skip there).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/pool/SpawnPool.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Runs the call on a new thread and waits for it to end, so lambdas may capture the caller's
// locals by reference and whatever they write can be read once this returns.
void OnWorker(const std::function<void()>& call) {
    std::thread worker(call);
    worker.join();
}

class MainThreadChecks : public RuntimeTest {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so neither test needs its own
        // guard.
        if (!engine::mainthread::kChecked) GTEST_SKIP() << "the checks are compiled into debug builds only";
        // This style starts the test program afresh for each death check rather than only forking,
        // which matters because the checked calls start threads.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(MainThreadChecks, CallsFromAWorkerFailLoudlyNamingTheOperation) {
    GameObject* object = GameObject::Create("crate");
    GameObject* parent = GameObject::Create("shelf");
    engine::SpawnPool* pool = engine::SpawnPool::Create("Effects");
    pool->AddTemplate(GameObject::CreateTemplate("Spark"));
    // Everything the cases use is made here on the main thread, so the call in each case is the
    // only step taken off it.
    const engine::Ref<GameObject> ref(object);
    engine::Transform* transform = object->transform();

    struct Case {
        const char* what;
        std::function<void()> call;
        const char* names;
    };
    const std::vector<Case> cases = {
        {"reading a handle", [&] { (void)ref.Get(); }, "ResolveObject"},
        {"making an object", [&] { GameObject::Create("stray"); }, "Register"},
        {"moving", [&] { transform->SetLocalPosition(Vector3(1, 0, 0)); }, "SetLocalPosition"},
        {"placing in the world", [&] { transform->SetPosition(Vector3(1, 0, 0)); }, "SetPosition"},
        {"scaling", [&] { transform->SetLocalScale(Vector3(2, 2, 2)); }, "SetLocalScale"},
        {"re-parenting", [&] { transform->SetParent(parent->transform()); }, "SetParent"},
        {"spawning", [&] { pool->Spawn("Spark", Vector3(), engine::Quaternion::identity); }, "Spawn"},
        {"despawning", [&] { pool->Despawn(transform); }, "Despawn"},
    };
    for (const Case& c : cases) {
        // The call dies in a child process, so the loop goes on to the next case; making an
        // object, for one, must print "Register" and later "was called off the main thread".
        EXPECT_DEATH(OnWorker(c.call), std::string(c.names) + ".*was called off the main thread") << c.what;
    }
    // Nothing of it reached the main thread's objects.
    EXPECT_EQ(transform->localPosition(), Vector3());
    EXPECT_EQ(transform->parent(), nullptr);
}

TEST_F(MainThreadChecks, TheMainThreadIsTheOneThatMadeTheRuntimeUntilNoneIsLeft) {
    // Starts as the opposite of the expected answer, so the check fails if the worker never wrote
    // to it.
    bool onWorker = true;
    OnWorker([&] { onWorker = engine::mainthread::IsCurrent(); });
    EXPECT_FALSE(onWorker);
    EXPECT_TRUE(engine::mainthread::IsCurrent());

    // With the only runtime gone no thread is the main one, and IsCurrent then answers true even
    // on a worker.
    runtime.reset();
    OnWorker([&] { onWorker = engine::mainthread::IsCurrent(); });
    EXPECT_TRUE(onWorker);
}

}  // namespace
}  // namespace enginetest
