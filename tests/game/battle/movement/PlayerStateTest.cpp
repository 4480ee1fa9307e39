// The saved hero state of a defense level: read from its JSON form, then held to what a resume can use.

#include "game/battle/movement/PlayerState.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "game/data/JsonRecordIO.h"

namespace {

// The state goes out through WriteRecord and back through ReadRecord, so both directions have to
// agree on the field names. Skill entries are written as id, then level.
TEST(PlayerState, ASavedStateReadsBackAsItWasWritten) {
    PlayerState saved;
    saved.Level = 7;
    saved.SkillStates = {{100, 3}, {205, 1}};
    saved.Health = 80;
    saved.MaxHealth = 120;
    saved.Exp = 42;
    saved.ReliveCount = 1;
    const PlayerState read = json_record::ReadRecord<PlayerState>(json_record::WriteRecord(saved), "PlayerState");
    EXPECT_EQ(read.Level, 7);
    ASSERT_EQ(read.SkillStates.size(), 2u);
    EXPECT_EQ(read.SkillStates[0].Id, 100);
    EXPECT_EQ(read.SkillStates[0].Level, 3);
    EXPECT_FLOAT_EQ(read.Health, 80);
    EXPECT_EQ(read.Exp, 42);
    std::vector<std::string> problems;
    // Each value that had to be changed adds an entry to the list, so an empty list means the
    // state passed as it was.
    read.Sanitized(&problems);
    EXPECT_TRUE(problems.empty()) << "a sound state needs no change";
}

// Each case breaks a single value, which is why exactly one problem is expected. Levels are held
// between 0 and MaxLevel, health between 0 and the maximum. Health that is not a number becomes
// the full 100 rather than 0; it needs its own check, since comparisons with it are false and a
// plain clamp can let it through.
TEST(PlayerState, BrokenSavedValuesAreHeldAndReported) {
    struct Case {
        const char* what;
        int level;
        float health, maxHealth;
        int skillLevel;
        int expectedLevel;
        float expectedHealth;
        int expectedSkillLevel;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"a huge level", 2000000000, 50, 100, 1, PlayerState::MaxLevel, 50, 1},
        {"a negative level", -5, 50, 100, 1, 0, 50, 1},
        {"health above the maximum", 3, 500, 100, 1, 3, 100, 1},
        {"negative health", 3, -10, 100, 1, 3, 0, 1},
        {"health not a number", 3, nan, 100, 1, 3, 100, 1},
        {"a huge skill level", 3, 50, 100, 1 << 30, 3, 50, PlayerState::MaxLevel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerState state;
        state.Level = c.level;
        state.Health = c.health;
        state.MaxHealth = c.maxHealth;
        state.SkillStates = {{100, c.skillLevel}};
        std::vector<std::string> problems;
        const PlayerState safe = state.Sanitized(&problems);
        EXPECT_EQ(safe.Level, c.expectedLevel);
        EXPECT_FLOAT_EQ(safe.Health, c.expectedHealth);
        ASSERT_EQ(safe.SkillStates.size(), 1u);
        EXPECT_EQ(safe.SkillStates[0].Level, c.expectedSkillLevel);
        EXPECT_EQ(problems.size(), 1u);
    }
}

TEST(PlayerState, SkillEntriesWithoutAnIdAreDroppedAndResumingEquipsUpToTheLevel) {
    PlayerState state;
    state.SkillStates = {{0, 2}, {100, 3}};
    // The problem list is optional: without it the values are still held, only not reported.
    const PlayerState safe = state.Sanitized();
    ASSERT_EQ(safe.SkillStates.size(), 1u);
    EXPECT_EQ(safe.SkillStates[0].Id, 100);
    struct Case {
        int current, steps;
    };
    // The steps are the saved level less the current one, but not below zero: 3 - 1 = 2, while a
    // skill already at 5 needs 0 and is not taken back down.
    for (const Case& c : {Case{0, 3}, Case{1, 2}, Case{3, 0}, Case{5, 0}}) {
        EXPECT_EQ(safe.SkillStates[0].StepsFrom(c.current), c.steps) << c.current;
    }
}

}  // namespace
