// Enemy supply and kill accounting: the queue's pace, the top-up's arithmetic, elites once a row,
// a broken request skipped, the field force-cleared, and deaths with the current row's rewards.

#include <gtest/gtest.h>

#include <algorithm>

#include "WaveFixture.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/core/BatchPool.h"

namespace wavetest {
namespace {

// Only the type, count and id are filled in; the other fields keep their defaults.
SurvivalRewardInfo Reward(SurvivalRewardType type, int count, int id) {
    SurvivalRewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.Id = id;
    return reward;
}

// A battle whose single row spawns nothing by itself, so the test places every request.
class SupplyTest : public WaveTest {
protected:
    // The default row keeps 0 enemies for ten minutes, so neither a top-up nor a change of row
    // disturbs the test. A failed ASSERT here returns from this helper only, not from the test
    // that called it.
    void StartQuiet(std::shared_ptr<AgentSpawnInfo> row = Row(0, 500, 600000)) {
        Start({row});
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    }
    // This only adds requests; nobody stands on the field until a frame is run. The positions are
    // one unit apart along x, starting at 5.
    void Queue(int count, int troop = kZombie, EnemyGrade grade = EnemyGrade::Normal) {
        for (int i = 0; i < count; ++i) {
            spawner->AddEnemyToWorldQueue(troop, {5.0f + static_cast<float>(i), 0, 5}, engine::Quaternion::identity,
                                          AgentUtils::GroupEnemyId, grade, engine::Vector3::zero, TroopMoveType::None,
                                          0, 1, false, 0, {}, false, false);
        }
    }
    // Goes past the queue: the agent is in the world at once, without a frame, and is not counted
    // in the spawner's placed number. Callers check the result before they use it.
    Agent* SpawnNow(int troop = kZombie, int group = AgentUtils::GroupEnemyId, EnemyGrade grade = EnemyGrade::Normal) {
        return GameWorld::AddAgentToWorld(troop, {4, 0, 4}, engine::Quaternion::identity, group, grade, false, -1, -1,
                                          {});
    }
};

// A frame places at most five requests, so 12 of them take three frames as 5, 5 and 2, and a
// fourth frame finds nothing left.
TEST_F(SupplyTest, QueuedRequestsArePlacedAFewAFrameInOrder) {
    StartQuiet();
    Queue(12);
    std::vector<int> perFrame;
    for (int frame = 0; frame < 4; ++frame) {
        // The counter runs on through the battle, so each frame's share is taken as a difference.
        const int before = spawner->placed;
        Frames(1);
        perFrame.push_back(spawner->placed - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{5, 5, 2, 0}));
    EXPECT_EQ(LiveEnemies(), 12);
}

TEST_F(SupplyTest, ATopUpFillsTheGapLeftByTheLiveAndTheQueuedAndNoneOnceFull) {
    StartQuiet();
    struct Case {
        int live;
        int queued;
        int expectedNew;
    };
    // The new requests are 15 less the live and the queued, and never below 0. With 8 live and 3
    // queued that is 4; with 15 and 4 the sum of 19 is over the target, so nothing is added and
    // nothing is taken away.
    const Case cases[] = {{8, 3, 4}, {15, 0, 0}, {15, 4, 0}, {16, 2, 0}, {0, 0, 15}};
    std::vector<int> noElites;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.live << " live, " << c.queued << " queued");
        for (int i = 0; i < c.live; ++i) ASSERT_TRUE(SpawnNow());
        Queue(c.queued);
        // The first 15 is the amount to keep up, the second is the radius of the ring round the
        // hero.
        spawner->SpawnKeepEnemyAmount(15, {kZombie}, noElites, 15, world->BigMapInfo.get(), {});
        // No frame has run since the top-up, so everything it asked for is still in the queue next
        // to the case's own requests.
        EXPECT_EQ(static_cast<int>(spawner->SpawnQueue().Count()), c.queued + c.expectedNew);
        // Clearing empties both the field and the queue, which the next case needs because its sum
        // starts from zero.
        spawner->CleanEnemies();
        EXPECT_EQ(LiveEnemies(), 0);
        EXPECT_TRUE(spawner->SpawnQueue().Empty());
    }
}

