/*
 * Registers small battle objects, runs whole frames and compares the journal of their calls, where
 * "s1.U" is OnUpdate and "s1.L" is OnLateUpdate of the object tagged s1. An object gets its id and
 * batch index at once on registering, but entering and leaving the batches waits in a queue
 * applied ahead of each pass. Disabling an object takes it out and enabling it registers it anew.
 * Take hands over the journal and empties it, so a bare Take drops the calls made so far.
 */
#include "game/core/BatchBehaviourManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>

#include "BatchProbes.h"
#include "game/battle/flow/GameWorld.h"

namespace batchtest {
namespace {

using Strings = std::vector<std::string>;

// A battle object that registers once and never leaves, to show what happens to destroyed ones.
class Wreck : public Probe<Wreck> {
protected:
    void OnDisable() override {}
};

class Thrower : public Probe<Thrower> {
public:
    void OnUpdate() override { throw std::runtime_error("thrower failed"); }
};

using BatchManager = BatchTest;

TEST_F(BatchManager, IdsStartAtOneAndKeepGrowingAcrossReset) {
    Soldier* first = Make<Soldier>("a");
    // Under ctest every case is a process of its own, so this is the process's first registration.
    if (RegistrationsSoFar() == 1) {
        EXPECT_EQ(first->BatchUID, 1);
    }
    EXPECT_GE(first->BatchUID, 1);
    Soldier* second = Make<Soldier>("b");
    EXPECT_EQ(second->BatchUID, first->BatchUID + 1);
    manager->Reset();
    Crate* afterReset = Make<Crate>("c");
    // Reset forgets the batches but not the id counter, so an id from before it cannot match a
    // later object.
    EXPECT_EQ(afterReset->BatchUID, second->BatchUID + 1);
    EXPECT_EQ(BatchBehaviourManager::Instance(), manager);
}

TEST_F(BatchManager, BatchIndicesFollowFirstRegistrationSinceReset) {
    Soldier* soldier = Make<Soldier>("s1");
    Crate* crate = Make<Crate>("c1");
    Soldier* another = Make<Soldier>("s2");
    // The index belongs to the class: both soldiers share 0, and the crate that came between them
    // got 1.
    EXPECT_EQ(soldier->BatchIndex, 0);
    EXPECT_EQ(crate->BatchIndex, 1);
    EXPECT_EQ(another->BatchIndex, 0);

    manager->Reset();
    Banner* banner = Make<Banner>("b1");
    Crate* crate2 = Make<Crate>("c2");
    Soldier* soldier2 = Make<Soldier>("s3");
    EXPECT_EQ(banner->BatchIndex, 0);
    EXPECT_EQ(crate2->BatchIndex, 1);
    EXPECT_EQ(soldier2->BatchIndex, 2);
    EXPECT_EQ(manager->batchCount(), 3);
}

TEST_F(BatchManager, RoomAskedAheadChangesNeitherIndicesNorOrderNorWhoIsCalled) {
    // Asked for in the reverse of the order the classes then register, one of them twice.
    manager->Reserve<Crate>(4);
    manager->Reserve<Soldier>(8);
    manager->Reserve<Crate>(4);
    Soldier* soldier = Make<Soldier>("s1");
    Crate* crate = Make<Crate>("c1");
    Make<Soldier>("s2");
    EXPECT_EQ(soldier->BatchIndex, 0);
    EXPECT_EQ(crate->BatchIndex, 1);
    Frame();
    EXPECT_EQ(Take(), (Strings{"s1.U", "s2.U", "c1.U", "s1.L", "s2.L", "c1.L"}));
    // Asked again for a class with a table, then forgotten with the batches.
    manager->Reserve<Crate>(16);
    manager->Reset();
    manager->Reserve<Soldier>(2);
    Banner* banner = Make<Banner>("b1");
    Soldier* soldier2 = Make<Soldier>("s3");
    EXPECT_EQ(banner->BatchIndex, 0);
    EXPECT_EQ(soldier2->BatchIndex, 1);
    // Only classes that registered count; the room asked for Crate before the reset adds no batch.
    EXPECT_EQ(manager->batchCount(), 2);
}

TEST_F(BatchManager, PassesWalkBatchesInIndexOrderThenRegistrationOrder) {
    Make<Soldier>("s1");
    Make<Crate>("c1");
    Make<Soldier>("s2");
    Frame();
    EXPECT_EQ(Take(), (Strings{"s1.U", "s2.U", "c1.U", "s1.L", "s2.L", "c1.L"}));
}

// Filed under a class that keeps the base's empty calls; a subclass filed under it has its own.
class Plain : public BatchBehaviour {
public:
    // Must be set before the first frame, since Loud writes through it without a check.
    std::vector<std::string>* journal = nullptr;
    std::string tag;

protected:
    // Names Plain and not the object's own class, so a Loud that inherits this is filed in Plain's
    // batch.
    void OnEnable() override { Register<Plain>(); }
    void OnDisable() override { UnRegister<Plain>(); }
};

class Loud : public Plain {
public:
    void OnUpdate() override { journal->push_back(tag + ".U"); }
    void OnLateUpdate() override { journal->push_back(tag + ".L"); }
};

TEST_F(BatchManager, ASubclassFiledUnderAQuietClassStillGetsItsCalls) {
    Make<Plain>("p");
    Make<Loud>("loud");
    Make<Soldier>("s");
    Frame();
    // Plain's batch registered first, so loud precedes s. The object p was called too, but its
    // inherited calls write nothing.
    EXPECT_EQ(Take(), (Strings{"loud.U", "s.U", "loud.L", "s.L"}));
}

TEST_F(BatchManager, AddThenDelBeforeTheQueueIsAppliedNeverEnters) {
    Soldier* soldier = Make<Soldier>("s");
    // Noted before the disable, so the lookup below asks for the id that was queued.
    const int uid = soldier->BatchUID;
    soldier->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(manager->Get<Soldier>(0, uid), nullptr);
}

TEST_F(BatchManager, ADelAmongSeveralQueuedDropsOnlyThatOne) {
    // The first, a middle and the last of the queue; the others still enter, in order.
    for (const int dropped : {0, 2, 4}) {
        // Makes Soldier the first class again in each round, which the batch index 0 in the lookup
        // below relies on.
        manager->Reset();
        std::vector<Soldier*> soldiers;
        Strings expected;
        for (int i = 0; i < 5; ++i) soldiers.push_back(Make<Soldier>("s" + std::to_string(i)));
        // The journal lists a whole pass before the next: with 2 dropped it is s0.U, s1.U, s3.U,
        // s4.U and then the same four with L.
        for (int i = 0; i < 5; ++i) {
            if (i != dropped) expected.push_back("s" + std::to_string(i) + ".U");
        }
        for (int i = 0; i < 5; ++i) {
            if (i != dropped) expected.push_back("s" + std::to_string(i) + ".L");
        }
        const int uid = soldiers[static_cast<std::size_t>(dropped)]->BatchUID;
        soldiers[static_cast<std::size_t>(dropped)]->SetEnabled(false);
        Take();
        Frame();
        EXPECT_EQ(Take(), expected) << "dropped " << dropped;
        EXPECT_EQ(manager->Get<Soldier>(0, uid), nullptr);
        // Cleared away before the next round, whose soldiers carry the same tags and would
        // otherwise be mixed up with these.
        for (Soldier* soldier : soldiers) engine::Object::DestroyImmediate(soldier->gameObject());
        Take();
    }
}

TEST_F(BatchManager, ReRegisteringGivesAFreshIdAndOneEntry) {
    Soldier* soldier = Make<Soldier>("s");
    Frame();
    const int oldUid = soldier->BatchUID;
    soldier->SetEnabled(false);
    // The removal of the old id and the entry of the new one now wait in the queue together; the
    // frame must apply both and leave the soldier listed once.
    soldier->SetEnabled(true);
    EXPECT_GT(soldier->BatchUID, oldUid);
    Take();
    Frame();
    EXPECT_EQ(Take(), (Strings{"s.U", "s.L"}));
    EXPECT_EQ(manager->Get<Soldier>(0, oldUid), nullptr);
    EXPECT_EQ(manager->Get<Soldier>(0, soldier->BatchUID), soldier);
}

TEST_F(BatchManager, SuspendedBattleSkipsOnUpdateButNotOnLateUpdate) {
    engine::GameObject* battle = engine::GameObject::Create("battle");
    made.emplace_back(battle);
    GameWorld* world = battle->AddComponent<GameWorld>();
    // The manager has to find this world as the current one, or setting IsSuspended below would
    // test nothing.
    ASSERT_EQ(GameWorld::Instance(), world);
    Make<Soldier>("old");
    Frame();
    Take();

    world->IsSuspended = true;
    Make<Crate>("new");  // still applied at the start of the after-frame pass
    Frame();
    // "new" has no U because the update pass was skipped, yet its L shows that it was filed in the
    // same frame.
    EXPECT_EQ(Take(), (Strings{"old.L", "new.L"}));
    world->IsSuspended = false;
    Frame();
    EXPECT_EQ(Take(), (Strings{"old.U", "new.U", "old.L", "new.L"}));
}

// Runs a hook once from its OnUpdate.
class Spawner : public Probe<Spawner> {
public:
    std::function<void()> hook;
    void OnUpdate() override {
        Probe::OnUpdate();
        // The hook is emptied before it runs, so later frames find nothing to run.
        if (auto run = std::exchange(hook, nullptr)) run();
    }
};

TEST_F(BatchManager, ChangesMadeDuringAPassWaitForTheQueue) {
    Spawner* spawner = Make<Spawner>("sp");
    Crate* victim = Make<Crate>("victim");
    Frame();
    Take();
    // Captures by reference, which holds because the hook runs inside the Frame call below, while
    // these locals are alive.
    spawner->hook = [&] {
        victim->SetEnabled(false);  // removal queued: it is still called later in this pass
        Make<Banner>("late");       // not updated in this pass; filed before the after-frame pass
    };
    Frame();
    // victim has a U but no L, and late an L but no U: the queue was applied between the two
    // passes.
    EXPECT_EQ(Take(), (Strings{"sp.U", "victim.U", "sp.L", "late.L"}));
    Frame();
    EXPECT_EQ(Take(), (Strings{"sp.U", "late.U", "sp.L", "late.L"}));
}

TEST_F(BatchManager, DestroyedObjectsAreSkippedAndGetAnswersNothing) {
    Wreck* wreck = Make<Wreck>("w");
    Soldier* soldier = Make<Soldier>("s");
    const int wreckIndex = wreck->BatchIndex;
    const int wreckUid = wreck->BatchUID;
    Frame();
    // Shows that the entry was there first, so the null after the destruction comes from the dead
    // object and not from a wrong key.
    EXPECT_EQ(manager->Get<Wreck>(wreckIndex, wreckUid), wreck);
    Take();
    engine::Object::Destroy(wreck->gameObject());
    Frame();
    EXPECT_EQ(Take(), (Strings{"s.U", "s.L"}));
    EXPECT_EQ(manager->Get<Wreck>(wreckIndex, wreckUid), nullptr);

    struct Case {
        const char* what;
        int batchIndex;
        int uid;
    };
    // The wreck's batch is 0 and the soldier's 1, so each case has exactly one thing wrong: the
    // index, the id, or the pairing of the two.
    for (const Case& c : {Case{"no such batch", 7, soldier->BatchUID}, Case{"uid not filed", 1, 999999},
                          Case{"uid of another batch", wreckIndex, soldier->BatchUID}}) {
        EXPECT_EQ(manager->Get<Soldier>(c.batchIndex, c.uid), nullptr) << c.what;
    }
    // Index and id are both right here; only the class asked for does not fit the object.
    EXPECT_EQ(manager->Get<Crate>(soldier->BatchIndex, soldier->BatchUID), nullptr) << "another class";
    EXPECT_EQ(manager->Get<Soldier>(soldier->BatchIndex, soldier->BatchUID), soldier);
    // Asking by the base class succeeds, so the check accepts a base of the object's class and not
    // just the exact one.
    EXPECT_EQ(manager->Get<BatchBehaviour>(soldier->BatchIndex, soldier->BatchUID), soldier);
}

TEST_F(BatchManager, AFailingOnUpdateEndsThatPassAndIsReported) {
    Make<Thrower>("t");
    Make<Soldier>("s");
    Frame();
    // The thrower's batch comes first, so its exception costs the soldier its U as well. The
    // after-frame pass still runs for both.
    EXPECT_EQ(Take(), (Strings{"t.L", "s.L"}));
    EXPECT_EQ(logs.Count(engine::LogLevel::Exception, "thrower failed"), 1);
}

}  // namespace
}  // namespace batchtest
