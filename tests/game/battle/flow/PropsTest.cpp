// The prop kinds: the flying pick and its single effect, portals, resource blocks and fences.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PropsFixture.h"
#include "engine/animation/Animation.h"
#include "game/battle/flow/FenceHandler.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/AudioController.h"
#include "game/core/AudioSwitches.h"
#include "game/defense/ObjectPile.h"
#include "game/defense/WobblingStack.h"

namespace flowtest {
namespace {

using engine::Vector3;

// Runs props through a started battle frame by frame and checks their effects on the hero, the
// world and the battle timer. A pick starts a flight held in the prop's seq; when it ends, its
// result waits in the task queue and lands in the world's counters a few frames later, so the
// tests step in between to hurt, destroy or reuse the prop. Portals, resource blocks and fences
// follow with their own clocks and holds. The flight time is half the distance over the speed,
// capped at 2 s, and a zero, negative or unordered input such as {nan, 3} also gives 2 s.
TEST(PropFlight, TakesHalfTheDistanceOverTheSpeedAndAtMostTwoSeconds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance, speed, seconds;
    } cases[] = {{4, 4, 0.5f}, {100, 1, 2}, {3, 0, 2}, {0, 0, 2}, {1, -2, 2}, {nan, 3, 2}, {0, 5, 0}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SurvivalPropHandler::FlightTime(c.distance, c.speed), c.seconds) << c.distance << " " << c.speed;
    }
}

// Adds an audio controller, so that a pick's sound can be observed, and a coin row shared by the
// tests.
class PickTest : public PropsTest {
protected:
    void SetUp() override {
        PropsTest::SetUp();
        audioObject = engine::GameObject::Create("Audio");
        audio = audioObject->AddComponent<AudioController>();
        AudioSwitches::EnableVoice = true;
        // The row is filed after the base SetUp, because that replaces the prop table and would
        // drop it. The table then keeps the row alive for this plain pointer.
        coin = &Row(1010, PropAction::Coin, {10});
        StartWithHero();
    }
    void TearDown() override {
        engine::Object::Destroy(audioObject.Get());
        PropsTest::TearDown();
    }

    // Frames until the flight has ended and its end waits in the task queue.
    void FlyOut(SurvivalPropHandler& prop) {
        for (int i = 0; i < 400 && prop.seq.IsActive(); ++i) Frames(1);
        ASSERT_FALSE(prop.seq.IsActive());
    }
    // The sound counts as played once its path is a key in the controller's dictionary, which is
    // why each case clears that dictionary first.
    bool CoinSounded() const { return audio->AudioDictionary.contains(Texts::SoundPathCoin); }

    engine::Ref<engine::GameObject> audioObject;
    AudioController* audio = nullptr;
    const PropInfo* coin = nullptr;
};

