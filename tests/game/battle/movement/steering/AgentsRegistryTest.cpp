// The actor registry's spot search and delayed actions, and the movement handle without its agent,
// over a hidden navigation mesh: a 20 x 20 quad at the hidden translation.

#include "CrowdFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/render/Mesh.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"
#include "game/battle/movement/navigation/HiddenNavMeshAgent.h"

namespace crowdtest {
namespace {

// Exercises the static Agents registry and the MoveAgent handle over a real navigation mesh that
// lies 1000 units along x from the actors. Actors are listed while their object is active and
// leave the list when it is switched off or destroyed; the spot search asks that list who stands
// where and the mesh which candidates can be walked on. SetUp bakes and adds the mesh before a
// test makes its actors, and TearDown removes it. Since the registry is shared, cases that loop
// destroy their actors before the next round.
class Registry : public CrowdTest {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        std::vector<engine::NavMeshBuildSource> sources(1);
        sources[0].mesh = engine::BuiltinMeshes::Get(engine::PrimitiveType::Plane);
        // The scale of 2 makes the plane reach from 990 to 1010 in x and from -10 to 10 in z,
        // which is -10 to 10 on both axes where the actors stand.
        sources[0].transform = engine::Matrix4x4::TRS({1000, 0, 0}, engine::Quaternion::identity, {2, 1, 2});
        // A failed assertion in SetUp keeps gtest from running the test's body, which would
        // otherwise search without a mesh; TearDown still runs.
        ASSERT_GT(engine::NavMesh::AddNavMeshData(
                      engine::NavMeshBuilder::BuildNavMeshData(engine::NavMesh::GetSettingsByID(0), sources)),
                  0);
    }
    void TearDown() override {
        // Mesh data is global, so whatever stayed here would be found by later tests.
        engine::NavMesh::RemoveAllNavMeshData();
        CrowdTest::TearDown();
    }

