/*
 * Checks how ToolSystem reads the tool table, picks a row for a type and falls back to defaults. A
 * case puts a table in place through the base fixture, or uses the shipped one, and the first
 * getter then loads it into the static toolInfos and toolInfoDict. Later getters answer from
 * those, so a table that changes afterwards is seen only after ReloadConfigs.
 */
#include "game/data/ToolSystem.h"

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "tests/game/data/GameDataFixture.h"

namespace {

// Empties the static cache on both sides of a case, so that rows loaded by one case cannot answer
// for the next. The base fixture is set up first and torn down last.
class ToolSystemTest : public GameDataFixture {
protected:
    void SetUp() override {
        GameDataFixture::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        GameDataFixture::TearDown();
    }
    // Both members have to go together: an unset toolInfos makes the next getter load the table,
    // and rows left in the dictionary would otherwise mix with the new ones.
    static void Forget() {
        ToolSystem::toolInfos.reset();
        ToolSystem::toolInfoDict.clear();
    }
};

TEST_F(ToolSystemTest, SampleTableByTypeInTableOrder) {
    // Four entries, of which the null one is skipped, leaving three. The two Wood rows test which
    // of them answers for the type.
    WriteTable("Datas/Tools/ToolConfig", R"([
        {"ToolType": "Wood", "Name": "斧头", "AttackRange": 3, "BaseDamage": 10, "PlayerAttackFactor": 0.5},
        {"ToolType": "Stone", "AttackMode": 2, "FrontAngle": 45},
        {"ToolType": "Wood", "Name": "second axe", "AttackRange": 9},
        null])");
    // Writing the table loads nothing; the getter on the next line does.
    EXPECT_FALSE(ToolSystem::toolInfos);
    auto wood = ToolSystem::GetToolInfo(StackType::Wood);
    ASSERT_TRUE(wood);
    // The first row in table order answers for its type, while the second stays in the dictionary.
    EXPECT_EQ(wood->Name, "斧头");
    EXPECT_EQ(ToolSystem::toolInfoDict[StackType::Wood].size(), 2u);
    EXPECT_EQ(ToolSystem::GetAllToolInfos().size(), 3u);

    EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(StackType::Wood), 3.0f);
    EXPECT_FLOAT_EQ(ToolSystem::CalculateDamage(StackType::Wood, std::nullopt), 10.0f);
    // Base damage plus attack times factor: 10 + 100 * 0.5 = 60. Without a player attack just the
    // base 10 remains.
    EXPECT_FLOAT_EQ(ToolSystem::CalculateDamage(StackType::Wood, 100), 60.0f);
    // The row gives the mode as the number 2, while the next case gives it as a name.
    EXPECT_EQ(ToolSystem::GetAttackMode(StackType::Stone), ToolAttackMode::Area);
    EXPECT_FLOAT_EQ(ToolSystem::GetFrontAngle(StackType::Stone), 45.0f);
    // A row without a name is named by its type.
    EXPECT_EQ(ToolSystem::GetToolName(StackType::Stone), "Stone");
    EXPECT_TRUE(ToolSystem::HasTool(StackType::Stone));
    EXPECT_FALSE(ToolSystem::HasTool(StackType::Coin));
}

TEST_F(ToolSystemTest, TypesWithoutARowUseTheDefaults) {
    WriteTable("Datas/Tools/ToolConfig", R"([{"ToolType": "Wood", "AttackMode": "Closest"}])");
    struct Case {
        StackType type;
        float interval, range, angle, damage;
        ToolAttackMode mode;
        const char* name;
    };
    // Stone has no row and gets the defaults. Wood has a row that leaves its numbers out, and
    // those read as 0 and do not take the defaults. With an attack of 50, Stone still deals 10, so
    // the default damage ignores the attack.
    for (auto c : {Case{StackType::Stone, 1, 2, 60, 10, ToolAttackMode::Area, "Stone"},
                   Case{StackType::Wood, 0, 0, 0, 0, ToolAttackMode::Closest, "Wood"}}) {
        EXPECT_FLOAT_EQ(ToolSystem::GetAttackInterval(c.type), c.interval);
        EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(c.type), c.range);
        EXPECT_FLOAT_EQ(ToolSystem::GetFrontAngle(c.type), c.angle);
        EXPECT_FLOAT_EQ(ToolSystem::CalculateDamage(c.type, 50), c.damage);
        EXPECT_EQ(ToolSystem::GetAttackMode(c.type), c.mode);
        EXPECT_EQ(ToolSystem::GetToolName(c.type), c.name);
    }
}

TEST_F(ToolSystemTest, LoadsOnceUntilReloaded) {
    WriteTable("Datas/Tools/ToolConfig", R"([{"ToolType": "Wood", "AttackRange": 3}])");
    EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(StackType::Wood), 3.0f);
    WriteTable("Datas/Tools/ToolConfig", R"([{"ToolType": "Wood", "AttackRange": 4}])");
    // The file already says 4, but the loaded row still answers.
    EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(StackType::Wood), 3.0f);

    engine::LogCapture logs;
    ToolSystem::ReloadConfigs();
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "工具配置已重新加载"), 1);
    EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(StackType::Wood), 4.0f);
    // A reload replaces the old Wood row; appending would give 2 here.
    EXPECT_EQ(ToolSystem::toolInfoDict[StackType::Wood].size(), 1u);
}

TEST_F(ToolSystemTest, MissingOrBrokenTableLeavesTheDefaults) {
    RemoveTable("Datas/Tools/ToolConfig");
    EXPECT_TRUE(ToolSystem::GetAllToolInfos().empty());
    EXPECT_FLOAT_EQ(ToolSystem::GetAttackRange(StackType::Wood), 2.0f);

    // Hammer is not a known StackType. One bad row leaves the whole list empty, and the logged
    // path names the table, the row index and the field.
    WriteTable("Datas/Tools/ToolConfig", R"([{"ToolType": "Hammer"}])");
    engine::LogCapture logs;
    ToolSystem::ReloadConfigs();
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "Datas/Tools/ToolConfig[0].ToolType"), 1);
    EXPECT_TRUE(ToolSystem::GetAllToolInfos().empty());
    EXPECT_FLOAT_EQ(ToolSystem::GetAttackInterval(StackType::Wood), 1.0f);
    // Read once: the getters do not log the same failure again.
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception), 1);
}

TEST_F(ToolSystemTest, ShippedSampleTableReads) {
    for (auto type : {StackType::Wood, StackType::Stone}) EXPECT_TRUE(ToolSystem::HasTool(type));
    // A Stone without a row would give Area, so Closest can only come from the shipped row itself.
    EXPECT_EQ(ToolSystem::GetAttackMode(StackType::Stone), ToolAttackMode::Closest);
}

}  // namespace