TEST_F(PickTest, TheEffectOfAPickLandsOnceForTheHeroAndOnlyForTheHero) {
    enum class Way { Hero, HeroTwice, Enemy, EnemyDiesInFlight, DestroyedWhileQueued, HurtInFlight };
    struct Case {
        Way way;
        // What must hold after the flight: the world counted the pick, the prop is no longer
        // alive, the coin sound was played. An enemy's pick takes the prop and sounds, but counts
        // for nothing.
        bool counted, gone, sounded;
    } cases[] = {
        {Way::Hero, true, true, true},
        {Way::HeroTwice, true, true, true},
        {Way::Enemy, false, true, true},
        {Way::EnemyDiesInFlight, false, false, false},
        {Way::DestroyedWhileQueued, false, true, false},
        {Way::HurtInFlight, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.way));
        audio->AudioDictionary.clear();
        world->TotalPickCount = 0;
        world->PickCountDic.clear();
        // The coin total is not reset between cases, so only its growth from here is compared.
        const int coins = world->LevelRewardCoinCount;
        auto* prop = Lay(Vector3(3, 0, 0), *coin);
        ASSERT_TRUE(prop);
        Agent* picker = hero;
        if (c.way == Way::Enemy || c.way == Way::EnemyDiesInFlight) picker = Spawn(hero->FeetPosition() + Vector3(-6, 0, 0));
        ASSERT_TRUE(picker);
        prop->DoPick(picker, nullptr);
        ASSERT_TRUE(prop->IsPicking);
        const engine::TweenHandle flight = prop->seq;
        if (c.way == Way::HeroTwice) {
            prop->DoPick(hero, nullptr);
            // The handle was copied before the second pick. Had that pick replaced the flight, the
            // old handle would be inactive while the new one ran.
            EXPECT_EQ(prop->seq.IsActive(), flight.IsActive());
        }
        if (c.way == Way::EnemyDiesInFlight) picker->OnHurt(hero, 1e9f, picker->BodyPosition(), Vector3::zero, true, true);
        if (c.way == Way::HurtInFlight) {
            // Being hurt ends the prop at once and returns 0, and a second hit on the dead prop
            // must return 0 as well.
            EXPECT_EQ(prop->OnHurt(hero, nullptr, prop->BodyPosition(), Vector3::zero, true, true, nullptr, false), 0);
            EXPECT_FALSE(prop->IsAliving());
            EXPECT_EQ(prop->OnHurt(hero, nullptr, prop->BodyPosition(), Vector3::zero, true, true, nullptr, false), 0);
        }
        if (c.way != Way::HurtInFlight) FlyOut(*prop);
        // The flight has ended but its effect is still queued, so destroying the prop now must
        // keep that effect from landing.
        if (c.way == Way::DestroyedWhileQueued) prop->ForceDestroy();
        Frames(3);
        EXPECT_EQ(world->TotalPickCount, c.counted ? 1 : 0);
        EXPECT_EQ(world->PickCountDic.contains(1010), c.counted);
        EXPECT_EQ(world->LevelRewardCoinCount > coins, c.counted);
        EXPECT_EQ(!prop->IsAliving(), c.gone);
        EXPECT_EQ(CoinSounded(), c.sounded);
        if (c.way == Way::EnemyDiesInFlight) {
            // Cancelled where the flight left it, whole again, and free to be picked once more.
            EXPECT_FALSE(prop->IsPicking);
            EXPECT_EQ(prop->transform()->localScale(), Vector3::one);
            prop->DoPick(hero, nullptr);
            FlyOut(*prop);
            Frames(2);
            EXPECT_EQ(world->TotalPickCount, 1);
        }
        // A prop that survived its case is removed, so that it does not lie about in the next one.
        if (prop->IsAliving()) prop->ForceDestroy();
    }
}

TEST_F(PickTest, APooledPropComesBackAsNew) {
    auto* first = Lay(Vector3(3, 0, 0), *coin);
    ASSERT_TRUE(first);
    first->DoPick(hero, nullptr);
    // Waits 0.3 s, the flight time over 3 m and five frames more, which lands in the phase where
    // the prop shrinks.
    Frames(static_cast<int>(0.3f / kFrame) + static_cast<int>(SurvivalPropHandler::FlightTime(3, hero->Speed()) / kFrame) + 5);
    ASSERT_TRUE(first->IsPicking);
    ASSERT_NE(first->transform()->localScale(), Vector3::one) << "caught while it shrinks";
    first->ForceDestroy();
    // The new life uses another id and another action, so a leftover of the old row would show
    // both in Info and in the cache by action.
    auto* again = Lay(Vector3(4, 0, 0), Row(800, PropAction::EXP, {2}));
    ASSERT_EQ(again, first) << "the pool hands the same object out again";
    EXPECT_TRUE(again->IsAliving());
    EXPECT_FALSE(again->IsPicking || again->IsActing);
    EXPECT_FALSE(again->seq.IsActive());
    EXPECT_EQ(again->transform()->localScale(), Vector3::one);
    EXPECT_EQ(again->Info->Id, 800);
    // The cache may give null or an empty map when no coin is filed, and both are accepted.
    const std::map<int, float>* coins = SurvivalPropBase::GetPropsFromCache(PropAction::Coin);
    EXPECT_TRUE(!coins || coins->empty()) << "filed under its new row only";
    Frames(60);
    EXPECT_EQ(world->TotalPickCount, 0) << "the old flight does not land on the new life";
}