    // A registered actor whose body is a point.
    Agent* Blocker(Vector3 at) {
        Agent* agent = Zombie(at);
        // With no radius of its own the body blocks a spot by distance alone. The tests search
        // with radius 1 and candidates lie 1 apart, so a neighbour exactly at the radius must not
        // count as overlapping.
        agent->BodyRadius = 0;
        return agent;
    }
};

TEST_F(Registry, TheSpotSearchTriesSixteenCandidatesInItsOrder) {
    // Candidates at radius 1 around the start, (dx, dz) from (-2, -2) to (1, 1), dz inner.
    std::vector<Vector3> candidates;
    for (int dx = -2; dx < 2; ++dx) {
        for (int dz = -2; dz < 2; ++dz) candidates.emplace_back(static_cast<float>(dx), 0, static_cast<float>(dz));
    }
    const Vector3 start{0, 0, 0};
    struct Case {
        int blocked;  // the first candidates taken by actors
    };
    // The count is also the index of the expected spot: 1 gives (-2, -1), 4 moves on to the next
    // dx with (-1, -2), 15 leaves just (1, 1), and 16 leaves none, so the start comes back
    // although it is taken.
    const Case cases[] = {{0}, {1}, {4}, {15}, {16}};
    for (const Case& c : cases) {
        SCOPED_TRACE("blocked " + std::to_string(c.blocked));
        // The start needs a blocker of its own, since a free start is returned without a search.
        std::vector<Agent*> made{Blocker(start)};
        for (int i = 0; i < c.blocked; ++i) made.push_back(Blocker(candidates[static_cast<std::size_t>(i)]));
        const Vector3 found = Agents::FindNonOverlappingPosition(start, 1, 100);
        const Vector3 expected = c.blocked < 16 ? candidates[static_cast<std::size_t>(c.blocked)] : start;
        EXPECT_NEAR(found.x, expected.x, 1e-3f);
        EXPECT_NEAR(found.z, expected.z, 1e-3f);
        // Blockers that stayed listed would take candidates in the next case.
        for (Agent* agent : made) agent->ForceDestroy();
    }
}

TEST_F(Registry, TheSpotSearchSkipsCandidatesOffTheMeshAndKeepsAFreeStart) {
    EXPECT_EQ(Agents::FindNonOverlappingPosition({3, 0, 3}, 1, 0), Vector3(3, 0, 3)) << "nobody there";
    EXPECT_FALSE(Agents::IsOverlapping({3, 0, 3}, 1));
    // At the mesh's corner only candidates inside it qualify: (-2, -2) is off, so is every dx < 0.
    Agent* blocker = Blocker({9.5f, 0, 9.5f});
    // 9.5 - 2 = 7.5 on both axes, which lies on the mesh, so the first candidate tried is the
    // answer; with dx = 1 it would be 10.5, past the mesh.
    const Vector3 found = Agents::FindNonOverlappingPosition({9.5f, 0, 9.5f}, 1, 0);
    EXPECT_TRUE(Agents::IsOverlapping({9.5f, 0, 9.5f}, 1));
    EXPECT_NEAR(found.x, 7.5f, 1e-3f) << "the first candidate on the mesh: (-2, -2)";
    EXPECT_NEAR(found.z, 7.5f, 1e-3f);
    blocker->ForceDestroy();
    Agent* far = Blocker({30, 0, 30});
    // Candidates reach from 28 to 31, far past the mesh's end at 10, so the search falls back to
    // the occupied start.
    EXPECT_EQ(Agents::FindNonOverlappingPosition({30, 0, 30}, 1, 0), Vector3(30, 0, 30)) << "no candidate on a mesh";
    far->ForceDestroy();
}

TEST_F(Registry, DelayedActionsRunWhenDueLatestScheduledFirst) {
    Agent* owner = Zombie({0, 0, 0});
    Agent* gone = Zombie({2, 0, 0});
    std::vector<std::string> ran;
    // Delays are multiples of 0.25, which floats hold exactly, so the time left reaches zero
    // without rounding: 0.5 - 0.25 - 0.25 = 0.
    Agents::Schedule(owner, [&] { ran.push_back("first, due at 0.5"); }, 0.5f);
    Agents::Schedule(owner, [&] { ran.push_back("second, due at 0.5"); }, 0.5f);
    Agents::Schedule(owner, [&] { ran.push_back("later"); }, 0.75f);
    Agents::Schedule(gone, [&] { ran.push_back("of an actor that is gone"); }, 0.25f);
    Agents::Schedule(owner, [&] {
        ran.push_back("scheduling");
        Agents::Schedule(owner, [&] { ran.push_back("scheduled by an action"); }, 0);
    }, 0.25f);
    // Its action falls due in the same update as "scheduling", which does run, so it can be
    // missing from the result just because its owner is gone.
    engine::Object::DestroyImmediate(gone->gameObject());

    Agents::DoUpdate(0.25f);
    // The action added with delay 0 during this update is not run by it; it waits for the next
    // one.
    EXPECT_EQ(ran, std::vector<std::string>({"scheduling"})) << "the action of a destroyed actor is dropped";
    Agents::DoUpdate(0.25f);
    // The newest entry comes first here, ahead of the two made before the updates began, which run
    // in reverse order of scheduling.
    EXPECT_EQ(ran, std::vector<std::string>({"scheduling", "scheduled by an action", "second, due at 0.5",
                                             "first, due at 0.5"}))
        << "exactly zero left runs; due together, the later scheduled runs first";
    Agents::DoUpdate(0.25f);
    EXPECT_EQ(ran.back(), "later");
    // The dropped action must not linger in the count either.
    EXPECT_EQ(Agents::PendingEventCount(), 0);
}

TEST_F(Registry, AnIndexOutsideTheRegistryIsAnErrorAndNoActor) {
    Zombie({0, 0, 0});
    EXPECT_NE(Agents::Get(0), nullptr);
    // The nearest wrong index on either side. Together they log the two errors counted below, so
    // the valid Get(0) above must have logged none.
    for (int index : {-1, Agents::Count()}) {
        EXPECT_EQ(Agents::Get(index), nullptr) << index;
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "is outside the registry"), 2);
}