TEST_F(SupplyTest, TopUpsStandOnTheRingAroundTheHero) {
    StartQuiet();
    std::vector<int> noElites;
    spawner->SpawnKeepEnemyAmount(6, {kZombie, kFastZombie}, noElites, 15, world->BigMapInfo.get(), {});
    // Six requests at five a frame need two frames; the third is slack.
    Frames(3);
    ASSERT_EQ(LiveEnemies(), 6);
    const engine::Vector3 feet = hero->FeetPosition();
    for (const auto& [id, enemy] : world->currentAgentEnemies) {
        engine::Vector3 offset = enemy->FeetPosition() - feet;
        // The distance is measured flat, so a difference in height between the hero and an enemy
        // does not count.
        offset.y = 0;
        EXPECT_NEAR(offset.magnitude(), 15, 0.5f) << id;
        EXPECT_EQ(enemy->EnemyGrade, EnemyGrade::Normal);
    }
}

// Elites and anchor ids are matched by position in their lists. The first elite gets anchor 7, the
// second asks for the unknown 99 and the third has no id, so one stands on the anchor and two on
// the ring.
TEST_F(SupplyTest, ARowsElitesComeOnceOnTheirAnchorOrOnTheRingWhenItIsMissing) {
    engine::GameObject* anchor = engine::GameObject::Create("7");
    anchor->transform()->SetPosition({2, 0, -9});
    auto row = Row(0, 500, 600000);
    row->EliteIds = {kZombie, kFastZombie, kZombie};
    // The second's anchor does not exist, the third has none.
    row->EliteSpawnPointIds = {7, 99};
    row->Interval = 500;
    Start({row});
    // The spawner finds anchors by id in this dictionary, so the entry must be there before the
    // wait below brings the elites.
    world->AnchorPointDicById[7] = anchor->transform();
    ASSERT_TRUE(RunUntil([&] { return LiveEnemies() == 3; }, 120));
    std::vector<engine::Vector3> elites;
    for (const auto& [id, enemy] : world->currentAgentEnemies) {
        EXPECT_EQ(enemy->EnemyGrade, EnemyGrade::Elite);
        elites.push_back(enemy->FeetPosition());
    }
    const auto onAnchor = std::count_if(elites.begin(), elites.end(), [](engine::Vector3 at) {
        return (at - engine::Vector3(2, 0, -9)).magnitude() < 0.01f;
    });
    EXPECT_EQ(onAnchor, 1);
    const engine::Vector3 feet = hero->FeetPosition();
    const auto onRing = std::count_if(elites.begin(), elites.end(), [&](engine::Vector3 at) {
        engine::Vector3 offset = at - feet;
        offset.y = 0;
        // The elites' ring uses the game's own radius, unlike the top-ups above, where the test
        // passes one.
        return std::abs(offset.magnitude() - StaticDatas::EnemySpawnRadius) < 0.5f;
    });
    EXPECT_EQ(onRing, 2);
    // They die and the row's later sub-cycles bring no more.
    spawner->CleanEnemies();
    Frames(120);
    EXPECT_EQ(LiveEnemies(), 0);
    // The test made this object, so it removes it and leaves no anchor behind in the scene.
    engine::Object::DestroyImmediate(anchor);
}

