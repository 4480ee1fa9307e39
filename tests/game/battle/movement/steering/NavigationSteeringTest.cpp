// Navigation-mesh mode over a hidden 40 x 40 quad: chasers reach the hero without overlapping, and
// the chase target is chosen by damage, nearness, base camp or the hero.

#include "CrowdFixture.h"

#include <cmath>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/data/TroopType.h"

namespace crowdtest {
namespace {

// Bakes one navigation mesh, starts the crowd manager in navigation mode with a hero in it, and
// checks movement and target choice. The movement tests add actors to the manager and step frames.
// The target tests instead build a chaser from a changed copy of the zombie row, fill its damage
// table by hand and call UpdateTarget directly, so no steering comes between the setup and the
// answer. Distances ignore height.
float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class NavigationSteering : public CrowdTest {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        std::vector<engine::NavMeshBuildSource> sources(1);
        sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
        // A scale of 4 makes the 10 x 10 plane 40 x 40. It is centred on x = 1000, while the
        // actors stand around the origin.
        sources[0].transform = engine::Matrix4x4::TRS({1000, 0, 0}, engine::Quaternion::identity, {4, 1, 4});
        // The mesh has to be there before the manager starts in navigation mode; a failure here
        // ends SetUp and the test body is skipped.
        ASSERT_GT(engine::NavMesh::AddNavMeshData(
                      engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), sources)),
                  0);
        hero = Hero({0, 0, 0});
        manager->Init(true);
        manager->AddAgent(hero);
    }
    void TearDown() override {
        // Navigation data is shared by the process, so it would otherwise reach the next test.
        engine::NavMesh::RemoveAllNavMeshData();
        CrowdTest::TearDown();
    }

    // Spawns from the shared row, then initialises the actor again with a private copy that change
    // has edited. The position is set last, after both initialisations.
    template <class Change>
    Agent* Variant(Vector3 at, Change change, int groupId = AgentUtils::GroupEnemyId) {
        // A copy, so that the edit does not leak into the sample tables and other actors of the
        // same row.
        auto info = std::make_shared<TroopInfo>(*agenttest::Troop(kZombie));
        change(*info);
        Agent* agent = Spawn(kZombie, EnemyGrade::Normal, groupId);
        agent->Init(info, groupId, -1, -1, nullptr, nullptr, {}, nullptr);
        agent->transform()->SetPosition(at);
        return agent;
    }

    Agent* hero = nullptr;
};

TEST_F(NavigationSteering, ChasersReachTheHeroWithoutOverlapping) {
    std::vector<Agent*> chasers;
    for (int i = 0; i < 8; ++i) {
        // 0.785 rad is about 45 degrees, so the eight chasers start evenly spread on a circle of
        // radius 12.
        const float angle = static_cast<float>(i) * 0.785f;
        chasers.push_back(Zombie({12 * std::cos(angle), 0, 12 * std::sin(angle)}));
        manager->AddAgent(chasers.back());
    }
    // Ten seconds on the scripted clock.
    StepFrames(60 * 10);
    for (Agent* chaser : chasers) {
        EXPECT_EQ(chaser->MoveAgent->MoveAgentType, MoveAgentType::NavMesh);
        EXPECT_LT(FlatDistance(chaser->FeetPosition(), hero->FeetPosition()), 5.0f) << "it came to the hero";
        for (Agent* other : chasers) {
            if (other == chaser) continue;
            EXPECT_GT(FlatDistance(chaser->FeetPosition(), other->FeetPosition()), 0.5f) << "two chasers on one spot";
        }
    }
}

