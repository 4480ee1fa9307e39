#include "engine/base/Debug.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace {

TEST(Debug, CaptureSeesEveryLevelFromAnyThread) {
    engine::LogCapture capture;
    engine::Debug::Log("hello");
    engine::Debug::LogWarning("careful");
    std::thread worker([] { engine::Debug::LogError("from worker"); });
    worker.join();
    try {
        throw std::runtime_error("boom");
    } catch (...) {
        engine::Debug::LogCurrentException();
    }
    EXPECT_EQ(capture.Count(engine::LogLevel::Info, "hello"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Error, "worker"), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Exception, "boom"), 1);
}

}  // namespace
