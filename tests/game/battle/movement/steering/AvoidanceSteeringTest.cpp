// Avoidance mode, frame by frame: chasers close in on the hero without overlapping, wanderers,
// target movers, flyers and elites follow their rules, and pushes fade.

#include "CrowdFixture.h"

#include <cmath>
#include <vector>

#include "game/battle/actor/MountController.h"
#include "game/battle/movement/MoveAgent.h"
#include "game/data/StaticDatas.h"

namespace crowdtest {
namespace {

// Measures steering frame by frame, with FlatDistance giving distances on the ground whatever the
// height. The fixture starts the manager in avoidance mode and queues a hero at the origin, which
// chasers head for. A test then sets a target, push, transform or agent position by hand, steps
// one or more frames of kFrame and reads what the manager made of it. The step after AddAgent
// takes an actor in, so state that this would overwrite is set after it.
float FlatDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

class AvoidanceSteering : public CrowdTest {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        manager->Init(false);
        hero = Hero({0, 0, 0});
        manager->AddAgent(hero);
    }

    // An actor of the zombie troop with its own record, changed by `change`.
    template <class Change>
    Agent* Variant(Vector3 at, Change change, EnemyGrade grade = EnemyGrade::Normal) {
        // Copied first, so the change stays with this one actor and does not reach others of the
        // same troop.
        auto info = std::make_shared<TroopInfo>(*agenttest::Troop(kZombie));
        change(*info);
        Agent* agent = Spawn(kZombie, grade);
        // The changed record must be in place before AddAgent, because the next step already
        // steers by its move type. spawnPos is set along with the transform, as wanderers measure
        // from it.
        agent->Init(info, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
        agent->transform()->SetPosition(at);
        agent->spawnPos = at;
        manager->AddAgent(agent);
        return agent;
    }

    Agent* hero = nullptr;
};

TEST_F(AvoidanceSteering, ChasersCloseInOnTheHeroWithoutOverlapping) {
    std::vector<Agent*> chasers;
    for (int i = 0; i < 24; ++i) {
        // 0.2618 radians is 15 degrees, so 24 chasers make a full ring of radius 12, neighbours
        // about 3.1 apart.
        const float angle = static_cast<float>(i) * 0.2618f;
        chasers.push_back(Zombie({12 * std::cos(angle), 0, 12 * std::sin(angle)}));
        manager->AddAgent(chasers.back());
    }
    // Chasers without speed would never meet, and the overlap check would prove nothing.
    ASSERT_GT(chasers[0]->Speed(), 0);
    float smallestGap = 1e9f;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        StepFrames(1);
        // Pairs are checked in each frame, since an overlap on the way would not show in the final
        // positions. The gap is the distance between centres less both radii, so a negative value
        // is an overlap, of which 0.1 is tolerated.
        for (std::size_t i = 0; i < chasers.size(); ++i) {
            for (std::size_t j = i + 1; j < chasers.size(); ++j) {
                smallestGap = std::min(smallestGap, FlatDistance(chasers[i]->FeetPosition(), chasers[j]->FeetPosition()) -
                                                        chasers[i]->BodyRadius - chasers[j]->BodyRadius);
            }
        }
    }
    EXPECT_GT(smallestGap, -0.1f) << "two chasers overlapped";
    float farthest = 0;
    for (Agent* chaser : chasers) {
        farthest = std::max(farthest, FlatDistance(chaser->FeetPosition(), hero->FeetPosition()));
        // The hero counts as an obstacle too: close is expected, inside it is not.
        EXPECT_GT(FlatDistance(chaser->FeetPosition(), hero->FeetPosition()), chaser->BodyRadius + hero->BodyRadius - 0.1f);
    }
    EXPECT_LT(farthest, 6.0f) << "they came close";
}

TEST_F(AvoidanceSteering, AWandererThatArrivesPicksAPointAtItsReachFromItsSpawn) {
    Agent* wanderer = Variant({4, 0, 4}, [](TroopInfo& info) { info.TroopMoveType = TroopMoveType::Random; });
    wanderer->AttackMaxRadius = 12;
    StepFrames(1);
    // Putting the target at its own feet makes the next step find it arrived and choose anew.
    wanderer->SetTarget(wanderer->FeetPosition(), 0);  // arrived
    StepFrames(1);
    // The new point lies on a circle of this radius round spawnPos, not round the place where the
    // wanderer stands, so repeated choices cannot carry it away from its spawn.
    const float reach = wanderer->SearchRadius() * 0.5f - wanderer->BodyRadius;
    EXPECT_NEAR(FlatDistance(wanderer->Target(), wanderer->spawnPos), reach, 1e-3f);
    EXPECT_FLOAT_EQ(wanderer->Target().y, wanderer->spawnPos.y);
}

TEST_F(AvoidanceSteering, ATargetMoverThatArrivesKeepsGoing) {
    Agent* runner = Variant({4, 0, 0}, [](TroopInfo& info) { info.TroopMoveType = TroopMoveType::Target; });
    StepFrames(1);
    runner->SetTarget(runner->FeetPosition(), 0);
    StepFrames(1);
    // The new target is 50 units from the feet. The tolerance leaves room for what the runner
    // covers in the step that chose it.
    EXPECT_NEAR(FlatDistance(runner->Target(), runner->FeetPosition()), 50, 0.5f);
    EXPECT_NE(std::find(manager->MovementAgents().begin(), manager->MovementAgents().end(), runner),
              manager->MovementAgents().end())
        << "the contact pass moves it";
}

TEST_F(AvoidanceSteering, AFlyerOffNavigationIsDestroyedAtItsTarget) {
    struct Case {
        const char* label;
        float offset;
        bool destroyed;
    };
    // The two offsets must stay on either side of the flyer's body radius, the distance at which
    // it counts as arrived.
    const Case cases[] = {{"within its body radius", 0.3f, true}, {"farther", 3.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Agent* flyer = Variant({6, 0, 6}, [](TroopInfo& info) { info.TroopMoveType = TroopMoveType::Fly; });
        flyer->SetTarget(flyer->FeetPosition() + Vector3(c.offset, 0, 0), 0);
        StepFrames(1);
        EXPECT_FALSE(flyer->MoveAgent->navigationEnabled()) << "a flyer is not switched to navigation";
        EXPECT_EQ(!flyer->IsAliving(), c.destroyed);
        if (!c.destroyed) {
            EXPECT_GT(flyer->MovementVelocity.x, 0) << "it flies at its target";
        }
        manager->RemoveAgent(flyer);  // as its spawner does when it is destroyed
        // Removal takes effect in this frame; without it the next flyer would start beside the
        // previous one's entry.
        StepFrames(1);
    }
}

TEST_F(AvoidanceSteering, AFarEliteLandsTenAheadOfTheHero) {
    // Facing +x puts "ten ahead" at (10, 0, 0). The elite starts on the opposite side, so normal
    // walking could not bring it there in two frames.
    hero->transform()->SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
    const float far = StaticDatas::EnemyTransferDistance + 5;
    Agent* elite = Variant({-far, 0, 0}, [](TroopInfo&) {}, EnemyGrade::Elite);
    // Just as far away but of normal grade, it may walk at most one unit nearer.
    Agent* normal = Variant({0, 0, -far}, [](TroopInfo&) {});
    StepFrames(2);
    EXPECT_NEAR(elite->transform()->position().x, 10, 0.5f);
    EXPECT_NEAR(elite->transform()->position().z, 0, 0.5f);
    EXPECT_LT(normal->transform()->position().z, -far + 1) << "only elites are moved";
}

TEST_F(AvoidanceSteering, AnEnemyMovesTowardsItsAgentAtFifteenPerSecondAtMost) {
    Agent* zombie = Zombie({5, 0, 0});
    manager->AddAgent(zombie);
    StepFrames(2);
    // Moves the agent and not the transform, opening a gap of 10, far more than one frame may
    // close, so the speed limit alone decides the distance covered.
    zombie->MoveAgent->ORCAAgent.SetPosition({5, 0, 10});
    const Vector3 before = zombie->transform()->position();
    StepFrames(1);
    EXPECT_NEAR(FlatDistance(zombie->transform()->position(), before), 15 * kFrame, 1e-3f);
}

TEST_F(AvoidanceSteering, AChaserOffItsOwnTransformSteersFromItsFeet) {
    // The transform stands east of the hero, the feet north of it: the chase runs south.
    struct Case {
        const char* label;
        bool mounted;
    };
    for (const Case c : {Case{"mounted", true}, Case{"pinned", false}}) {
        SCOPED_TRACE(c.label);
        Agent* zombie = Zombie({10, 0, 0});
        manager->AddAgent(zombie);
        if (c.mounted) {
            engine::GameObject* ride = engine::GameObject::Create("Ride");
            ride->transform()->SetPosition({0, 0, 10});
            zombie->SetMountController(ride->AddComponent<MountController>());
        } else {
            zombie->HopelessPos = {0, 0, 10};
            zombie->SetHopelessMode(true);
        }
        StepFrames(1);
        const Vector3 preferred = zombie->MoveAgent->ORCAAgent.prefVelocity();
        // From the feet at (0, 0, 10) the way to the hero is (0, 0, -1); steering from the
        // transform at (10, 0, 0) would give (-1, 0, 0) instead.
        EXPECT_LT(preferred.z, 0);
        EXPECT_NEAR(preferred.x, 0, 1e-4f);
        manager->RemoveAgent(zombie);
        zombie->ForceDestroy();
        StepFrames(1);
    }
}

TEST_F(AvoidanceSteering, AFriendFollowsItsAgentSmoothly) {
    Agent* friendly = Spawn(kZombie, EnemyGrade::Normal, AgentUtils::GroupFriendId);
    friendly->transform()->SetPosition({3, 0, 0});
    manager->AddAgent(friendly);
    StepFrames(2);
    ASSERT_TRUE(friendly->IsFriend());
    EXPECT_FLOAT_EQ(friendly->MoveAgent->ORCAAgent.maxSpeed(), hero->Speed()) << "it keeps up with the hero";
    const Vector3 before = friendly->transform()->position();
    friendly->MoveAgent->ORCAAgent.SetPosition(before + Vector3(0, 0, 4));
    StepFrames(1);
    // A friend closes a share of 15 * kFrame of the gap, unlike an enemy with its fixed limit: at
    // 60 frames a second that would be a quarter of 4, so 1 unit.
    EXPECT_NEAR(friendly->transform()->position().z - before.z, 4 * 15 * kFrame, 0.05f);
}

TEST_F(AvoidanceSteering, PushesFadeAndSmallOnesAreCleared) {
    Agent* zombie = Zombie({5, 0, 0});
    manager->AddAgent(zombie);
    StepFrames(1);
    struct Case {
        const char* label;
        Vector3 push;
        float duration;
        bool cleared;
    };
    // The threshold lies between 0.3 and 6. A strong push outlasts its time, since it fades
    // instead of ending with it; the third case adds that the remaining time falls by one frame's
    // length.
    const Case cases[] = {
        {"below the threshold", {0.3f, 0, 0}, 0, true},
        {"strong, its time run out", {6, 0, 0}, 0, false},
        {"strong, its time still running", {6, 0, 0}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Both fields are set afresh, so nothing is inherited from the previous case's fading.
        zombie->PushForce = c.push;
        zombie->PushForceDuration = c.duration;
        StepFrames(1);
        EXPECT_EQ(zombie->PushForce == Vector3::zero, c.cleared);
        if (!c.cleared && c.duration > 0) {
            EXPECT_FLOAT_EQ(zombie->PushForceDuration, c.duration - kFrame);
        }
    }
}

// A battle of chasers and wanderers from the same seed ends the same, stepped inline or on workers.
TEST_F(AvoidanceSteering, TheSameSeedGivesTheSameBattleOnWorkersAsInline) {
    std::vector<Agent*> actors;
    for (int i = 0; i < 40; ++i) {
        // Eight columns two apart by five rows: actor 0 stands at (-8, 6) and actor 39 at (6, 14),
        // clear of the hero. Odd ones chase, even ones wander.
        const Vector3 at{static_cast<float>(i % 8) * 2 - 8, 0, static_cast<float>(i / 8) * 2 + 6};
        actors.push_back(i % 2 ? Zombie(at)
                               : Variant(at, [](TroopInfo& info) { info.TroopMoveType = TroopMoveType::Random; }));
        actors.back()->AttackMaxRadius = 10;
        manager->AddAgent(actors.back());
    }
    // Takes the crowd in before the starts are recorded, so the runs share the same slots and
    // differ just in how the jobs run.
    StepFrames(1);
    std::vector<Vector3> starts;
    for (Agent* actor : actors) starts.push_back(actor->transform()->position());
    auto run = [&](bool inlineJobs) {
        engine::JobSystem::SetInlineMode(inlineJobs);
        // The same seed and a target at the actor's own feet make the wanderers arrive at once and
        // draw the same new points in each run.
        engine::Random::InitState(11);
        for (std::size_t i = 0; i < actors.size(); ++i) {
            actors[i]->SetPosition(starts[i]);
            actors[i]->SetTarget(starts[i], 0);
        }
        StepFrames(120);
        std::vector<Vector3> ends;
        for (Agent* actor : actors) ends.push_back(actor->transform()->position());
        // Put back before returning, or later tests would run on workers.
        engine::JobSystem::SetInlineMode(true);
        return ends;
    };
    const std::vector<Vector3> first = run(true);
    const std::vector<Vector3> again = run(true);
    const std::vector<Vector3> onWorkers = run(false);
    for (std::size_t i = 0; i < first.size(); ++i) {
        // The second inline run shows that the reset is complete; otherwise a difference on
        // workers could come from state left by the run before. Comparison is exact, so results
        // must not depend on the order in which jobs finish.
        EXPECT_EQ(first[i], again[i]) << i;
        EXPECT_EQ(first[i].x, onWorkers[i].x) << i;
        EXPECT_EQ(first[i].z, onWorkers[i].z) << i;
    }
}

TEST_F(AvoidanceSteering, ASuspendedBattleTakesActorsInButMovesNothing) {
    Agent* zombie = Zombie({5, 0, 0});
    world->IsSuspended = true;
    manager->AddAgent(zombie);
    StepFrames(10);
    EXPECT_GE(zombie->ArrayIndex, 0);
    // Exact equality after ten frames: while suspended, not even a rounding step may reach the
    // transform. The hero stands at x = 0, so once resumed the chase lowers x.
    EXPECT_EQ(zombie->transform()->position(), Vector3(5, 0, 0));
    world->IsSuspended = false;
    StepFrames(10);
    EXPECT_LT(zombie->transform()->position().x, 5);
}

}  // namespace
}  // namespace crowdtest
