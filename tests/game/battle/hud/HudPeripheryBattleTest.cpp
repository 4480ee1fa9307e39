// The battle panel at battle start: one blessing icon for each blessing in force and the battle's
// blessing record built from them, and the achievement strip shown and reset only while achievements are on.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HudFixture.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/data/StaticDatas.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

class HudPeripheryBattleTest : public hudtest::HudTest {
protected:
    // Fills the static tables before a battle is played, as the panel builds its icons at battle
    // start. Each blessing grows maximum health by 0.1, so the total factor tells how many are in
    // force: three give 0.3.
    void SetUp() override {
        HudTest::SetUp();
        std::vector<BlessingBuffData> blessings(3);
        for (int i = 0; i < 3; ++i) {
            blessings[static_cast<std::size_t>(i)].Id = i + 1;
            EquipBuffInfo hp;
            hp.BuffType = BuffType::MaxHP;
            hp.GrowPercent = 0.1f;
            blessings[static_cast<std::size_t>(i)].EquipBuffInfos = std::vector<EquipBuffInfo>{hp};
        }
        // The special blessing has no expiry of its own in the cases below; it joins once both
        // normal ones are in force.
        blessings[2].IsSpecial = true;
        BlessingBuffSystem::SetStaticDatas(blessings);
        InBattleAchievementSystem::SetStaticDatas({}, {{40, "Chest40"}}, {});
    }
};

TEST_F(HudPeripheryBattleTest, BlessingsInForceGetAnIconEachAndJoinTheBattle) {
    struct Case {
        const char* name;
        bool monthCard;
        std::map<int, std::int64_t> expiries;
        int icons;
        float hpFactor;
    };
    // Far enough ahead that no blessing runs out while the cases play.
    const std::int64_t later = BlessingBuffSystem::Now() + 3600 * 1000;
    const Case cases[] = {
        {"a month card: all three", true, {}, 3, 0.3f},
        {"one normal blessing", false, {{1, later}}, 1, 0.1f},
        {"both normal ones bring the special one", false, {{1, later}, {2, later}}, 3, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The activity data and the card state are both replaced on every pass, so nothing carries
        // over from the case before.
        UserData::userActivityData = UserActivityData{.BlessingBuffExpirationTimes = c.expiries};
        test_records::SetMonthCards(c.monthCard);
        ASSERT_TRUE(Play(SampleMap()));
        EXPECT_EQ(panel->BlessingBuffParent->childCount(), c.icons);
        EXPECT_NEAR(world->BlessingProperty.HpFactor, c.hpFactor, 1e-6);
        menu->DoBackToMain();
        Frames(1);
    }
}

TEST_F(HudPeripheryBattleTest, TheStripShowsOnlyWithAchievementsOpen) {
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_FALSE(Shown("InBattleAchievementTipsHandler"));
    menu->DoBackToMain();
    Frames(1);
    // Switched between two battles, since the strip is decided when a battle starts. The 40 in
    // "0/40" is the chest threshold from SetUp.
    StaticDatas::IsBattleAchievementOpen = true;
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_TRUE(Shown("InBattleAchievementTipsHandler"));
    EXPECT_EQ(Read("TextAchievementScore"), "0/40");
}

}  // namespace
