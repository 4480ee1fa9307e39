/*
 * Checks that GameDeadTaskDispatcher accepts tasks only between Start and Stop and runs them on a
 * frame step.
 */
#include "game/core/GameDeadTaskDispatcher.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/object/Runtime.h"

namespace {

using Game::Utils::GameDeadTaskDispatcher;

TEST(GameDeadTaskDispatcher, RunsOnlyBetweenStartAndStop) {
    engine::Runtime runtime;
    ASSERT_TRUE(GameDeadTaskDispatcher::Instance());
    std::vector<std::string> ran;
    GameDeadTaskDispatcher::AddTask([&] { ran.push_back("before start"); });
    GameDeadTaskDispatcher::Start();
    GameDeadTaskDispatcher::AddTask([&] { ran.push_back("pending at stop"); });
    // No frame has run since the last AddTask, so that task is still queued; the Start that
    // follows must find an empty queue.
    GameDeadTaskDispatcher::Stop();
    GameDeadTaskDispatcher::Start();
    runtime.Step(0.1f);
    GameDeadTaskDispatcher::AddTask([&] { ran.push_back("in battle"); });
    runtime.Step(0.1f);
    GameDeadTaskDispatcher::Stop();
    EXPECT_EQ(ran, (std::vector<std::string>{"in battle"}));
}

}  // namespace