// The hero's own magnet is kept tiny by StartWithHero, so only the magnet prop can pull here.
TEST_F(PropsTest, AMagnetPullsItsKindWithinItsRadiusAndAPickedBlockLandsBesideTheHero) {
    PropInfo& coin = Row(1010, PropAction::Coin, {1});
    PropInfo& gem = Row(800, PropAction::EXP, {1});
    StartWithHero();
    struct Case {
        int kind;  // the magnet's second parameter: a prop action, -1 any
        const PropInfo* row;
        float distance;
        bool pulled;
    } cases[] = {
        {1, &coin, 3, true}, {1, &coin, 6, false}, {1, &gem, 3, false}, {-1, &gem, 3, true},
    };
    for (const Case& c : cases) {
        SurvivalPropBase* prop = Lay(Vector3(c.distance, 0, 0), *c.row);
        ASSERT_TRUE(prop);
        hero->OnDropPicked(Row(830, PropAction::Magnet, {5, c.kind}), 0);
        EXPECT_EQ(prop->IsPicking, c.pulled) << c.kind << " " << c.row->Id << " at " << c.distance;
        // Removed at once, or the next magnet could reach it too.
        prop->ForceDestroy();
    }

    PropInfo& wood = Row(2000, PropAction::Blocks, {1, 1}, "Block");
    hero->OnDropPicked(wood, 0);
    ASSERT_EQ(BatchPool<BlocksHandler>::Count(), 1);
    const BlocksHandler* block = BatchPool<BlocksHandler>::IndexOf(0);
    const Vector3 offset = block->transform()->position() - hero->FeetPosition();
    // Only the distance along the ground is compared, as the block's height is not under test.
    EXPECT_LT(Vector3(offset.x, 0, offset.z).magnitude(), hero->BodyRadius + 1.5f);
    EXPECT_EQ(block->Info->Id, 2000);
}

// Checks the portal's three moments, then that each holder of the battle timer releases only its
// own hold.
TEST_F(PropsTest, APortalHoldsTheTimerAndMovesTheHeroOnItsClock) {
    StartWithHero();
    PropInfo& row = Row(1500, PropAction::Portal, {12, 0, 7}, "Portal");
    auto* portal = Lay<PortalInteraction>(Vector3(0, 0, 0.5f), row);
    ASSERT_TRUE(portal);
    EXPECT_TRUE(world->IsBattleTimerPaused());
    // At double battle speed its 3 s of scaled time take 1.5 s; the teleport's waits stay real time.
    GameWorld::SetBattleTimeScale(2);
    const float start = engine::Time::realtimeSinceStartup();
    float activated = -1, moved = -1, gone = -1;
    // Notes the first frame on which each moment is seen. The loop ends when the portal is gone,
    // or after 600 frames, in which case the unset times of -1 make the checks below fail.
    for (int i = 0; i < 600 && gone < 0; ++i) {
        Frames(1);
        const float now = engine::Time::realtimeSinceStartup() - start;
        if (activated < 0 && portal->hasTriggered) activated = now;
        // The target takes x = 12 and z = 7 from the row's parameters, but the height is the
        // hero's own.
        if (moved < 0 && Vector3::Distance(hero->FeetPosition(), Vector3(12, hero->FeetPosition().y, 7)) < 0.01f) moved = now;
        if (gone < 0 && !portal->IsAliving()) gone = now;
    }
    GameWorld::SetBattleTimeScale(1);
    EXPECT_NEAR(activated, PortalInteraction::ActivationTime / 2, 2 * kFrame);
    // Measured from the activation as observed, so a late frame there does not add to this delay.
    EXPECT_NEAR(moved - activated, PortalInteraction::TeleportDelay, 2 * kFrame);
    EXPECT_NEAR(gone - moved, PortalInteraction::VanishDelay, 2 * kFrame);
    EXPECT_FALSE(world->IsBattleTimerPaused());

    // Two portals and a spawn action's pause: the timer runs again only when all have let go.
    auto* a = Lay<PortalInteraction>(Vector3(20, 0, 0), row);
    auto* b = Lay<PortalInteraction>(Vector3(25, 0, 0), row);
    world->PauseBattleTimer();
    // Three holds exist at this point: two portals and the explicit pause. Releasing one portal
    // leaves two, and the resume below leaves the second portal's.
    a->ForceDestroy();
    EXPECT_TRUE(world->IsBattleTimerPaused());
    world->ResumeBattleTimer();
    EXPECT_TRUE(world->IsBattleTimerPaused()) << "the second portal still stands";
    world->PauseBattleTimer();
    b->ForceDestroy();
    EXPECT_TRUE(world->IsBattleTimerPaused()) << "a portal does not undo the spawn action's pause";
    world->ResumeBattleTimer();
    EXPECT_FALSE(world->IsBattleTimerPaused());
    // Leaving the battle with a portal standing lets go of the timer too.
    Lay<PortalInteraction>(Vector3(20, 0, 0), row);
    // Clearing the pool ends the portal without ForceDestroy, and its hold must be released on
    // this path as well.
    BatchPool<SurvivalPropBase>::Clear();
    EXPECT_FALSE(world->IsBattleTimerPaused());
}

