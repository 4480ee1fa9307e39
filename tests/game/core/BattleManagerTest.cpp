/*
 * Drives BattleManager by hand through its frame, late, fixed and destroy updates and checks
 * bullets, slow motion, timed destructions, pooled effects, attack records and the hearing and
 * sight queries about the player. SetUp installs a new manager and a pool with the one template
 * Spark for each test, but the engine runtime and the time settings are shared by the process, so
 * TearDown has to put them back. Probe bullets write their calls into a journal, which the tests
 * compare as an ordered list.
 */
#include "game/core/BattleManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BatchProbes.h"
#include "engine/object/Time.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/BaseAttackInfo.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/GamePoolManager.h"

namespace {

using Game::Core::BattleManager;
using Game::Core::DestroyType;
using engine::Quaternion;
using engine::Vector3;

// A bullet that writes its calls into a journal.
class ProbeBullet : public Game::Weapon::BulletEntity {
public:
    // Borrowed from the fixture, where it is declared before the bullets and so outlives them.
    std::vector<std::string>* journal = nullptr;
    std::string tag;
    // Runs inside the manager's update pass, after the .U entry, so a test can end or make bullets
    // in the middle of a pass.
    std::function<void()> onUpdate;

    // The base update is not called, so a probe only logs and runs its hook.
    void OnUpdate() override {
        journal->push_back(tag + ".U");
        if (onUpdate) onUpdate();
    }
    void OnLateUpdate() override { journal->push_back(tag + ".L"); }
    void OnDestroy() override {
        // The base does run here, so ending a probe goes through the real teardown, and .D is
        // written only after it.
        BulletEntity::OnDestroy();
        journal->push_back(tag + ".D");
    }
};

class BattleManagerTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime& runtime = batchtest::ProcessRuntime();
    // Borrowed from BattleManager::instance, which SetUp fills and TearDown empties.
    BattleManager* manager = nullptr;
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<ProbeBullet>> bullets;
    std::vector<engine::Ref<engine::GameObject>> made;
    // Read while the fixture is built, before SetUp changes the step, so that TearDown can restore
    // the earlier value.
    const float fixedStep = engine::Time::fixedDeltaTime();

    void SetUp() override {
        BattleManager::instance = std::make_unique<BattleManager>();
        manager = BattleManager::Current();
        manager->OnAwake();
        GamePoolManager::instance.Initial();
        GamePoolManager::instance.CreateTemplatePool(engine::GameObject::CreateTemplate("Spark"), 0, 0);
        // The timed tests count on this step: a delay of 0.01 s is due on the first one, 0.05 s on
        // the third.
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        bullets.clear();
        BattleManager::instance.reset();
        GamePoolManager::instance.Release();
        for (auto& object : made) {
            // A test may have destroyed some of these already, so each reference is checked first.
            if (object) engine::Object::Destroy(object.Get());
        }
        // These statics outlive the fixture. The test that switches slow motion off, for one, ends
        // with this flag false, a battle scale of 2 and an engine scale of 0.5.
        GameWorld::IsUsingBattleTimeScale = true;
        GameWorld::SetBattleTimeScale(1.0f);
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(fixedStep);
        // Gives the Destroy calls above a frame to act before the next test uses the same runtime.
        runtime.Step(0.1f);
    }

