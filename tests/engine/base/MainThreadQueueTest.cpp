/*
 * Posts work from a second thread and steps the runtime by hand to see when, where and in what
 * order it runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/object/Runtime.h"

namespace {

TEST(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsAtTheNextFrameOnTheMainThreadInOrder) {
    engine::Runtime runtime;
    engine::LogCapture logs;
    const auto main = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread::id> threads;
    auto queue = runtime.mainThreadQueue();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) {
            queue->Post([&, i] {
                ran.push_back(i);
                threads.push_back(std::this_thread::get_id());
                if (i == 1) throw std::runtime_error("task failed");
                // Posted while draining: waits for the next frame.
                if (i == 2) queue->Post([&] { ran.push_back(3); });
            });
        }
    });
    // Joining before the first Step means the worker has finished posting, so the order is fixed
    // and the plain vectors are touched by one thread only.
    worker.join();
    EXPECT_TRUE(ran.empty());
    runtime.Step(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (auto id : threads) EXPECT_EQ(id, main);
    // Task 1 records itself before it throws; the exception is logged and task 2 still runs in the
    // same drain.
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "task failed"), 1);
    runtime.Step(0.016f);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2, 3}));
}

}  // namespace
