/*
 * Checks platform values that are shared by the whole process and can be overridden: a clock, the
 * system language and facts about the device. Each test sets values, reads them back through
 * static calls and then releases them, so that later tests see the real ones again. The language
 * test also rewrites environment variables, which is not safe while other threads read them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/SystemInfo.h"

namespace enginetest {
namespace {

using engine::Application;

TEST(MonotonicClock, RunsForwardAndCanBeHeld) {
    engine::MonotonicClock::Set(std::nullopt);
    const double first = engine::MonotonicClock::Seconds();
    EXPECT_GE(engine::MonotonicClock::Seconds(), first);
    engine::MonotonicClock::Set(5.0);
    engine::MonotonicClock::Advance(0.25);
    // A held clock moves only by what Advance adds. 5.25 has an exact binary form, so plain
    // equality works.
    EXPECT_EQ(engine::MonotonicClock::Seconds(), 5.25);
    engine::MonotonicClock::Set(std::nullopt);
    EXPECT_GE(engine::MonotonicClock::Seconds(), first);
}

TEST(SystemLanguage, FollowsTheLocaleSettings) {
    // An empty optional marks a variable that was not set at all, which the restore loop must tell
    // apart from one set to an empty string.
    std::optional<std::string> saved[3];
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    for (int i = 0; i < 3; ++i) {
        // The value is copied into a string because the pointer from getenv may go stale once the
        // environment is changed.
        if (const char* value = std::getenv(names[i])) saved[i] = value;
        unsetenv(names[i]);
    }
    // The region matters for zh, where TW gives 41 and CN or no region gives 40. Encoding and @
    // suffixes do not count, and an unknown language such as xx gives 42.
    const struct Case {
        const char* lang;
        int language;
    } cases[] = {
        {"zh_CN.UTF-8", 40}, {"zh_TW.UTF-8", 41}, {"zh", 40}, {"en_US.UTF-8", 10}, {"de_DE@euro", 15},
        {"ja_JP", 22},       {"vi", 39},          {"C", 10},  {"xx_YY", 42},       {"", 10},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(Application::systemLanguage(), c.language) << c.lang;
    }
    setenv("LANG", "en_US", 1);
    // LANG alone would give 10 here, so 30 can only come from LC_ALL.
    setenv("LC_ALL", "ru_RU", 1);
    EXPECT_EQ(Application::systemLanguage(), 30) << "LC_ALL wins";
    Application::SetSystemLanguage(23);
    EXPECT_EQ(Application::systemLanguage(), 23) << "a set language wins";
    // The override outranks the environment, so it must be cleared or it would carry over into
    // later tests.
    Application::SetSystemLanguage(std::nullopt);
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) {
            setenv(names[i], saved[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

TEST(SystemInfo, SetFactsWinAndResetGivesTheMachineBack) {
    using engine::SystemInfo;
    // Read before any Set, so that the value after Reset can be compared with it.
    const std::string machineModel = SystemInfo::deviceModel();
    EXPECT_FALSE(machineModel.empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    SystemInfo::Set({.deviceUniqueIdentifier = "dev-1", .deviceModel = "Pixel 7", .operatingSystem = "Android 14",
                     .packageId = "com.example.game", .versionCode = 42});
    EXPECT_EQ(SystemInfo::deviceUniqueIdentifier(), "dev-1");
    EXPECT_EQ(SystemInfo::deviceModel(), "Pixel 7");
    EXPECT_EQ(SystemInfo::operatingSystem(), "Android 14");
    EXPECT_EQ(SystemInfo::packageId(), "com.example.game");
    EXPECT_EQ(SystemInfo::versionCode(), 42);
    // A fact left out of a later set is the machine's again, not the earlier value.
    SystemInfo::Facts tablet;
    tablet.deviceModel = "Tablet";
    // Set replaces the whole group of facts and does not merge: the version code drops from 42 to
    // 1, its value when none is given.
    SystemInfo::Set(tablet);
    EXPECT_EQ(SystemInfo::deviceModel(), "Tablet");
    EXPECT_NE(SystemInfo::deviceUniqueIdentifier(), "dev-1");
    EXPECT_EQ(SystemInfo::versionCode(), 1);
    SystemInfo::Reset();
    EXPECT_EQ(SystemInfo::deviceModel(), machineModel);
}

}  // namespace
}  // namespace enginetest