    engine::GameObject* MakeObject(const std::string& name) {
        engine::GameObject* object = engine::GameObject::Create(name);
        made.emplace_back(object);
        return object;
    }
    ProbeBullet* MakeBullet(const std::string& tag, float destroyTime) {
        auto bullet = std::make_unique<ProbeBullet>();
        bullet->journal = &journal;
        bullet->tag = tag;
        // The object is filed in made, apart from the bullet, so TearDown destroys it even when
        // the bullet has ended early.
        bullet->Awake(nullptr, Vector3(), Quaternion::identity, MakeObject(tag));
        // Set before the first update can reach the bullet: zero is due on that update, and a
        // negative value means no end is pending.
        bullet->Hot().DestroyTime = destroyTime;
        bullet->SetEnabled(true);
        bullets.push_back(std::move(bullet));
        return bullets.back().get();
    }
    // One frame of the battle world: the engine frame, then the bullet update.
    void Frame(float seconds) {
        // The step comes first so that the manager counts down by the time of this frame;
        // Frame(0.1f) can then use up a delay of 0.05 s at once.
        runtime.Step(seconds);
        manager->OnUpdate();
    }
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    GameWorld* EnterBattle() {
        // A live world with playStarted set is what the slow-motion test in battle has and the one
        // outside a battle lacks.
        GameWorld* world = MakeObject("GameWorld")->AddComponent<GameWorld>();
        world->playStarted = true;
        return world;
    }
    engine::GameObject* Spark() { return manager->GameFxSpawner("Spark", Vector3(), Quaternion::identity); }
};

using Journal = std::vector<std::string>;

