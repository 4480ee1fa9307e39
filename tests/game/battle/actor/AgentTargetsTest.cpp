// Relation tests and target queries of actors over a small physics scene.

#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/data/StaticDatas.h"

namespace agenttest {
namespace {

class AgentTargetsTest : public AgentTest {
protected:
    Agent* At(int troop, engine::Vector3 position, int groupId = AgentUtils::GroupEnemyId) {
        Agent* agent = Spawn(troop, EnemyGrade::Normal, groupId);
        agent->transform()->SetPosition(position);
        agent->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.1f);
        return agent;
    }
};

TEST_F(AgentTargetsTest, RelationsByGroupAndIdentity) {
    Agent* zombie = At(1001, {0, 0, 5});
    Agent* friendly = At(1001, {0, 0, 6}, AgentUtils::GroupFriendId);
    Agent* hero = SpawnHero();
    EXPECT_TRUE(AgentUtils::IsEnemyOf(*hero, zombie));
    EXPECT_TRUE(AgentUtils::IsFriendOf(*hero, friendly));
    EXPECT_FALSE(AgentUtils::IsEnemyOf(*hero, nullptr));
    EXPECT_TRUE(AgentUtils::IsSame(nullptr, nullptr));
    EXPECT_FALSE(AgentUtils::IsSame(zombie, nullptr));
    EXPECT_TRUE(AgentUtils::IsPlayer(hero));
    EXPECT_FALSE(AgentUtils::IsPlayer(zombie));
}

TEST_F(AgentTargetsTest, ConeKeeps44DegreesAndDrops46NearestFirst) {
    const auto at = [](float degrees, float distance) {
        const float rad = degrees * AgentUtils::AngleToRad;
        return engine::Vector3(std::sin(rad) * distance, 0, std::cos(rad) * distance);
    };
    At(1001, at(44, 6));
    At(1001, at(46, 4));
    Agent* near = At(1001, at(0, 3));
    std::array<engine::Collider*, 8> hits{};
    const int count = AgentUtils::OverlapConeNonAlloc({}, engine::Vector3::forward, 90, 2, 8, hits, -1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(hits[0]->gameObject(), near->gameObject());
}

TEST_F(AgentTargetsTest, SphereClosestAndFarthest) {
    EXPECT_EQ(AgentUtils::FindTargetsWithinSphere({}, 20, -1, -1, 0), nullptr);
    Agent* ahead = At(1001, {0, 0, 10});
    Agent* behind = At(1001, {0, 0, -10});
    Agent* friendly = At(1001, {3, 0, 0}, AgentUtils::GroupFriendId);
    std::vector<Agent*>* all = AgentUtils::FindTargetsWithinSphere({}, 20, -1, AgentUtils::GroupFriendId, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(*all, (std::vector<Agent*>{ahead, behind}));
    // Straight ahead scores 90 and straight behind 110 with the forward weight 0.1.
    const engine::Vector3 feet = ahead->BodyPosition() - ahead->FeetPosition();
    EXPECT_EQ(AgentUtils::FindClosestetTarget(feet, 30, -1, AgentUtils::GroupFriendId, {}, engine::Vector3::forward),
              ahead);
    EXPECT_EQ(AgentUtils::FindClosestetTarget(feet, 30, -1, AgentUtils::GroupFriendId, {}, engine::Vector3::back),
              behind);
    // Equal distance: the one with fewer aimers.
    ahead->AimCount = 1;
    EXPECT_EQ(AgentUtils::FindClosestetActor(feet, 30, -1, nullptr, AgentUtils::GroupFriendId, {}), behind);
    EXPECT_EQ(AgentUtils::FindFarthestActor(feet, 9, -1, -1, {}), friendly);
    float lessAngle = 0;
    EXPECT_FALSE(AgentUtils::CheckTargetInAngleDistance(ahead, feet, engine::Vector3::back, 30, 60, false, lessAngle));
    EXPECT_FLOAT_EQ(lessAngle, 60);
    EXPECT_TRUE(AgentUtils::CheckTargetInAngleDistance(ahead, feet, engine::Vector3::forward, 30, 60, false, lessAngle));
    EXPECT_NEAR(lessAngle, 0, 1e-3);
}

}  // namespace
}  // namespace agenttest
