/*
 * Checks the queue that carries actions from other threads to the main thread, and the lifetime of
 * the objects that host such queues. AddTask may be called from a worker, and the queued actions
 * run in order when the runtime steps its next frame. An action that throws is logged without
 * stopping the others, and one queued during a pass waits for the following frame. Hosts outlive
 * scene loads, but destroying one discards its queue.
 */
#include "game/core/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "game/core/GameDeadTaskDispatcher.h"
#include "game/core/GameTaskDispatcher.h"

namespace {

using Game::Utils::GameDeadTaskDispatcher;
using Game::Utils::GameTaskDispatcher;
using Game::Utils::MainThreadDispatcher;

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::vector<std::string> ran;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    // Brings up the host on the main thread, so a worker calling AddTask finds it already there.
    void SetUp() override { ASSERT_TRUE(MainThreadDispatcher::Instance()); }
    void Frame() { runtime->Step(1.0f / 60.0f); }
};

TEST_F(MainThreadDispatcherTest, AWorkerThreadsActionRunsOnTheMainThreadNextFrame) {
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { MainThreadDispatcher::AddTask([&] { ranOn = std::this_thread::get_id(); }); });
    worker.join();
    // A default thread id stands for no thread. The worker has been joined by now, so this shows
    // that queuing alone does not run the action.
    EXPECT_EQ(ranOn, std::thread::id());
    Frame();
    EXPECT_EQ(ranOn, mainThread);
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedByAnActionRunsAFrameLater) {
    MainThreadDispatcher::AddTask([&] {
        ran.push_back("first");
        MainThreadDispatcher::AddTask([&] { ran.push_back("second"); });
    });
    Frame();
    // The second action must wait, so an action that keeps queuing itself cannot hold up a frame
    // without end.
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(MainThreadDispatcherTest, AFailingActionIsLoggedAndTheRestStillRun) {
    MainThreadDispatcher::AddTask([&] { ran.push_back("before"); });
    MainThreadDispatcher::AddTask([] { throw std::runtime_error("bridge message broken"); });
    MainThreadDispatcher::AddTask([&] { ran.push_back("after"); });
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "bridge message broken"), 1);
}

TEST_F(MainThreadDispatcherTest, HostsAreNamedAndKeptAcrossSceneLoads) {
    engine::SceneManager::RegisterScene("Menu", [](engine::Scene&) {});
    struct Case {
        engine::MonoBehaviour* host;
        const char* name;
    };
    for (const Case& c : {Case{MainThreadDispatcher::Instance(), "Dispatcher"},
                          Case{GameTaskDispatcher::Instance(), "Game.Utils.GameTaskDispatcher"},
                          Case{GameDeadTaskDispatcher::Instance(), "Game.Utils.GameDeadTaskDispatcher"}}) {
        ASSERT_TRUE(c.host) << c.name;
        EXPECT_EQ(c.host->gameObject()->name, c.name);
        // Checked through a Ref, because a raw pointer would dangle if the scene load destroyed
        // the host.
        engine::Ref<engine::MonoBehaviour> held(c.host);
        engine::SceneManager::LoadScene("Menu");
        Frame();
        EXPECT_TRUE(held) << c.name;
    }
    EXPECT_EQ(MainThreadDispatcher::Instance(), MainThreadDispatcher::Instance());
}

TEST_F(MainThreadDispatcherTest, DestroyingTheHostDropsWhatWasQueued) {
    MainThreadDispatcher::AddTask([&] { ran.push_back("dropped"); });
    engine::Object::DestroyImmediate(MainThreadDispatcher::Instance()->gameObject());
    Frame();
    // Asking again after the destruction gives a usable host. The frame before and the frame after
    // this line both have to leave the old action unrun.
    ASSERT_TRUE(MainThreadDispatcher::Instance());
    Frame();
    EXPECT_TRUE(ran.empty());
}

}  // namespace