TEST_F(BattleManagerTest, DelayedDestructionOfBulletsCountsDownTheClampedFrameTime) {
    struct Case {
        const char* name;
        float destroyTime;
        float frame;
        int destroyedInFrame;  // 0: never within the frames run
    };
    // The rows bound the cap on frame time without naming it: a 0.1 s frame must still cover 0.05
    // s, while a 0.3 s frame must cover less than 0.1 s and two of them at least that much. In the
    // second row 0.01 s is left after the first frame, so the bullet ends in the next.
    const Case cases[] = {
        {"due within the first frame", 0.05f, 0.1f, 1},
        {"due in the second frame", 0.05f, 0.04f, 2},
        {"zero is due at once", 0.0f, 0.04f, 1},
        {"none pending", -1.0f, 0.1f, 0},
        // The frame time is held to five target frames, so a long frame does not end it early.
        {"a long frame counts as five target frames", 0.1f, 0.3f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeBullet* bullet = MakeBullet("b", c.destroyTime);
        int destroyedIn = 0;
        int moves = 0;
        // Stops at the frame that brings the .D, so moves counts the updates up to that frame;
        // three frames without one stand for never.
        for (int frame = 1; frame <= 3 && destroyedIn == 0; ++frame) {
            Frame(c.frame);
            for (const std::string& call : Take()) {
                if (call == "b.U") ++moves;
                if (call == "b.D") destroyedIn = frame;
            }
        }
        EXPECT_EQ(destroyedIn, c.destroyedInFrame);
        // Moved in every frame up to and including the one that ends it.
        EXPECT_EQ(moves, c.destroyedInFrame == 0 ? 3 : c.destroyedInFrame);
        // The pointer is still good after the bullet has ended, because bullets owns it until the
        // clear below.
        EXPECT_EQ(bullet->enabled(), c.destroyedInFrame == 0);
        // All cases use the tag b, so the bullet that survives the case with no end pending must
        // go, or its moves would be counted in the next case.
        bullets.clear();
    }
}

TEST_F(BattleManagerTest, EveryLiveBulletMovesOncePerFrameWhileOthersEndOrAreMade) {
    ProbeBullet* first = MakeBullet("a", 0.0f);
    ProbeBullet* second = MakeBullet("b", -1.0f);
    MakeBullet("c", -1.0f);
    // The second ends itself in its update; the manager must not end it again.
    second->onUpdate = [second] {
        // A zero here makes the bullet due in this very pass, so a second b.D would appear if the
        // manager went by the countdown alone.
        second->Hot().DestroyTime = 0;
        second->OnDestroy();
    };
    // This may make the bullets vector grow in mid-pass; the raw pointers stay good because it
    // holds unique_ptrs.
    first->onUpdate = [this] { MakeBullet("new", -1.0f); };

    Frame(0.04f);
    // Each bullet ends right after its own update and before the next one moves. The bullet made
    // by the first is not moved until the next frame.
    EXPECT_EQ(Take(), (Journal{"a.U", "a.D", "b.U", "b.D", "c.U"}));
    Frame(0.04f);
    EXPECT_EQ(Take(), (Journal{"c.U", "new.U"}));
    manager->OnLateUpdate();
    EXPECT_EQ(Take(), (Journal{"c.L", "new.L"}));
}

// Bullets that an earlier one ends before their turn are not met, and a filing during the pass that
// would squeeze the many emptied places waits: every other bullet still moves once, in order.
TEST_F(BattleManagerTest, BulletsEndedBeforeTheirTurnAreSkippedAndNoSqueezeShiftsTheRest) {
    std::vector<ProbeBullet*> shots;
    for (int i = 0; i < 100; ++i) shots.push_back(MakeBullet(std::to_string(i), -1.0f));
    // The first shot ends 80 of the other 99 before their turn, then files a new bullet while the
    // pass still stands at the first entry.
    shots[0]->onUpdate = [&] {
        for (int i = 1; i <= 80; ++i) shots[i]->OnDestroy();
        MakeBullet("new", -1.0f);
    };
    Frame(0.04f);
    Journal expected{"0.U"};
    // These ends happen inside the first shot's update, so they come before all later moves, and
    // none of the 80 has a .U.
    for (int i = 1; i <= 80; ++i) expected.push_back(std::to_string(i) + ".D");
    for (int i = 81; i < 100; ++i) expected.push_back(std::to_string(i) + ".U");
    EXPECT_EQ(Take(), expected);

    // Left in place, the hook would end the same 80 again and make another bullet in the second
    // frame.
    shots[0]->onUpdate = nullptr;
    Frame(0.04f);
    expected = {"0.U"};
    for (int i = 81; i < 100; ++i) expected.push_back(std::to_string(i) + ".U");
    // The new bullet comes last, so the order of filing holds however the emptied places are
    // closed.
    expected.push_back("new.U");
    EXPECT_EQ(Take(), expected);
}

TEST_F(BattleManagerTest, ABulletWithoutItsObjectIsNotMovedButStillEnds) {
    ProbeBullet* bullet = MakeBullet("x", 0.05f);
    // Only the object goes; the bullet keeps its countdown. Of 0.05 s, 0.01 s is left after the
    // first 0.04 s frame, so x.D is due in the second, with no x.U in either.
    engine::Object::DestroyImmediate(bullet->Hot().gameObject.Get());
    Frame(0.04f);
    EXPECT_TRUE(Take().empty());
    Frame(0.04f);
    EXPECT_EQ(Take(), (Journal{"x.D"}));
    // The journal shows only that the bullet ended; this shows that the pool has let go of it too.
    EXPECT_EQ(BatchPool<Game::Weapon::BulletEntity>::Count(), 0);
}

TEST_F(BattleManagerTest, SlowMotionHoldsTheScaleForItsStepsThenRestoresTheBattleScale) {
    EnterBattle();
    GameWorld::SetBattleTimeScale(2.0f);
    // The step that uses up the count already restores the scale, so a count of 3 gives two steps
    // at 0.05 and a third at the battle scale.
    manager->GameSlowDownCount = 3;
    std::vector<float> scales;
    for (int step = 0; step < 3; ++step) {
        manager->OnFixedUpdate();
        scales.push_back(engine::Time::timeScale());
    }
    EXPECT_EQ(scales, (std::vector<float>{0.05f, 0.05f, 2.0f}));
    EXPECT_EQ(manager->GameSlowDownCount, 0);
    EXPECT_EQ(manager->FixedUpdateCount, 3);

    // A negative count restores the battle scale only once the engine runs slower than it.
    manager->GameSlowDownCount = -1;
    engine::Time::SetTimeScale(3.0f);
    manager->OnFixedUpdate();
    // At 3.0 the engine runs faster than the battle scale of 2.0, so the request stays pending and
    // the scale is left alone.
    EXPECT_EQ(manager->GameSlowDownCount, -1);
    EXPECT_EQ(engine::Time::timeScale(), 3.0f);
    engine::Time::SetTimeScale(0.5f);
    manager->OnFixedUpdate();
    EXPECT_EQ(manager->GameSlowDownCount, 0);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

TEST_F(BattleManagerTest, SlowMotionEndsAtNormalSpeedOutsideABattleAndCanBeSwitchedOff) {
    // No battle is entered here, so this 2.0 must be passed over in favour of 1.0 when the slow
    // motion ends.
    GameWorld::SetBattleTimeScale(2.0f);
    manager->GameSlowDownCount = 1;
    manager->OnFixedUpdate();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(GameWorld::IsUsingBattleTimeScale);

    manager->IsIgnoreAllSlow = true;
    manager->GameSlowDownCount = 2;
    engine::Time::SetTimeScale(0.5f);
    manager->OnFixedUpdate();
    // With the switch on, neither the count nor the scale is touched, yet the step itself is still
    // counted: one before the switch and one after make 2.
    EXPECT_EQ(manager->GameSlowDownCount, 2);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_EQ(manager->FixedUpdateCount, 2);
}

TEST_F(BattleManagerTest, ATimedDestructionFallsDueAfterItsPhysicsStepsAndDespawns) {
    engine::GameObject* spark = Spark();
    ASSERT_TRUE(spark);
    int calls = 0;
    // The test calls OnDestroyUpdate itself, one call for each physics step, so no engine frame
    // takes part.
    manager->AddDestroyItem(DestroyType::PooledObject, spark, 0.05f, [&] { ++calls; });
    // 0.05 s at 0.02 s a step: due on the third step.
    for (int step = 1; step <= 2; ++step) manager->OnDestroyUpdate();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(spark->transform()));
    manager->OnDestroyUpdate();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(GamePoolManager::instance.IsSpawned(spark->transform()));
    EXPECT_TRUE(manager->DestroyItems.empty());
}

TEST_F(BattleManagerTest, CancelledAndOrphanedDestructionsAreDroppedWithoutTheirCallbacks) {
    std::vector<std::string> ran;
    // The inner lambda copies what, since the parameter is gone by the time the callback runs.
    auto note = [&ran](std::string what) { return [&ran, what] { ran.push_back(what); }; };
    engine::GameObject* kept = Spark();
    engine::GameObject* cancelled = Spark();
    engine::GameObject* destroyed = MakeObject("destroyed");
    // All three delays are shorter than one step, so only the cancelling and the destroyed object
    // can tell the items apart.
    const int first = manager->AddDestroyItem(DestroyType::PooledObject, kept, 0.01f, note("kept"));
    const int second = manager->AddDestroyItem(DestroyType::PooledObject, cancelled, 0.01f, note("cancelled"));
    manager->AddDestroyItem(DestroyType::PooledObject, destroyed, 0.01f, note("destroyed"));
    // Ids are handed out one after another, and the id is the handle for cancelling.
    EXPECT_EQ(second, first + 1);

    manager->RemoveDestroyItem(second);
    // An id that no item has must change nothing.
    manager->RemoveDestroyItem(-5);
    engine::Object::DestroyImmediate(destroyed);
    manager->OnDestroyUpdate();
    EXPECT_EQ(ran, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(manager->DestroyItems.empty());
    // Cancelling drops the item but leaves its object spawned.
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(cancelled->transform()));
}

TEST_F(BattleManagerTest, ADestructionQueuedForABatchedObjectSparesItsNextRegistration) {
    std::vector<std::string> batchJournal;
    auto makeSoldier = [&](const std::string& name) {
        auto* soldier = MakeObject(name)->AddComponent<batchtest::Soldier>();
        soldier->journal = &batchJournal;
        return soldier;
    };
    batchtest::Soldier* reused = makeSoldier("reused");
    batchtest::Soldier* same = makeSoldier("same");
    int reusedCalls = 0;
    int sameCalls = 0;
    // The component is queued here, not its object, so the item can be tied to the component's
    // registration.
    manager->AddDestroyItem(DestroyType::Entity, reused, 0.01f, [&] { ++reusedCalls; });
    manager->AddDestroyItem(DestroyType::Entity, same, 0.01f, [&] { ++sameCalls; });
    // Back to the pool and out again: the same object under a fresh registration.
    reused->gameObject()->SetActive(false);
    // The toggle runs OnDisable and OnEnable, and so UnRegister and Register, while the pointer
    // stays the same.
    reused->gameObject()->SetActive(true);
    manager->OnDestroyUpdate();
    // The reused soldier is alive at the same address, so a check of the pointer alone would run
    // its callback. The soldier that was not toggled shows that a valid item still runs.
    EXPECT_EQ(reusedCalls, 0);
    EXPECT_EQ(sameCalls, 1);
    EXPECT_TRUE(manager->DestroyItems.empty());
}

TEST_F(BattleManagerTest, CleanupCarriesOutThePendingItemsFromTheBackAndKeepsWhatTheyQueue) {
    std::vector<std::string> ran;
    engine::GameObject* a = Spark();
    engine::GameObject* b = Spark();
    engine::GameObject* c = Spark();
    // Five seconds are far from over when the cleanup runs, so it must carry the items out
    // regardless of their delay.
    manager->AddDestroyItem(DestroyType::PooledObject, a, 5.0f, [&] { ran.push_back("a"); });
    const int cancelled = manager->AddDestroyItem(DestroyType::PooledObject, b, 5.0f, [&] { ran.push_back("b"); });
    manager->AddDestroyItem(DestroyType::PooledObject, c, 5.0f, [&] {
        ran.push_back("c");
        // Adds to DestroyItems while the cleanup is still working through it.
        manager->AddDestroyItem(DestroyType::PooledObject, c, 1.0f);
    });
    manager->RemoveDestroyItem(cancelled);

    manager->CleanupDestroyItems();
    // c was queued last and runs first; b was cancelled, so it is passed over and stays spawned.
    EXPECT_EQ(ran, (std::vector<std::string>{"c", "a"}));
    EXPECT_FALSE(GamePoolManager::instance.IsSpawned(a->transform()));
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(b->transform()));
    // The item that c queued from its callback must outlast the cleanup; emptying the whole list
    // at the end would lose it.
    ASSERT_EQ(manager->DestroyItems.size(), 1u);
    EXPECT_EQ(manager->DestroyItems[0].Instance.Get(), c);
}

