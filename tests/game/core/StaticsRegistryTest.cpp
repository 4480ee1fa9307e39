/*
 * Dirties static values in several holder classes, then checks that StaticsRegistry restores their
 * start values, for all holders together or for one chosen by name.
 */
#include "game/core/StaticsRegistry.h"

#include <gtest/gtest.h>

#include "game/core/AudioSwitches.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"

namespace {

// The holders' statics go back to the values they start with, whatever a test or a run left in them.
TEST(StaticsRegistry, ResetAllRestoresEveryHolderItsStartValues) {
    GameDataManager::channel = "GP";
    GameDataManager::SupportAD = false;
    // Gives the optional a value, so that the reset has something to empty; ConfigDate below goes
    // the opposite way.
    GameDataManager::BigMapInfos.emplace();
    StaticDatas::EnemySpawnRadius = 1;
    StaticDatas::AdSkillMaxTimes = {9};
    StaticDatas::ConfigDate.reset();
    UserData::UpdateDataVersion = "7";
    UserData::EnableVoice = false;

    StaticsRegistry::ResetAll();

    EXPECT_EQ(GameDataManager::channel, "TAP");
    EXPECT_TRUE(GameDataManager::SupportAD);
    EXPECT_FALSE(GameDataManager::BigMapInfos);
    EXPECT_EQ(StaticDatas::EnemySpawnRadius, 15);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(StaticDatas::AdSkillMaxTimes, (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(StaticDatas::ConfigDate, std::optional<std::string>("2024-08-11"));
    EXPECT_EQ(UserData::UpdateDataVersion, "");
    EXPECT_TRUE(AudioSwitches::EnableVoice);
}

TEST(StaticsRegistry, ResetOfOneHolderLeavesTheOthers) {
    GameDataManager::channel = "GP";
    StaticDatas::EnemySpawnRadius = 1;
    StaticsRegistry::Reset("StaticDatas");
    EXPECT_EQ(StaticDatas::EnemySpawnRadius, 15);
    EXPECT_EQ(GameDataManager::channel, "GP");
    // Cleans up the channel that the single reset left at GP, so later tests do not inherit it.
    StaticsRegistry::ResetAll();
}

}  // namespace
