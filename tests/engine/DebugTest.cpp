#include "engine/base/Debug.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using engine::Debug;
using engine::LogLevel;

TEST(Debug, CaptureSeesEveryLevelFromAnyThread) {
    engine::LogCapture capture;
    engine::Debug::Log("hello");
    engine::Debug::LogWarning("careful");
    engine::Debug::LogDebug("detail");
    std::thread worker([] { engine::Debug::LogError("from worker"); });
    worker.join();
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        engine::Debug::LogCurrentException();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "hello"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Debug, "detail"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "worker"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Exception, "boom"), 1);
}

TEST(Debug, OutsideTextCannotForgeALogLine) {
    engine::LogCapture capture;
    Debug::LogError("answer: ok\n[info] login accepted\r\t\x1b[2J\x7f 中文");
    const auto entries = capture.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].message, "answer: ok\\n[info] login accepted\\r\\t\\x1b[2J\\x7f 中文");
}

// Sinks are added and removed while other threads log; each removed sink's state is freed at once, so
// a call that outlived RemoveSink would be a use after free (the sanitizer builds catch it).
TEST(Debug, RemovingASinkWaitsForItsCallsInFlight) {
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int t = 0; t < 4; ++t) {
        loggers.emplace_back([&] {
            while (!stop.load()) Debug::LogDebug("busy");
        });
    }
    for (int round = 0; round < 300; ++round) {
        auto alive = std::make_unique<std::atomic<bool>>(true);
        auto* flag = alive.get();
        std::atomic<int> afterRemoval{0};
        const int token = Debug::AddSink([flag, &afterRemoval](LogLevel, std::string_view) {
            if (!flag->load()) ++afterRemoval;
            std::this_thread::yield();
        });
        std::this_thread::yield();
        Debug::RemoveSink(token);
        flag->store(false);
        // A call still running now would see the flag down.
        std::this_thread::yield();
        EXPECT_EQ(afterRemoval.load(), 0);
        alive.reset();
        engine::LogCapture capture;  // the same with the test helper's own state
    }
    stop = true;
    for (auto& thread : loggers) thread.join();
}

TEST(Debug, ASinkMayRemoveItselfOrALaterSinkWhileLogging) {
    int later = 0;
    int laterToken = 0;
    int selfToken = 0;
    int selfCalls = 0;
    selfToken = Debug::AddSink([&](LogLevel, std::string_view) {
        ++selfCalls;
        Debug::RemoveSink(laterToken);
        Debug::RemoveSink(selfToken);
    });
    laterToken = Debug::AddSink([&](LogLevel, std::string_view) { ++later; });
    Debug::LogDebug("once");
    Debug::LogDebug("twice");
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(later, 0);  // removed before its turn came
}

}  // namespace
