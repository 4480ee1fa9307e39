// The crowd movement manager's table and queues: actors come in and go with one frame of delay, in
// both modes; death takes the movement agent out at once and destruction the table entry a frame later.

#include "CrowdFixture.h"

#include "game/battle/movement/MoveAgent.h"
#include "game/battle/movement/navigation/CustomNavMeshAgent.h"

namespace crowdtest {
namespace {

// Checks when an actor enters and leaves the manager's table, seen through ArrayIndex, GetAgent
// and AgentCount. AddAgent queues its work, and so does RemoveAgent for an actor that holds a
// slot; StepFrames carries both out, while RemoveMoveAgent acts on the movement agent at once. The
// parameterised cases run once with navigation mesh agents and once with avoidance agents kept in
// Crowd(), and branch on NavMode() where the two differ. SetUp starts the manager before a test
// adds its actors; the plain CrowdTest cases at the end get one that is not started.
class ManagerQueues : public CrowdTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        CrowdTest::SetUp();
        manager->Init(GetParam());
    }
    bool NavMode() const { return GetParam(); }
};

TEST_P(ManagerQueues, AnActorComesInAtTheNextFrameWithItsAgent) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    manager->AddAgent(zombie);  // twice in one frame: still one slot
    // An ArrayIndex of -1 stands for "no slot": neither call may touch the table before the frame.
    EXPECT_EQ(zombie->ArrayIndex, -1);
    EXPECT_EQ(manager->AgentCount(), 0);

    StepFrames(1);
    ASSERT_EQ(manager->AgentCount(), 1);
    EXPECT_GE(zombie->ArrayIndex, 0);
    EXPECT_EQ(manager->GetAgent(zombie->ArrayIndex), zombie);
    if (NavMode()) {
        EXPECT_EQ(zombie->MoveAgent->MoveAgentType, MoveAgentType::NavMesh);
        EXPECT_TRUE(zombie->MoveAgent->NavAgent);
        EXPECT_TRUE(zombie->IsIgnoreKnockback);
    } else {
        EXPECT_EQ(zombie->MoveAgent->MoveAgentType, MoveAgentType::ORCA);
        ASSERT_TRUE(zombie->MoveAgent->ORCAAgent);
        EXPECT_EQ(manager->Crowd()->agentCount(), 1);
        EXPECT_FLOAT_EQ(zombie->MoveAgent->ORCAAgent.radius(), zombie->BodyRadius);
    }
    EXPECT_TRUE(zombie->MoveAgent->navigationEnabled()) << "a walker is switched to navigation when taken in";
}

TEST_P(ManagerQueues, AnActorAddedAndRemovedInOneFrameIsNeverTakenIn) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    // False means there was no slot to free; the call merely drops the actor from the add queue.
    // Two frames follow, so that an add left behind would show.
    EXPECT_FALSE(manager->RemoveAgent(zombie));
    StepFrames(2);
    EXPECT_EQ(manager->AgentCount(), 0);
    EXPECT_EQ(zombie->ArrayIndex, -1);
}

TEST_P(ManagerQueues, DeathLeavesTheSimulationAtOnceAndDestructionTheTableAFrameLater) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    StepFrames(1);
    const int index = zombie->ArrayIndex;

    manager->RemoveMoveAgent(zombie->MoveAgent.get());
    if (NavMode()) {
        // Here the component stays on the actor, switched off and barred from recovering by
        // itself; an avoidance agent instead leaves the crowd and its handle is emptied. No frame
        // has run since the call.
        EXPECT_FALSE(zombie->MoveAgent->NavAgent->enabled());
        EXPECT_FALSE(zombie->MoveAgent->NavAgent->IsAutoRecover());
    } else {
        EXPECT_FALSE(zombie->MoveAgent->ORCAAgent);
        EXPECT_EQ(manager->Crowd()->agentCount(), 0);
    }
    StepFrames(1);
    EXPECT_EQ(manager->GetAgent(index), zombie) << "dead but not yet destroyed";

    EXPECT_TRUE(manager->RemoveAgent(zombie));
    EXPECT_EQ(manager->GetAgent(index), zombie) << "removal waits for the next frame";
    StepFrames(1);
    EXPECT_EQ(manager->GetAgent(index), nullptr);
    EXPECT_EQ(manager->AgentCount(), 0);
}