TEST_F(BattleManagerTest, EffectsWithALifeGoBackToThePoolAfterIt) {
    engine::GameObject* timed = manager->GameFxSpawner("Spark", Vector3(1, 2, 3), Quaternion::identity, 0.3f);
    // A life of zero means no timed return, so this one must still be out at the end.
    engine::GameObject* lasting = manager->GameFxSpawner("Spark", Vector3(), Quaternion::identity, 0.0f);
    ASSERT_TRUE(timed && lasting);
    EXPECT_TRUE(timed->activeInHierarchy());
    EXPECT_EQ(timed->transform()->position(), Vector3(1, 2, 3));
    // The life runs on engine frames, with no manager update: 0.2 s is short of 0.3 s, and the
    // second step brings it to 0.4 s.
    runtime.Step(0.2f);
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(timed->transform()));
    runtime.Step(0.2f);
    EXPECT_FALSE(GamePoolManager::instance.IsSpawned(timed->transform()));
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(lasting->transform()));
    // An unknown name gives null even when a life is asked for.
    EXPECT_EQ(manager->GameFxSpawner("Unknown", Vector3(), Quaternion::identity, 1.0f), nullptr);
}

TEST_F(BattleManagerTest, AttackRecordsAreReusedWithAFreshIdAndABattleStartsWithoutThem) {
    std::shared_ptr<BaseAttackInfo> record = manager->CreateAttackInfo(nullptr, 5, 2, 0.5f, nullptr);
    EXPECT_EQ(record->actionId, 5);
    EXPECT_EQ(record->hitIdx, 2);
    EXPECT_EQ(record->strength, 0.5f);
    const int firstId = record->id;
    // This record is dropped, not recycled, so the list below holds just the first one.
    EXPECT_EQ(manager->GetNewAttackInfo()->id, firstId + 1);

    record->message = "kept";
    record->Recycle();
    ASSERT_EQ(manager->AttackInfos.size(), 1u);
    std::shared_ptr<BaseAttackInfo> reused = manager->GetNewAttackInfo();
    EXPECT_EQ(reused, record);
    // The id grows with every record handed out, reused or new: the first has n, the dropped one n
    // + 1 and this one n + 2.
    EXPECT_EQ(reused->id, firstId + 2);
    EXPECT_EQ(reused->actionId, 0);
    EXPECT_EQ(reused->strength, 1.0f);
    // Reuse puts actionId back to 0 and strength to 1 but leaves message as it was, so a user of a
    // reused record can meet old text.
    EXPECT_EQ(reused->message, "kept");

    // Puts a record back so that OnStart has something to clear.
    reused->Recycle();
    manager->OnStart();
    EXPECT_TRUE(manager->AttackInfos.empty());
    ASSERT_TRUE(manager->BulletObjects && manager->EffectObjects);
    EXPECT_EQ(manager->BulletObjects->gameObject()->name, "BulletObjects");
    EXPECT_EQ(manager->EffectObjects->gameObject()->name, "EffectObjects");
    // OnStart made these two objects itself; filing them here lets TearDown destroy them, or they
    // would stay in the shared runtime.
    made.emplace_back(manager->BulletObjects->gameObject());
    made.emplace_back(manager->EffectObjects->gameObject());
}