TEST_F(SupplyTest, ARequestThatThrowsIsLoggedAndTheNextIsPlaced) {
    StartQuiet();
    // The hook makes the spawner throw for one troop only. That troop is queued first, so the
    // second request is reached only if the pass goes on after the exception.
    spawner->throwWhen = [](const EnemySpawnQueueInfo& request) { return request.ActorName == kFastZombie; };
    Queue(1, kFastZombie);
    Queue(1, kZombie);
    // One frame is enough, as both requests fit in its share of five.
    Frames(1);
    EXPECT_EQ(LiveEnemies(), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Spawn error:" + std::to_string(kFastZombie)), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "template broke"), 1);
}

TEST_F(SupplyTest, ARequestWithViewTipsShowsTheOffScreenTipOfItsActor) {
    StartQuiet();
    std::vector<IViewTipItem*> tipped;
    // The hook is shared by the whole game and the replacement writes to a local vector. The old
    // one is put back before the first ASSERT, so a failing test cannot leave a hook that points
    // at a dead vector.
    const auto before = GameWorld::links.ShowPropTip;
    GameWorld::links.ShowPropTip = [&](IViewTipItem* item) { tipped.push_back(item); };
    // The two requests differ only in the tip flag, so exactly one tip shows that the flag
    // decides.
    for (bool tip : {false, true}) {
        spawner->AddEnemyToWorldQueue(kZombie, {5, 0, 5}, engine::Quaternion::identity, AgentUtils::GroupEnemyId,
                                      EnemyGrade::Normal, engine::Vector3::zero, TroopMoveType::None, 0, 1, false, 0, {},
                                      tip, false);
    }
    Frames(1);
    GameWorld::links.ShowPropTip = before;
    ASSERT_EQ(LiveEnemies(), 2);
    ASSERT_EQ(tipped.size(), 1u);
    auto* actor = dynamic_cast<Agent*>(tipped[0]);
    ASSERT_NE(actor, nullptr);
    EXPECT_TRUE(actor->IsAliving());
}

TEST_F(SupplyTest, ForceClearedEnemiesCountNoKillAndGiveNoReward) {
    // The troop has a reward in this row, since without one the list of granted rewards would be
    // empty whatever the clearing did.
    auto row = Row(0, 500, 600000);
    row->DropRewards[kZombie] = {Reward(SurvivalRewardType::Coin, 5, 77)};
    StartQuiet(row);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(SpawnNow());
    Queue(4);
    spawner->CleanEnemies();
    // These frames give a late death report or a leftover request the time to show up.
    Frames(2);
    EXPECT_EQ(LiveEnemies(), 0);
    EXPECT_EQ(spawner->PlayerKillCount, 0);
    EXPECT_TRUE(granted.empty());
    EXPECT_EQ(spawner->placed, 0);
}

// An enemy made in the first row dies in the second, and a friend and an elite follow. All three
// give the second row's rewards, but the friend adds no kill.
TEST_F(SupplyTest, DeathsCountByGradeAndGiveTheCurrentRowsRewardsWhoeverDies) {
    auto first = Row(0, 500, 1000);
    // Id 11 is listed only in the first row, so it would show up if an enemy kept the rewards of
    // the row it came in.
    first->DropRewards[kZombie] = {Reward(SurvivalRewardType::Coin, 5, 11)};
    auto second = Row(0, 500, 600000);
    second->EliteIds = {};
    // The sample's coin bag, with a tip, and a reward that is not a prop.
    const SurvivalRewardInfo bag = Reward(SurvivalRewardType::Prop, 1, SpawnEventSystem::CoinBagPropId);
    const SurvivalRewardInfo missingProp = Reward(SurvivalRewardType::Prop, 1, 424242);
    second->DropRewards[kZombie] = {bag, missingProp};
    Start({first, second});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    Agent* early = SpawnNow();
    ASSERT_TRUE(early);
    ASSERT_TRUE(RunUntil([&] { return spawner->currentCycleCount == 1; }, 120));

    struct Case {
        const char* name;
        int group;
        EnemyGrade grade;
        int kills;
    };
    // The kills are running totals over the cases: 1 after the first enemy, still 1 after the
    // friend, 2 after the elite.
    const Case cases[] = {
        {"an enemy of the earlier row", AgentUtils::GroupEnemyId, EnemyGrade::Normal, 1},
        {"a friend", AgentUtils::GroupFriendId, EnemyGrade::None, 1},
        {"an elite", AgentUtils::GroupEnemyId, EnemyGrade::Elite, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The early enemy can die only once, so a second case with a normal enemy would need an
        // agent of its own.
        Agent* dying = c.group == AgentUtils::GroupEnemyId && c.grade == EnemyGrade::Normal ? early
                                                                                              : SpawnNow(kZombie, c.group, c.grade);
        ASSERT_TRUE(dying);
        dropped.clear();
        granted.clear();
        dying->Die();
        // The death is reported at the end of its routine, with the rewards.
        ASSERT_TRUE(RunUntil([&] { return !granted.empty(); }, 120));
        EXPECT_EQ(spawner->PlayerKillCount, c.kills);
        // The row now current gives its rewards: the bag drops with its tip, the missing prop is granted.
        ASSERT_EQ(dropped.size(), 1u);
        EXPECT_EQ(dropped[0].id, SpawnEventSystem::CoinBagPropId);
        EXPECT_TRUE(dropped[0].tip);
        EXPECT_EQ(granted, std::vector<int>{424242});
    }
    EXPECT_EQ(spawner->PlayerKillCountByGrade[EnemyGrade::Normal], 1);
    EXPECT_EQ(spawner->PlayerKillCountByGrade[EnemyGrade::Elite], 1);
    // Read with count, because indexing would itself create the entry whose absence is tested.
    EXPECT_EQ(spawner->PlayerKillCountByGrade.count(EnemyGrade::None), 0u);
}

TEST_F(SupplyTest, TheHuntCountsStartFromEveryRowsBossAndElites) {
    auto withBoss = Row(0, 500, 600000);
    withBoss->Boss = kBoss;
    withBoss->IgnoreBossZone = true;
    auto withElites = Row(0, 500, 600000);
    withElites->EliteIds = {kZombie, kZombie};
    // A row with neither adds nothing.
    Start({Row(0, 500, 600000), withBoss, withElites, withBoss});
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    // The whole map is compared, so a grade that no row lists must have no entry, not a 0.
    EXPECT_EQ(spawner->PotentialEnemyCountByGrade,
              (std::map<EnemyGrade, int>{{EnemyGrade::Elite, 2}, {EnemyGrade::Boss, 2}}));
    // This elite is placed by hand and belongs to no row, yet its death lowers the count from 2 to
    // 1: the count goes by grade.
    Agent* elite = SpawnNow(kZombie, AgentUtils::GroupEnemyId, EnemyGrade::Elite);
    elite->Die();
    ASSERT_TRUE(RunUntil([&] { return spawner->PlayerKillCount == 1; }, 120));
    EXPECT_EQ(spawner->PotentialEnemyCountByGrade[EnemyGrade::Elite], 1);
}

}  // namespace
}  // namespace wavetest

