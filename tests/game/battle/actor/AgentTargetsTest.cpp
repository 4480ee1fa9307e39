// Relation tests and target queries of actors over a small physics scene.

#include <gmock/gmock.h>

#include "engine/physics/SphereCollider.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/movement/Unit.h"
#include "game/data/StaticDatas.h"
#include "game/data/ToolSystem.h"

namespace agenttest {
namespace {

class AgentTargetsTest : public AgentTest {
protected:
    // The actor is moved after its spawn and given a collider for the physics queries to hit. The
    // radius of 0.1 is small beside the distances used, so the position decides whether a shape
    // takes the actor.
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
    // A 90 degree cone reaches 45 degrees to each side of forward. The actor at 46 degrees is
    // therefore dropped, although its distance of 4 is less than the 6 of the one kept at 44.
    const int count = AgentUtils::OverlapConeNonAlloc({}, engine::Vector3::forward, 90, 2, 8, hits, -1);
    ASSERT_EQ(count, 2);
    // The actor at distance 3 was spawned last but comes first, so hits are ordered by distance
    // and not by creation.
    EXPECT_EQ(hits[0]->gameObject(), near->gameObject());
}

TEST_F(AgentTargetsTest, SphereClosestAndFarthest) {
    // With nothing found the result is null, not an empty list, so callers have to test the
    // pointer before reading it.
    EXPECT_EQ(AgentUtils::FindTargetsWithinSphere({}, 20, -1, -1, 0), nullptr);
    Agent* ahead = At(1001, {0, 0, 10});
    Agent* behind = At(1001, {0, 0, -10});
    Agent* friendly = At(1001, {3, 0, 0}, AgentUtils::GroupFriendId);
    std::vector<Agent*>* all = AgentUtils::FindTargetsWithinSphere({}, 20, -1, AgentUtils::GroupFriendId, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(*all, (std::vector<Agent*>{ahead, behind}));
    // Straight ahead scores 90 and straight behind 110 with the forward weight 0.1.
    const engine::Vector3 feet = ahead->BodyPosition() - ahead->FeetPosition();
    // Starting from the body's offset to the feet cancels that offset and leaves 10 to both
    // actors, a squared distance of 100. A tenth off or on for the facing gives the 90 and 110.
    EXPECT_EQ(AgentUtils::FindClosestetTarget(feet, 30, -1, AgentUtils::GroupFriendId, {}, engine::Vector3::forward),
              ahead);
    EXPECT_EQ(AgentUtils::FindClosestetTarget(feet, 30, -1, AgentUtils::GroupFriendId, {}, engine::Vector3::back),
              behind);
    // Equal distance: the one with fewer aimers.
    ahead->AimCount = 1;
    EXPECT_EQ(AgentUtils::FindClosestetActor(feet, 30, -1, nullptr, AgentUtils::GroupFriendId, {}), behind);
    // Within 9 the two actors at distance 10 are out of reach. That leaves the friend at 3, which
    // counts here because -1 leaves out no group.
    EXPECT_EQ(AgentUtils::FindFarthestActor(feet, 9, -1, -1, {}), friendly);
    float lessAngle = 0;
    // The angle is written on failure too: it started at 0 and comes back as the 60 passed in,
    // although the target is 180 degrees away.
    EXPECT_FALSE(AgentUtils::CheckTargetInAngleDistance(ahead, feet, engine::Vector3::back, 30, 60, false, lessAngle));
    EXPECT_FLOAT_EQ(lessAngle, 60);
    EXPECT_TRUE(AgentUtils::CheckTargetInAngleDistance(ahead, feet, engine::Vector3::forward, 30, 60, false, lessAngle));
    EXPECT_NEAR(lessAngle, 0, 1e-3);
}

TEST_F(AgentTargetsTest, BoxLooksAlongForwardAndKeepsEachLivingActorOnce) {
    // Along +x from the origin, 2 wide and 5 deep: x 0..5, z -1..1.
    Agent* inside = At(1001, {3, 0, 0.5f});
    // A second collider lets the box hit the same actor twice, and it must still be listed once.
    inside->gameObject()->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    // A box centred at x 2.5 but left unturned would span x 1.5 to 3.5 and z -2.5 to 2.5, missing
    // this actor at 4.8 and taking the next one at (3, 0, 2).
    Agent* deep = At(1001, {4.8f, 0, 0});  // outside an unturned box
    At(1001, {3, 0, 2});                    // inside an unturned box
    At(1001, {-1, 0, 0});
    At(1001, {1, 0, 0}, AgentUtils::GroupFriendId);
    At(1001, {2, 0, 0})->ForceDead();
    deep->gameObject()->tag = "Boss";

    const auto box = [](const std::vector<std::string>* tags) {
        return AgentUtils::FindTargetsWithinBox(engine::Vector3::right, {}, 2, 2, 5, -1, tags, AgentUtils::GroupFriendId);
    };
    std::vector<Agent*> found = box(nullptr);
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(inside, deep));
    const std::vector<std::string> bosses{"Boss"};
    EXPECT_THAT(box(&bosses), ::testing::ElementsAre(deep));
    // A fresh list: the next query leaves it alone.
    AgentUtils::FindTargetsWithinSphere({}, 50, -1, -1, 0);
    EXPECT_THAT(found, ::testing::UnorderedElementsAre(inside, deep));
}

TEST_F(AgentTargetsTest, AttackRadiusPrefersTheLongestRadiusThenTheBestScore) {
    Agent* far = At(1001, {0, 0, 10});
    Agent* near = At(1001, {0, 0, 4});
    // Scores 1, better than the other two enemies, but its radius of 2 loses to their 5: the
    // radius is compared before the score.
    Agent* close = At(1001, {0, 0, 1});
    Agent* friendly = At(1001, {0, 0, 2}, AgentUtils::GroupFriendId);
    far->AttackMaxRadius = 5;
    near->AttackMaxRadius = 5;
    close->AttackMaxRadius = 2;
    friendly->AttackMaxRadius = 9;
    const engine::Vector3 origin = far->BodyPosition() - far->transform()->position();
    const auto find = [&] {
        return AgentUtils::FindActorByAttackRadius(origin, 1, 0, nullptr, AgentUtils::GroupFriendId, {});
    };
    struct Case {
        int nearAimers;
        Agent* expected;
    };
    // Scores: far 100; near 16 + (aimers × 3)².
    const Case cases[] = {{0, near}, {3, near}, {4, far}};
    // Three aimers add (3 × 3)² = 81 to near's 16, making 97, still under far's 100. A fourth
    // makes it 16 + 144 = 160, and far wins.
    for (const Case& c : cases) {
        near->AimCount = c.nearAimers;
        EXPECT_EQ(find(), c.expected) << c.nearAimers;
    }
    // A later actor of the same radius with fewer aimers wins even with the worse score (144 over 109).
    Agent* farther = At(1001, {0, 0, 12});
    farther->AttackMaxRadius = 5;
    near->ForceDead();
    far->AimCount = 1;
    EXPECT_EQ(find(), farther);
    farther->ForceDead();
    // Far is alive but inactive, which also takes it out of the choice. With no enemy of radius 5
    // left, the search comes down to close and its 2.
    far->gameObject()->SetActive(false);
    EXPECT_EQ(find(), close);
}

TEST_F(AgentTargetsTest, UnitsInFrontByRangeAngleAndResource) {
    const float front = ToolSystem::GetFrontAngle(StackType::Wood);
    std::vector<engine::Ref<engine::GameObject>> made;
    const auto unit = [&](int id, StackType type, float degrees, float distance) {
        engine::GameObject* object = engine::GameObject::Create("Unit");
        made.emplace_back(object);
        const float rad = degrees * AgentUtils::AngleToRad;
        // Raised bodies still count by their ground direction.
        object->transform()->SetPosition({std::sin(rad) * distance, 0.3f, std::cos(rad) * distance});
        Unit* added = object->AddComponent<Unit>();
        added->StackType = type;
        world->currentUnitEnemies[id] = added;
        return added;
    };
    Unit* edge = unit(7, StackType::Wood, front - 2, 2);
    Unit* ahead = unit(3, StackType::Wood, 0, 2.9f);  // within range 2.5 + radius 0.5
    unit(4, StackType::Wood, 0, 3.2f);
    unit(5, StackType::Wood, front + 2, 2);
    Unit* stone = unit(6, StackType::Stone, 0, 1);
    unit(2, StackType::Wood, 0, 0.6f)->isDead = true;
    unit(8, StackType::Wood, 0, 0.5f);
    // Destroyed while its map entry stays, so the queries meet a unit that is gone; at 0.5 it
    // would otherwise be the nearest Wood.
    engine::Object::DestroyImmediate(made.back().Get());

    // The list runs by id, 3 before 7, although unit 7 was made first and stands nearer. The next
    // call picks by distance instead: 2 before 2.9.
    EXPECT_EQ(AgentUtils::FindUnitEnemiesInFrontRange({}, engine::Vector3::forward, 2.5f, StackType::Wood),
              (std::vector<Unit*>{ahead, edge}));
    EXPECT_EQ(AgentUtils::FindClosestUnitEnemyInFront({}, engine::Vector3::forward, 2.5f, StackType::Wood), edge);
    // None does not filter by resource, so the stone at 1 wins over the Wood units.
    EXPECT_EQ(AgentUtils::FindClosestUnitEnemyInFront({}, engine::Vector3::forward, 2.5f, StackType::None), stone);
    EXPECT_EQ(AgentUtils::FindClosestUnitEnemyInFront({}, engine::Vector3::back, 2.5f, StackType::None), nullptr);
    world->currentUnitEnemies.clear();
    for (const engine::Ref<engine::GameObject>& object : made) engine::Object::Destroy(object.Get());
}

}  // namespace
}  // namespace agenttest