TEST_F(BattleManagerTest, ATimedDestructionEndsOnlyAnActorThatIsActiveAndAlive) {
    Agent* live = MakeObject("live")->AddComponent<Agent>();
    Agent* inactive = MakeObject("inactive")->AddComponent<Agent>();
    ASSERT_TRUE(live->IsAliving() && inactive->IsAliving());
    manager->AddDestroyItem(DestroyType::Entity, live, 0.01f);
    manager->AddDestroyItem(DestroyType::Entity, inactive, 0.01f);
    // Both items are due on the same step, so being inactive is the only thing that spares this
    // actor.
    inactive->gameObject()->SetActive(false);
    manager->OnDestroyUpdate();
    EXPECT_FALSE(live->IsAliving());
    EXPECT_TRUE(inactive->IsAliving());
}

TEST_F(BattleManagerTest, HearingReachesUpToThePlayersDistance) {
    // With no player set, any distance counts as hearable.
    EXPECT_TRUE(manager->IsPlayerHearable(Vector3(1000, 0, 0)));
    Agent* player = MakeObject("player")->AddComponent<Agent>();
    player->transform()->SetPosition(Vector3(10, 0, 0));
    manager->Player = player;
    // The player stands at x = 10, so this point is 29.5 away and is heard, while the next,
    // exactly 30 away, is not.
    EXPECT_TRUE(manager->IsPlayerHearable(Vector3(39.5f, 0, 0)));
    EXPECT_FALSE(manager->IsPlayerHearable(Vector3(40, 0, 0)));
    engine::Object::DestroyImmediate(player->gameObject());
    // Player was not cleared by hand: a destroyed player counts as none.
    EXPECT_TRUE(manager->IsPlayerHearable(Vector3(1000, 0, 0)));
}

TEST_F(BattleManagerTest, VisibilityFollowsTheNeverVisibleSwitch) {
    EXPECT_TRUE(manager->IsPlayerVisible(Vector3(), 1.0f));
    // The same point and radius as above, so only the switch can change the answer.
    manager->IsPlayerNeverVisible = true;
    EXPECT_FALSE(manager->IsPlayerVisible(Vector3(), 1.0f));
}

}  // namespace