TEST_P(ManagerQueues, AReleasedManagerRefusesRemovalsAndASecondReleaseDoesNothing) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    StepFrames(1);
    manager->Release();
    EXPECT_TRUE(manager->destroyed);
    EXPECT_EQ(manager->Crowd(), nullptr);
    // The handle outlives the crowd it points into, so Release has to empty it; the calls below
    // then find nothing to work on.
    EXPECT_FALSE(zombie->MoveAgent->ORCAAgent) << "no handle keeps an agent of a released simulation";
    manager->Release();
    EXPECT_FALSE(manager->RemoveAgent(zombie));
    manager->RemoveMoveAgent(zombie->MoveAgent.get());
    EXPECT_EQ(manager->GetAgent(0), nullptr);
}

TEST_P(ManagerQueues, ARevivedActorKeepsItsSlot) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    StepFrames(1);
    const int index = zombie->ArrayIndex;
    manager->RemoveMoveAgent(zombie->MoveAgent.get());
    // The actor still holds its slot, having lost just its movement agent. Adding it again must
    // supply a new agent without a second entry, and a crowd count of 1 shows that no old agent
    // was left beside it.
    manager->AddAgent(zombie);
    StepFrames(1);
    EXPECT_EQ(zombie->ArrayIndex, index);
    EXPECT_EQ(manager->AgentCount(), 1);
    if (!NavMode()) {
        EXPECT_EQ(manager->Crowd()->agentCount(), 1);
    }
}

TEST_P(ManagerQueues, ACopyOfAQueuedActorIsQueuedApartFromIt) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    // Copied while the original waits in the queue, so queue state that travels with the actor's
    // fields would make the copy pass for queued.
    Agent* copy = engine::Object::Instantiate(zombie->gameObject())->GetComponent<Agent>();
    ASSERT_NE(copy, nullptr);
    manager->AddAgent(copy);
    EXPECT_EQ(manager->PendingAddCount(), 2) << "the copy is not the queued actor";
    // Neither actor has a slot yet, so both removals return false and take just their own entry, 2
    // to 1 to 0.
    EXPECT_FALSE(manager->RemoveAgent(copy));
    EXPECT_EQ(manager->PendingAddCount(), 1) << "the original stays queued";
    EXPECT_FALSE(manager->RemoveAgent(zombie));
    EXPECT_EQ(manager->PendingAddCount(), 0);
    manager->AddAgent(zombie);
    StepFrames(1);
    EXPECT_EQ(manager->AgentCount(), 1);
    EXPECT_GE(zombie->ArrayIndex, 0);
    EXPECT_EQ(copy->ArrayIndex, -1);
}

// The generator's words become part of the test names, where gtest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BothModes, ManagerQueues, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NavMesh" : "Avoidance"; });

TEST_F(CrowdTest, TheLiveManagerIsTheInstance) {
    EXPECT_EQ(AgentManager::Instance(), manager);
}

TEST_F(CrowdTest, ActorsQueuedBeforeTheStartWaitForIt) {
    Agent* zombie = Zombie({3, 0, 0});
    manager->AddAgent(zombie);
    // Frames before Init must neither take the actor in nor lose it: the first frame after Init
    // finds it still queued.
    StepFrames(2);
    EXPECT_EQ(zombie->ArrayIndex, -1);
    manager->Init(false);
    StepFrames(1);
    EXPECT_GE(zombie->ArrayIndex, 0);
    EXPECT_TRUE(zombie->MoveAgent->ORCAAgent);
}

}  // namespace
}  // namespace crowdtest
