// The outcome a pass decides, as one table over the completion types, the hero's life and the map's
// category; and the flag each category raises once the battle is won or lost.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "WaveFixture.h"

namespace wavetest {
namespace {

using Outcome = SurvivalSpawner::Outcome;
using Type = BigMapCompleteType;

// The last two fields have defaults, so a table row that ends at its expected outcome asks for 10
// kills of elites. The rows named "no count" write a trailing 0 to turn the count off.
struct OutcomeCase {
    const char* name;
    Type type;
    bool cycleFinished;
    float elapsed;
    int kills;
    std::map<EnemyGrade, int> killsByGrade;
    std::map<EnemyGrade, int> potential;
    Outcome expected;
    int defeatCount = 10;
    EnemyGrade defeatType = EnemyGrade::Elite;
};

// Each table row is turned into one set of facts and decided under four categories. The hero's
// death, the revivals and the defense mode are never set here, so they keep the defaults of
// OutcomeFacts.
TEST(SurvivalSpawnerOutcome, EachCompletionTypeDecidesByItsRuleWhileTheHeroLives) {
    // An absent grade and a grade at 0 are different inputs. For EliteHunt at the last row an
    // empty potential map gives Defeat, while {Elite, 0} gives Victory even before the last row.
    // Rows that differ in one input fix the order of the tests: at the last row 10 kills win and 9
    // lose, so the count is looked at before the end of the rows.
    const OutcomeCase cases[] = {
        {"default runs to the last row", Type::Default, false, 999, 999, {}, {}, Outcome::None},
        {"default won at the last row", Type::Default, true, 0, 0, {}, {}, Outcome::Victory},
        {"kills reach the count", Type::DefeatCount, false, 0, 10, {}, {}, Outcome::Victory},
        {"kills short of it at the last row", Type::DefeatCount, true, 0, 9, {}, {}, Outcome::Defeat},
        {"victory is tested first", Type::DefeatCount, true, 0, 10, {}, {}, Outcome::Victory},
        {"survived the time", Type::SurviveDuration, false, 60, 0, {}, {}, Outcome::Victory},
        {"not yet survived", Type::SurviveDuration, false, 59.9f, 0, {}, {}, Outcome::None},
        {"rows ran out first", Type::SurviveDuration, true, 1, 0, {}, {}, Outcome::Victory},
        {"elites all killed", Type::EliteHunt, false, 0, 0, {}, {{EnemyGrade::Elite, 0}}, Outcome::Victory},
        {"elites left", Type::EliteHunt, false, 0, 0, {}, {{EnemyGrade::Elite, 2}}, Outcome::None},
        {"elites left at the last row", Type::EliteHunt, true, 0, 0, {}, {{EnemyGrade::Elite, 1}}, Outcome::Defeat},
        {"no elites ever listed", Type::EliteHunt, true, 0, 0, {}, {}, Outcome::Defeat},
        {"bosses all killed, no elites", Type::BossHunt, false, 0, 0, {}, {{EnemyGrade::Boss, 0}}, Outcome::Victory},
        {"a boss left though elites are done", Type::BossHunt, false, 0, 0, {},
         {{EnemyGrade::Boss, 1}, {EnemyGrade::Elite, 0}}, Outcome::None},
        {"all bosses hunted at the last row", Type::AllBossesHunt, true, 0, 0, {}, {}, Outcome::Victory},
        {"timed kills reached", Type::TimedDefeatCount, false, 10, 10, {}, {}, Outcome::Victory},
        {"timed kills, time up", Type::TimedDefeatCount, false, 60, 3, {}, {}, Outcome::Defeat},
        {"timed kills, rows out", Type::TimedDefeatCount, true, 1, 3, {}, {}, Outcome::Defeat},
        {"grade kills reach the count", Type::TimedTypeHunt, false, 1, 0, {{EnemyGrade::Elite, 10}}, {},
         Outcome::Victory},
        {"grade kills short, time up", Type::TimedTypeHunt, false, 60, 0, {{EnemyGrade::Elite, 9}}, {},
         Outcome::Defeat},
        {"no count: one of three elites killed is not the whole grade", Type::TimedTypeHunt, false, 1, 0,
         {{EnemyGrade::Elite, 2}}, {{EnemyGrade::Elite, 1}}, Outcome::None, 0},
        {"no count: the grade is done", Type::TimedTypeHunt, false, 1, 0, {{EnemyGrade::Elite, 3}},
         {{EnemyGrade::Elite, 0}}, Outcome::Victory, 0},
        {"no count and no kill of the grade yet", Type::TimedTypeHunt, false, 1, 0, {}, {}, Outcome::None, 0},
        {"a type above the last decides nothing", static_cast<Type>(8), true, 999, 999, {}, {}, Outcome::None},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so no field set for one row can leak into the next.
        SurvivalSpawner::OutcomeFacts facts;
        facts.completeType = c.type;
        facts.cycleFinished = c.cycleFinished;
        facts.elapsed = c.elapsed;
        // One duration serves the whole table, so an elapsed time of 60 is exactly on the limit
        // and counts as reached, while 59.9 is still short of it.
        facts.duration = 60;
        facts.defeatCount = c.defeatCount;
        facts.defeatType = c.defeatType;
        facts.killCount = c.kills;
        // The facts only point at the maps. The cases array owns them and outlives every call in
        // the loop.
        facts.killsByGrade = &c.killsByGrade;
        facts.potentialByGrade = &c.potential;
        // The expected outcome is the same for all four, because with a living hero the category
        // must not change the rule. Defense is left out, since it is decided by its own rule in
        // the next test.
        for (const MapCategory category : {MapCategory::Main, MapCategory::BossParty, MapCategory::Expedition,
                                           MapCategory::WorldBoss}) {
            facts.category = category;
            // The trace names only the table row, so the category's number is added to the message
            // to tell the four runs apart.
            EXPECT_EQ(SurvivalSpawner::DecideOutcome(facts), c.expected) << static_cast<int>(category);
        }
    }
}

TEST(SurvivalSpawnerOutcome, TheHerosDeathAndTheDefenseMapDecideBeforeTheMapsRule) {
    struct Case {
        const char* name;
        bool defense;
        MapCategory category;
        bool heroDead;
        int relives;
        bool cycleFinished;
        bool baseCampDestroyed;
        Outcome expected;
    };
    // Several rows set two causes at once to show which one wins. The first has a finished cycle
    // on a Default map, which alone would be Victory, yet the death gives Relive. "Waves done"
    // also has a fallen base camp and still expects Victory, so the finished waves are weighed
    // before the camp.
    const Case cases[] = {
        {"first death offers the revival", false, MapCategory::Main, true, 0, true, false, Outcome::Relive},
        {"a death past the limit is defeat", false, MapCategory::Main, true, 1, false, false, Outcome::Defeat},
        {"expedition: death is defeat", false, MapCategory::Expedition, true, 0, false, false, Outcome::Defeat},
        {"world boss offers the revival", false, MapCategory::WorldBoss, true, 0, false, false, Outcome::Relive},
        {"defense: death decides nothing", true, MapCategory::Defense, true, 0, false, false, Outcome::None},
        {"defense: waves done", true, MapCategory::Defense, false, 0, true, true, Outcome::Victory},
        {"defense: base camp fell", true, MapCategory::Defense, false, 0, false, true, Outcome::Defeat},
        {"defense: still fighting", true, MapCategory::Defense, false, 0, false, false, Outcome::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SurvivalSpawner::OutcomeFacts facts;
        facts.defenseMode = c.defense;
        facts.category = c.category;
        facts.heroDead = c.heroDead;
        facts.reliveCount = c.relives;
        // With a limit of 1, a hero with 0 revivals used is offered one and a hero with 1 used is
        // defeated. An expedition ignores the limit and loses at 0.
        facts.reliveMax = 1;
        facts.cycleFinished = c.cycleFinished;
        facts.baseCampDestroyed = c.baseCampDestroyed;
        // A won rule does not outweigh a dead hero.
        facts.completeType = Type::Default;
        EXPECT_EQ(SurvivalSpawner::DecideOutcome(facts), c.expected);
    }
}

// Kill counts keep their entries across battles: a grade not killed in this battle must read as
// absent (the hunts test presence), and a kept entry must not carry the last battle's count.
TEST_F(WaveTest, KillCountsByGradeStartEmptyEachBattleAndCountOnlyThisBattlesKills) {
    // One battle serves all the cases. No frame runs inside the loop, so the only kills counted
    // are those the loop reports itself.
    Start({Row(0, 100, 200)});
    struct Case {
        const char* name;
        std::vector<EnemyGrade> kills;
        std::map<EnemyGrade, int> expected;
    };
    // The order of these rows matters, as each starts from the entries the earlier ones left.
    // Normal is counted twice in the second row and must read 1 in the third. Grade 3 is counted
    // twice, must be absent from the "every grade" row, and must read 1 in the last.
    const Case cases[] = {
        {"no kill", {}, {}},
        {"two grades", {EnemyGrade::Normal, EnemyGrade::Elite, EnemyGrade::Normal},
         {{EnemyGrade::Normal, 2}, {EnemyGrade::Elite, 1}}},
        {"the same grade again after a reset", {EnemyGrade::Normal}, {{EnemyGrade::Normal, 1}}},
        {"a grade with no entry made ahead", {static_cast<EnemyGrade>(3), EnemyGrade::Boss, static_cast<EnemyGrade>(3)},
         {{static_cast<EnemyGrade>(3), 2}, {EnemyGrade::Boss, 1}}},
        {"every grade", {EnemyGrade::All, EnemyGrade::None, EnemyGrade::Normal, EnemyGrade::Elite, EnemyGrade::Boss},
         {{EnemyGrade::All, 1}, {EnemyGrade::None, 1}, {EnemyGrade::Normal, 1}, {EnemyGrade::Elite, 1}, {EnemyGrade::Boss, 1}}},
        {"the odd grade again, its entry now kept", {static_cast<EnemyGrade>(3)}, {{static_cast<EnemyGrade>(3), 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        spawner->ResetKillCounts();
        EXPECT_TRUE(spawner->PlayerKillCountByGrade.empty());
        for (const EnemyGrade grade : c.kills) spawner->CountKill(grade);
        // Comparing the whole map also catches an extra grade that reads 0, which a lookup of each
        // expected grade would miss.
        EXPECT_EQ(spawner->PlayerKillCountByGrade, c.expected);
    }
}

// Each case plays a real battle with a single 200 ms row that brings no enemies, so the rows run
// out almost at once and the victory follows from that alone.
TEST_F(WaveTest, EachCategoryRaisesItsOwnFlagWhenTheRowsRunOut) {
    struct Case {
        MapCategory category;
        bool defenseMode;
        // A pointer to member lets one loop read a different bool of the world for each category.
        bool GameWorld::*flag;
        // The screen the world serves for it.
        const char* screen;
        // The boss party's victory waits that long (scaled) before the flag.
        float delay;
    };
    const Case cases[] = {
        {MapCategory::Main, false, &GameWorld::NeedToWin, "victory", 0},
        {MapCategory::BossParty, false, &GameWorld::NeedToWin, "victory", 0.75f},
        {MapCategory::WorldBoss, false, &GameWorld::NeedToWorldBossWin, "boss-win", 0},
        {MapCategory::Defense, true, &GameWorld::NeedToDefenseWin, "defense-win", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.category));
        Start({Row(0, 100, 200)}, c.category, [&](BigMapInfo& map) { map.IsDefenseMode = c.defenseMode; });
        // A screen left from the start of the battle would satisfy the search below, so the list
        // is emptied first.
        screens.clear();
        ASSERT_TRUE(RunUntil([&] { return world->IsGameOver; }, 600));
        EXPECT_FALSE(world->IsBattleStarted);
        // The only row has ended, and its end is counted once even though it is also the last.
        EXPECT_EQ(world->CurrentWaveCount, 1);
        // Caught before the world serves it as a screen.
        bool raisedAt = false;
        float waited = 0;
        // The flag is looked at before a frame is run, so a flag that is already up gives a wait
        // of 0. The limit of 2 seconds turns a flag that never comes into a failure instead of an
        // endless loop.
        while (!raisedAt && waited < 2) {
            // Either sign is enough, because the world may already have turned the flag into its
            // screen by the time the test looks.
            raisedAt = world->*c.flag || std::find(screens.begin(), screens.end(), c.screen) != screens.end();
            if (!raisedAt) {
                Frames(1);
                waited += kFrame;
            }
        }
        EXPECT_TRUE(raisedAt);
        // For the boss party this accepts 0.65 to 0.85 seconds. For the others it proves that the
        // flag comes without a delay.
        EXPECT_NEAR(waited, c.delay, 0.1f);
        // The battle is left and a few frames run, so that the next case starts from the menu and
        // not on top of a finished battle.
        menu->DoBackToMain();
        Frames(2);
        screens.clear();
    }
}

}  // namespace
}  // namespace wavetest

namespace wavetest {
namespace {

TEST_F(WaveTest, TheBaseCampFallsOnlyAfterAWaveAndOnlyOnceItsGroupWasMadeAndEmptied) {
    // The row lasts ten minutes, so no wave ends by itself and the wave count stays what each case
    // writes.
    Start({Row(0, 500, 600000)}, MapCategory::Defense, [](BigMapInfo& map) { map.IsDefenseMode = true; });
    Agent* camp = GameWorld::AddAgentToWorld(kZombie, {2, 0, 2}, engine::Quaternion::identity,
                                             AgentUtils::GroupFriendId, EnemyGrade::None, false, -1, -1, {});
    ASSERT_TRUE(camp);
    // The group dictionary is keyed by the troop type's number, not by the enum.
    const int key = static_cast<int>(TroopType::BaseCamp);
    struct Case {
        const char* name;
        int waves;
        bool group;
        bool member;
        bool destroyed;
    };
    // The first two rows each differ from "emptied" in one input: the first has 0 waves instead of
    // 1, the second has no group. Each therefore proves that its own condition is needed.
    const Case cases[] = {
        {"before the first wave ended", 0, true, false, false},
        {"never made", 1, false, false, false},
        {"standing", 1, true, true, false},
        {"emptied", 1, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world->CurrentWaveCount = c.waves;
        // The entry is removed first, so neither the previous case nor the spawning of the camp
        // decides what this one sees.
        world->currentTroopGroupDic.erase(key);
        // This makes an entry that exists but is empty, which the check must tell apart from no
        // entry at all.
        if (c.group) world->currentTroopGroupDic[key] = {};
        // Indexing creates a missing group, so a case with a member but no group would still get
        // one.
        if (c.member) world->currentTroopGroupDic[key].emplace_back(camp);
        EXPECT_EQ(SpawnEventSystem::IsBaseCampDestroyed(), c.destroyed);
    }
}

}  // namespace
}  // namespace wavetest

namespace wavetest {
namespace {

TEST_F(WaveTest, TheHerosDeathOffersOneRevivalAndThenLosesExceptOnExpeditions) {
    struct Case {
        MapCategory category;
        int revivalsUsed;
        const char* screen;
    };
    // These are the outcome table's death rules played through a whole battle, up to the screen
    // the player gets.
    const Case cases[] = {
        {MapCategory::Main, 0, "relive"},
        {MapCategory::Main, 1, "defeat"},
        {MapCategory::Expedition, 0, "defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.category) << " after " << c.revivalsUsed);
        Start({Row(0, 500, 600000)}, c.category);
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
        // Written once the battle runs and before the death, so this is the number the decision
        // reads.
        world->ReliveTimes = c.revivalsUsed;
        screens.clear();
        hero->Die();
        // Offering the revival also sets IsGameOver, so the same wait serves the relive and the
        // defeat cases.
        ASSERT_TRUE(RunUntil([&] { return world->IsGameOver; }, 120));
        ASSERT_TRUE(RunUntil([&] { return !screens.empty(); }, 120));
        // The whole list is compared, so a defeat screen shown along with the revival would fail
        // too.
        EXPECT_EQ(screens, std::vector<std::string>{c.screen});
        menu->DoBackToMain();
        Frames(2);
    }
}

}  // namespace
}  // namespace wavetest