TEST_F(Registry, LeavingAndReturningActorsKeepTheOrderOfRegistration) {
    auto listed = [] {
        std::vector<Agent*> out;
        for (const engine::Ref<Agent>& ref : Agents::All()) out.push_back(ref.Get());
        return out;
    };
    std::vector<Agent*> made;
    for (int i = 0; i < 8; ++i) made.push_back(Zombie({static_cast<float>(i) * 3, 0, 0}));
    // Taken from the registry itself, so the test need not assume that its eight actors are the
    // only ones listed.
    std::vector<Agent*> expected = listed();
    auto leave = [&](Agent* agent) {
        agent->gameObject()->SetActive(false);
        // Erasing closes the gap without reordering the rest, and a returning actor goes to the
        // back: that is the order the registry must keep.
        std::erase(expected, agent);
    };
    auto come = [&](Agent* agent) {
        agent->gameObject()->SetActive(true);
        expected.push_back(agent);
    };
    // Compares the ways of reading the registry, by iteration, by index and by object, so that an
    // index left stale by a removal shows. A switched-off actor must not be found through its
    // object.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(listed(), expected);
        ASSERT_EQ(Agents::Count(), static_cast<int>(expected.size()));
        for (int i = 0; i < Agents::Count(); ++i) EXPECT_EQ(Agents::Get(i), expected[static_cast<std::size_t>(i)]) << i;
        for (Agent* agent : made) {
            const bool in = std::find(expected.begin(), expected.end(), agent) != expected.end();
            EXPECT_EQ(Agents::Get(agent->gameObject()), in ? agent : nullptr);
        }
    };
    leave(made[1]);
    leave(made[4]);
    leave(made[5]);
    check("three left from the middle");
    come(made[4]);
    check("one back, at the end");
    // Most leave, then return in reverse, so that the list closes its gaps while actors come.
    for (int i : {0, 2, 3, 6, 7, 4}) leave(made[static_cast<std::size_t>(i)]);
    for (int i : {7, 6, 5, 4, 3, 2, 1, 0}) come(made[static_cast<std::size_t>(i)]);
    check("all back in reverse");
    EXPECT_FALSE(Agents::IsOverlapping({100, 0, 100}, 1));
    // The actor made with i = 3 stands at x = 9, so the spot query must still find it after the
    // reordering.
    EXPECT_TRUE(Agents::IsOverlapping({9, 0, 0}, 0.5f));
}

TEST_F(Registry, ACopyOfAListedActorIsListedApartFromIt) {
    Agent* zombie = Zombie({0, 0, 0});
    const int before = Agents::Count();
    Agent* copy = engine::Object::Instantiate(zombie->gameObject())->GetComponent<Agent>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Agents::Count(), before + 1);
    EXPECT_EQ(Agents::Get(copy->gameObject()), copy);
    // Switching the copy off must remove the copy's entry. If it had kept the original's place in
    // the list, the original at before - 1 would vanish instead.
    copy->gameObject()->SetActive(false);
    ASSERT_EQ(Agents::Count(), before);
    EXPECT_EQ(Agents::Get(before - 1), zombie) << "the original keeps its entry";
    EXPECT_EQ(Agents::Get(zombie->gameObject()), zombie);
    copy->gameObject()->SetActive(true);
    EXPECT_EQ(Agents::Get(before), copy);
}