TEST_F(PropsTest, BlocksGoOntoTheStackOnlyWhenThereIsRoomAndNoWave) {
    StartWithHero();
    auto* stack = hero->gameObject()->AddComponent<WobblingStack>();
    hero->Controller()->stack = stack;
    // Room for two: blocks are taken with 0 or 1 carried and refused with 2.
    hero->Controller()->Capacity = 2;
    PropInfo& wood = Row(2000, PropAction::Blocks, {1, 1}, "Block");
    struct Case {
        bool wave;
        int carried;
        bool taken;
    } cases[] = {{false, 0, true}, {true, 0, false}, {false, 1, true}, {false, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        // The stack lets go of its blocks before they are destroyed, so each case starts with an
        // empty stack.
        stack->DropToGround(Vector3(50, 0, 50), Vector3::zero, 0);
        for (SurvivalPropBase* prop : BatchPool<BlocksHandler>::Values()) prop->ForceDestroy();
        // Carried blocks are put straight onto the stack, without a pick.
        for (int i = 0; i < c.carried; ++i) stack->OnPropAdded(*Lay<BlocksHandler>(Vector3(30, 0, 0), wood));
        if (c.wave) SpawnEventSystem::OnWaveStart(); else SpawnEventSystem::OnWaveEnd();
        auto* block = Lay<BlocksHandler>(Vector3(0, 0, 0.3f), wood);
        ASSERT_TRUE(block);
        EXPECT_EQ(block->StackType(), StackType::Wood);
        // Read after the carried blocks were added, so only the pick below can raise it.
        const int picks = SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::Pick, 2000);
        world->DoPlayerPickResource(0.5f);
        EXPECT_EQ(block->Master == stack, c.taken);
        EXPECT_EQ(stack->Count, c.carried + (c.taken ? 1 : 0));
        EXPECT_TRUE(block->IsAliving()) << "a block rides on, it is not destroyed";
        EXPECT_EQ(SpawnEventSystem::CheckedTotals().Get(SurvivalCompleteType::Pick, 2000), picks + (c.taken ? 1 : 0));
    }
    // The wave state is static and must not stay set for what follows.
    SpawnEventSystem::OnWaveEnd();
    // The ordinary pick routines never meet a block.
    hero->StatsInfo->magnet = 0;
    world->DoPlayerPick(0, -1);
    for (BlocksHandler* block : BatchPool<BlocksHandler>::All()) EXPECT_FALSE(block->IsPicking);

    // A pile hands out its top block, whichever was asked for, and says so when it is empty.
    auto* pile = hero->gameObject()->AddComponent<ObjectPile>();
    auto* bottom = Lay<BlocksHandler>(Vector3(40, 0, 0), wood);
    auto* top = Lay<BlocksHandler>(Vector3(41, 0, 0), wood);
    pile->OnPropAdded(*bottom);
    pile->OnPropAdded(*top);
    EXPECT_EQ(pile->OnPropRemoved(*bottom, nullptr), top);
    EXPECT_EQ(pile->OnPropRemoved(*bottom, nullptr), bottom);
    // Earlier log lines are dropped, so the single error counted below belongs to the removal from
    // the empty pile.
    logs.Clear();
    EXPECT_EQ(pile->OnPropRemoved(*bottom, nullptr), nullptr);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "No objects in the pile"), 1);
}

TEST_F(PropsTest, AFenceOpensTheWindowAndGoesDownWhenItsLifeIsUp) {
    StartWithHero();
    engine::GameObject* object = engine::GameObject::Create("Fence");
    // The object stays inactive until the clip and Life are set, so that the fence does not start
    // before it is fully configured.
    object->SetActive(false);
    auto* animation = object->AddComponent<engine::Animation>();
    animation->playAutomatically = false;
    animation->AddClip(std::make_shared<engine::AnimationClip>("FenceDown", 5.0f));
    auto* fence = object->AddComponent<FenceHandler>();
    fence->Life = 1;
    object->SetActive(true);
    // The reference turns false once the object is destroyed, where the plain pointer would
    // dangle.
    engine::Ref<engine::GameObject> ref(object);
    Frames(1);
    EXPECT_TRUE(world->IsFence);
    // Life is 1 s, and the extra frame carries the fence past its end.
    Frames(static_cast<int>(1 / kFrame) + 1);
    EXPECT_FALSE(world->IsFence);
    EXPECT_TRUE(fence->isDead);
    EXPECT_TRUE(animation->IsPlaying("FenceDown"));
    // Stops about two frames short of DownTime. The four frames after the check then carry it past
    // the moment of removal.
    Frames(static_cast<int>(FenceHandler::DownTime / kFrame) - 2);
    EXPECT_TRUE(ref) << "it lingers while it goes down";
    Frames(4);
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace flowtest
