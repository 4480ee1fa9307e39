/*
 * Races 16 threads to the first getInstance() call and checks that they all get the same object,
 * constructed once.
 */
#include "game/core/Singleton.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> constructions{0};

struct Settings {
    Settings() { ++constructions; }
    int value = 7;
};

TEST(Singleton, ManyThreadsGetOneInstanceMadeOnce) {
    std::vector<Settings*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        // Each thread writes its own element, so no lock is needed; i is copied because the loop
        // changes it.
        threads.emplace_back([&seen, i] { seen[i] = &Singleton<Settings>::getInstance(); });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(constructions.load(), 1);
    for (Settings* settings : seen) EXPECT_EQ(settings, seen.front());
    EXPECT_EQ(Singleton<Settings>::getInstance().value, 7);
}

}  // namespace