TEST_F(Registry, ObjectsThatGoWhileSwitchedOffLeaveNoActorBehind) {
    // More switched-off bodies than the registry keeps entries for, destroyed while off: their
    // entries are dropped in one sweep, which must spare the live and the pooled ones.
    Agent* live = Zombie({0, 0, 0});
    Agent* pooled = Zombie({2, 0, 0});
    pooled->gameObject()->SetActive(false);
    std::vector<engine::GameObject*> gone;
    for (int i = 0; i < 4200; ++i) {
        engine::GameObject* object = engine::GameObject::Create("Body");
        object->AddComponent<Agent>();
        object->SetActive(false);
        gone.push_back(object);
    }
    // Destroyed after the whole batch is made, so that 4200 entries of switched-off bodies exist
    // at the same time.
    for (engine::GameObject* object : gone) engine::Object::DestroyImmediate(object);
    EXPECT_EQ(Agents::Get(live->gameObject()), live);
    // Switched off reads as null, yet the pooled actor must still be able to return, and does so
    // at the end of the list.
    EXPECT_EQ(Agents::Get(pooled->gameObject()), nullptr);
    pooled->gameObject()->SetActive(true);
    EXPECT_EQ(Agents::Get(pooled->gameObject()), pooled);
    EXPECT_EQ(Agents::All().back().Get(), pooled);
}

TEST_F(Registry, AHandleWithoutItsAgentReadsNothingAndIgnoresWrites) {
    struct Case {
        const char* label;
        MoveAgentType type;
    };
    const Case cases[] = {{"avoidance, no agent yet", MoveAgentType::ORCA},
                          {"navigation, no component", MoveAgentType::NavMesh},
                          {"none", MoveAgentType::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MoveAgent handle;
        handle.MoveAgentType = c.type;
        // The writes go to a handle that has a type but no agent behind it. The reads after them
        // must give zero and false, which shows that the handle stores none of these values
        // itself.
        handle.SetPos({1, 2, 3});
        handle.SetPrefVelocity({1, 0, 0});
        handle.SetNavigationEnabled(true);
        handle.SetCollisionEnabled(true);
        handle.SetDestination({1, 0, 1}, 1);
        EXPECT_EQ(handle.pos(), Vector3::zero);
        EXPECT_EQ(handle.prefVelocity(), Vector3::zero);
        EXPECT_FALSE(handle.navigationEnabled());
        EXPECT_FALSE(handle.collisionEnabled());
    }
}

TEST_F(Registry, ADestinationIsTakenToTheMeshWithinHalfAUnitAtLeast) {
    // Where the mesh ends along +x at z = 0.
    engine::NavMeshHit edgeHit;
    // Measured instead of assumed to be 10, so the cases hold wherever the builder ends the
    // walkable area. From x = 20 a reach of 15 covers everything down to x = 5.
    ASSERT_TRUE(CustomNavMesh::SamplePosition({20, 0, 0}, edgeHit, 15, engine::NavMesh::AllAreas));
    const float edge = edgeHit.position.x;
    struct Case {
        const char* label;
        float beyond;
        float radius;
        float destination;
    };
    // The reach is the larger of 0.5 and the radius given: 0.4 is within 0.5, 0.8 is not, and 0.8
    // is within 1. A target out of reach is passed on unchanged.
    const Case cases[] = {
        {"0.4 beyond the edge, radius 0.1: searched within 0.5", 0.4f, 0.1f, edge},
        {"0.8 beyond, radius 0.1: the target itself", 0.8f, 0.1f, edge + 0.8f},
        {"0.8 beyond, radius 1: found", 0.8f, 1, edge},
    };
    manager->Init(true);
    Agent* walker = Zombie({0, 0, 0});
    walker->speedFactor = 0;  // not steered by the manager, which would set its own destinations
    manager->AddAgent(walker);
    StepFrames(2);
    ASSERT_EQ(walker->MoveAgent->MoveAgentType, MoveAgentType::NavMesh);
    CustomNavMeshAgent* nav = walker->MoveAgent->NavAgent.Get();
    ASSERT_NE(nav->HiddenAgent(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        walker->MoveAgent->SetDestination({edge + c.beyond, 0, 0}, c.radius);
        const auto& asked = nav->HiddenAgent()->destination;  // where its twin was sent, hidden side
        ASSERT_TRUE(asked.has_value());
        // Taking off 1000 brings the hidden destination back to where the actors stand.
        EXPECT_NEAR(asked->x - 1000, c.destination, 0.05f);
    }
}

}  // namespace
}  // namespace crowdtest