TEST_F(NavigationSteering, TheChaseTargetIsTheStrongestAttackerTheNearestTheBaseCampOrTheHero) {
    Agent* weak = Zombie({5, 0, 0});
    Agent* strong = Zombie({-5, 0, 0});
    Agent* equal = Zombie({0, 0, 5});
    Agent* near = Variant({2, 0, 0}, [](TroopInfo&) {}, AgentUtils::GroupFriendId);
    Agent* far = Variant({9, 0, 0}, [](TroopInfo&) {}, AgentUtils::GroupFriendId);
    StepFrames(1);  // the batch manager files them

    struct Case {
        const char* label;
        FindTargetType findType;
        // Attacker and damage dealt; left empty, the chaser gets no damage table at all.
        std::vector<std::pair<Agent*, float>> damage;
        bool camp;
        // Null where the answer depends on the table's visiting order; the loop below then works
        // it out.
        Agent* expected;
    };
    const std::vector<Case> cases = {
        {"the most damage", FindTargetType::MaxDamage, {{weak, 3}, {strong, 9}}, false, strong},
        {"of equal damage the first counted", FindTargetType::MaxDamage, {{strong, 9}, {equal, 9}}, false, nullptr},
        {"no positive damage: the hero", FindTargetType::MaxDamage, {{weak, 0}}, false, hero},
        {"the nearest of the other side", FindTargetType::Nearest, {}, false, near},
        {"a base camp before the hero", FindTargetType::Player, {}, true, far},
        {"otherwise the hero", FindTargetType::Player, {}, false, hero},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The hero is not in this table. As placed, it is 6 units from the chaser and near is
        // about 6.3, yet near is the expected nearest target.
        world->currentAgentFriends = {{near->UniqueId, near}, {far->UniqueId, far}};
        world->currentTroopGroupDic.clear();
        // The camp is the farther friend, so choosing it cannot be mistaken for choosing the
        // nearest.
        if (c.camp) world->currentTroopGroupDic[static_cast<int>(TroopType::BaseCamp)] = {far};
        const FindTargetType findType = c.findType;
        Agent* chaser = Variant({0, 0, -6}, [findType](TroopInfo& info) { info.FindTargetType = findType; });
        if (!c.damage.empty()) {
            // The table is optional and must be created before entries are written. Its keys are
            // BatchUID values, unlike the friend table above, which uses UniqueId.
            chaser->DamageByAgentDict.emplace();
            for (const auto& [attacker, amount] : c.damage) (*chaser->DamageByAgentDict)[attacker->BatchUID] = amount;
        }
        manager->UpdateTarget(chaser, hero);
        Agent* expected = c.expected;
        if (!expected) {
            // Equal maxima: whichever the table visits first, never the other.
            for (const auto& [id, amount] : *chaser->DamageByAgentDict) {
                // Only the first visited entry counts: a later equal amount does not replace it.
                expected = id == strong->BatchUID ? strong : equal;
                break;
            }
        }
        EXPECT_EQ(chaser->FirstTarget(), static_cast<IDamageable*>(expected));
        EXPECT_EQ(chaser->Target(), expected->FeetPosition());
        // Removes this case's chaser before the next one is spawned on the same spot.
        chaser->ForceDestroy();
    }
}

TEST_F(NavigationSteering, AFlyerOffNavigationIsDestroyedAtItsTarget) {
    Agent* flyer = Variant({6, 0, 6}, [](TroopInfo& info) { info.TroopMoveType = TroopMoveType::Fly; });
    manager->AddAgent(flyer);
    // Six units away, so switching navigation off must not yet count as arrival.
    flyer->SetTarget({12, 0, 6}, 0);
    StepFrames(1);
    flyer->MoveAgent->SetNavigationEnabled(false);
    StepFrames(1);
    EXPECT_TRUE(flyer->IsAliving()) << "still far from its target";
    // Now the target is 0.2 units from its feet, close enough to end the flyer in the next frame.
    flyer->SetTarget(flyer->FeetPosition() + Vector3(0.2f, 0, 0), 0);
    StepFrames(1);
    EXPECT_FALSE(flyer->IsAliving());
}

TEST_F(NavigationSteering, ADeadStrongestAttackerIsForgottenForTheNext) {
    Agent* dead = Zombie({5, 0, 0});
    Agent* alive = Zombie({-5, 0, 0});
    StepFrames(1);
    Agent* chaser = Variant({0, 0, -6}, [](TroopInfo& info) { info.FindTargetType = FindTargetType::MaxDamage; });
    chaser->DamageByAgentDict.emplace();
    (*chaser->DamageByAgentDict)[dead->BatchUID] = 9;
    (*chaser->DamageByAgentDict)[alive->BatchUID] = 4;
    // Dies after its damage was recorded, so the table still ranks it first with 9 against 4.
    dead->SetAgentState(AgentState::Died);
    manager->UpdateTarget(chaser, hero);
    EXPECT_EQ(chaser->FirstTarget(), static_cast<IDamageable*>(alive));
    // Choosing a target also erases the dead attacker's entry.
    EXPECT_EQ(chaser->DamageByAgentDict->count(dead->BatchUID), 0u);
}

}  // namespace
}  // namespace crowdtest