namespace wavetest {
namespace {

TEST_F(SupplyTest, OnAHopelessMapTopUpsComeInTheFarBandOfTheHerosZone) {
    Start({Row(0, 500, 600000)}, MapCategory::Hopeless);
    ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
    // A walk zone of 20 x 12 round the hero's cell.
    ::MapGenerator& ground = *world->MapGenerator;
    const engine::Vector3 feet = hero->FeetPosition();
    // The zone is registered under the cell the hero stands in, as that is how it is looked up.
    // Its centre is set off from the hero, so a band measured from the hero would fail the checks
    // below.
    ground.RegisterZones(MapGenerator::ToCellKey(ground.ToTilePos(feet)),
                         {BoxZone(feet + engine::Vector3(1, 0, 2), {20, 1, 12}, engine::Quaternion::identity)});
    const BoxZone zone = ground.GetPlayerZone();
    ASSERT_TRUE(zone.IsValid());
    std::vector<int> noElites;
    // The radius of 15 is passed as on other maps, but here the enemies must land inside the zone
    // instead of on that ring.
    spawner->SpawnKeepEnemyAmount(8, {kZombie}, noElites, 15, world->BigMapInfo.get(), {});
    Frames(3);
    ASSERT_EQ(LiveEnemies(), 8);
    for (const auto& [id, enemy] : world->currentAgentEnemies) {
        const engine::Vector3 at = enemy->FeetPosition() - zone.center;
        // For this zone of 20 by 12 the band reaches 9 units to each side of the centre and lies
        // 4.8 to 6 units ahead along z. The zone is not rotated, so world axes can be compared
        // directly.
        EXPECT_LE(std::abs(at.x), 0.45f * zone.size.x + 1e-3f) << id;
        EXPECT_GE(at.z, 0.4f * zone.size.z - 1e-3f) << id;
        EXPECT_LE(at.z, 0.5f * zone.size.z + 1e-3f) << id;
    }
}

}  // namespace
}  // namespace wavetest
