// The two talent tracks: only the next talent, at the player's level, with its price held, may be
// bought; ids are positions; the special track is listed by level.
#include "tests/game/meta/roles/RolesFixture.h"

namespace {

class Talents : public RolesTest {
protected:
    // The base SetUp has to run first, because it prepares the state that Write and the load rely
    // on. Both tables must be written before LoadStaticDatas, which reads them. The row ids 57, 9
    // and 3 differ from the positions 0, 1 and 2, so an id taken from the file would show up in
    // the tests.
    void SetUp() override {
        RolesTest::SetUp();
        Write("Actors/TalentInfo", R"([
            {"Id": 57, "Price": 100, "UnlockLevel": 1},
            {"Id": 9, "Price": 200, "UnlockLevel": 3},
            {"Id": 3, "Price": 300, "UnlockLevel": 5}])");
        Write("Actors/SpecialTalentInfo", R"([
            {"Id": 40, "TalentPointCost": 1, "UnlockLevel": 5, "Name": "first"},
            {"Id": 41, "TalentPointCost": 2, "UnlockLevel": 5, "Name": "second"}])");
        TalentSystem::LoadStaticDatas();
    }
    // The arguments normal and special are the position of the last talent owned on each track,
    // with -1 for none, so the next one to buy is that value plus one.
    static void Player(int level, int coins, int points, int normal, int special) {
        Stats().UserLevel = level;
        Stats().Index = normal;
        Stats().SpecialIndex = special;
        Wallet().Coin = coins;
        Wallet().TalentPoint = points;
    }
};

TEST_F(Talents, RowsTakeTheirPositionAsIdAndTheLaterOfOneLevelIsListed) {
    ASSERT_EQ(TalentSystem::Talents->size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ((*TalentSystem::Talents)[static_cast<std::size_t>(i)]->Id, i);
    EXPECT_EQ(TalentSystem::SpecialTalents->size(), 2u);
    ASSERT_NE(TalentSystem::GetSpecialTalentInfoByLevel(5), nullptr);
    EXPECT_EQ(TalentSystem::GetSpecialTalentInfoByLevel(5)->Name, "second");
    EXPECT_EQ(TalentSystem::GetSpecialTalentInfoByLevel(4), nullptr);
    // A second load keeps the tracks as they are.
    Write("Actors/TalentInfo", "[]");
    // The file is now an empty list, so a load that replaced the track would leave 0 rows instead
    // of 3.
    TalentSystem::LoadStaticDatas();
    EXPECT_EQ(TalentSystem::Talents->size(), 3u);
}

TEST_F(Talents, OnlyTheNextTalentAtTheLevelWithItsPriceHeldCanBeBought) {
    struct Case {
        const char* name;
        int level, coins, points, normal, special;
        int index;
        bool normalCanBuy, specialCanBuy;
    };
    const Case cases[] = {
        {"none owned: index 0", 10, 1000, 10, -1, -1, 0, true, true},
        {"none owned: index 1 refused with coins enough", 10, 1000, 10, -1, -1, 1, false, false},
        {"the next after one owned", 10, 1000, 10, 0, 0, 1, true, true},
        {"an owned one again", 10, 1000, 10, 1, 1, 1, false, false},
        {"past the end of the track", 10, 1000, 10, 2, 1, 3, false, false},
        {"one level short", 2, 1000, 10, 0, 0, 1, false, false},
        {"the special one level short", 4, 1000, 10, -1, -1, 0, true, false},
        {"one coin short, points enough", 10, 199, 10, 0, 0, 1, false, true},
        {"one point short", 10, 1000, 1, 0, 0, 1, true, false},
        {"a negative index", 10, 1000, 10, -1, -1, -1, false, false},
    };
    // Each index is asked of both tracks under one player state. With 199 coins, 10 points and
    // position 0 owned, index 1 costs 200 coins on the normal track and is refused, but costs 2
    // points on the special track and is allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player(c.level, c.coins, c.points, c.normal, c.special);
        EXPECT_EQ(TalentSystem::CheckNormalTalentCanBuy(c.index), c.normalCanBuy);
        EXPECT_EQ(TalentSystem::CheckSpecialTalentCanBuy(c.index), c.specialCanBuy);
    }
}

TEST_F(Talents, WithoutTheStatisticsBlockNothingIsOwnedAndThereAreNoPoints) {
    // The points are set in the wallet while Stats() is left uncalled, so the 5 points must still
    // read as 0.
    Wallet().TalentPoint = 5;
    EXPECT_EQ(TalentSystem::OwnedNormalTalentIndex(), -1);
    EXPECT_EQ(TalentSystem::OwnedSpecialTalentIndex(), -1);
    EXPECT_EQ(TalentSystem::OwnedTalentPoint(), 0);
}

}  // namespace
