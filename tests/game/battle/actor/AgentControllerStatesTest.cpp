// The animator side of the controller: the per-frame parameters of living and dead actors, reload states
// and the reload bar, pose groups and the show controller.

#include <memory>
#include <vector>

#include "ControllerFixture.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "game/core/GameEventManager.h"
#include "game/startup/AssetReferences.h"
#include "game/startup/GameLoader.h"

namespace controllertest {
namespace {

using B = WeaponBodyType;
using T = WeaponType;

// The hero is first put in motion with a weapon up and firing, so that each parameter has
// something to lose. With IgnoreDeadAnim set, one frame after the death finds Dead, Aiming and
// Firing false and all four motion values at 0. Without it, Dead is true and the rest keep going.
TEST_F(ControllerTest, ADeadActorStandsStillOrPlaysItsDeathAsItsTroopSays) {
    for (const bool suppressed : {true, false}) {
        // The flag is set on a copy, so the troop that agenttest::Troop hands out keeps its own
        // value for other users.
        auto troop = std::make_shared<TroopInfo>(*agenttest::Troop(agenttest::HeroTroopId));
        troop->IgnoreDeadAnim = suppressed;
        Agent* hero = ReadyHero();
        hero->Init(troop, AgentUtils::GroupPlayerId, -1, -1, nullptr, nullptr, {}, nullptr);
        AgentController& motor = *hero->Controller();
        motor.UpdateWeaponWeight(nullptr, B::Rifle, T::Rifle, nullptr, true);
        motor.SetMoveDir(Vector3::right);
        motor.SetIsFiring(true);
        motor.UpdateMoveState();
        StepFrames(2);
        engine::Animator& anim = *motor.animator();
        // A guard: if the hero were not moving yet, the zeros checked after the death would prove
        // nothing.
        ASSERT_GT(anim.GetFloat("Speed"), 0);
        hero->ToState(AgentState::Died);
        StepFrames(1);
        EXPECT_EQ(anim.GetBool("Dead"), !suppressed);
        for (const char* flag : {"Aiming", "Firing"}) EXPECT_EQ(anim.GetBool(flag), !suppressed) << flag;
        for (const char* value : {"Speed", "MoveSpeed", "X", "Y"}) {
            // The suppressed case asks for exactly 0 after a single frame, so these values have to
            // be cleared at once and not eased down.
            EXPECT_EQ(anim.GetFloat(value) == 0, suppressed) << value << (suppressed ? " suppressed" : "");
        }
        // The actor of this round is removed, with a frame to finish that, before the next round
        // readies its own hero.
        hero->ForceDestroy();
        StepFrames(1);
    }
}

// The frame takes an owner whose feet are its own position as alive without asking it; an owner
// whose feet are elsewhere is asked.
TEST_F(ControllerTest, TheDeadFlagFollowsTheOwnerWhereverItsFeetAre) {
    // Hopeless mode is the case of feet that are elsewhere. Pairing it with both living and dead
    // owners catches a flag that is stuck at either value.
    for (const bool hopeless : {false, true}) {
        for (const bool died : {false, true}) {
            Agent* hero = ReadyHero();
            hero->SetHopelessMode(hopeless);
            StepFrames(1);
            engine::Animator& anim = *hero->Controller()->animator();
            if (died) hero->ToState(AgentState::Died);
            StepFrames(1);
            EXPECT_EQ(anim.GetBool("Dead"), died) << (hopeless ? "hopeless" : "feet here");
            hero->ForceDestroy();
            StepFrames(1);
        }
    }
}

// The controller is swapped twice under a running actor, so the per-frame writes must go by the
// kind the current controller declares for a parameter, not by one learned from an earlier
// controller.
TEST_F(ControllerTest, TheFrameWritesFollowAControllerThatRedeclaresTheirKinds) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    motor.SetMoveDir(Vector3::right);
    motor.UpdateMoveState();
    StepFrames(2);
    ASSERT_GT(anim.GetFloat("Speed"), 0);

    // Speed a bool now: each frame's write is refused as a write by name would be, and the bool
    // keeps its value.
    auto boolSpeed = std::make_shared<engine::AnimatorController>(*controller);
    // The default of true matters: a refused write leaves it standing, while a write that got
    // through as 0 would not.
    boolSpeed->AddParameter({"Speed", engine::AnimatorControllerParameterType::Bool, 0, 0, true});
    anim.SetRuntimeAnimatorController(boolSpeed);
    // Counted before the frames run, so that the check below sees one warning for each of the two
    // frames.
    const int warned = logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float");
    StepFrames(2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float"), warned + 2);
    EXPECT_TRUE(anim.GetBool("Speed"));

    // A float again, from its default: the frames ease it up from there.
    auto floatSpeed = std::make_shared<engine::AnimatorController>(*controller);
    floatSpeed->AddParameter({"Speed", engine::AnimatorControllerParameterType::Float, 0, 0, false});
    anim.SetRuntimeAnimatorController(floatSpeed);
    // The swap has put Speed back to its default of 0, so a value above 0 later can only come from
    // the two frames that follow.
    ASSERT_FLOAT_EQ(anim.GetFloat("Speed"), 0);
    StepFrames(2);
    EXPECT_GT(anim.GetFloat("Speed"), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float"), warned + 2);
}

// IsAnimReloading can fall in two ways, and both are tried: by the reload state running past its
// end while the animator is still in it, and by leaving the state early.
TEST_F(ControllerTest, AReloadStatePastItsEndClearsTheFlagBeforeItIsLeft) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    const int partial = anim.GetLayerIndex("PartialActions");
    anim.Play("Reload", partial, 0);
    anim.Update(0.5f);
    EXPECT_TRUE(motor.IsAnimReloading);
    // The state has now run for 0.9 s in all. The flag was up at 0.5 s and is down here, although
    // the layer still reports Reload.
    anim.Update(0.4f);
    EXPECT_FALSE(motor.IsAnimReloading);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(partial).IsName("Reload"));
    // Entering the state again from its start must raise the flag anew, even though the earlier
    // pass cleared it.
    anim.Play("Reload", partial, 0);
    anim.Update(0.1f);
    EXPECT_TRUE(motor.IsAnimReloading);
    anim.Play("Empty", partial, 0);
    // A step of no length lets the animator carry out the change to Empty without any time
    // passing, so the flag falls because of the exit alone.
    anim.Update(0.0f);
    EXPECT_FALSE(motor.IsAnimReloading) << "leaving the state";
}

// Both actors make the same calls, and isReloading follows on both. The listener ignores which
// actor it is told of, so the length of the list is what shows the enemy stayed silent: two
// values, not four.
TEST_F(ControllerTest, TheReloadBarHearsTheHeroOnlyAndEndsAtMinusOne) {
    std::vector<float> heard;
    GameEventManager::AddEventListener(GameEvents::UpdateReload,
                                       EventHandler<Agent*, float>(this, [&](Agent*, float progress) {
                                           heard.push_back(progress);
                                       }));
    Agent* hero = ReadyHero();
    Agent* enemy = Spawn(1001);
    for (Agent* actor : {enemy, hero}) {
        AgentController& motor = *actor->Controller();
        motor.ReloadStart();
        EXPECT_TRUE(motor.isReloading);
        motor.UpdateReload(0.5f);
        motor.ReloadStop();
        EXPECT_FALSE(motor.isReloading);
    }
    // The listener holds a reference to the local list, so it must be gone before this test
    // returns.
    GameEventManager::RemoveAllEventListeners(this);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, -1.0f}));
}

TEST_F(ControllerTest, PoseGroupsReplaceClipsAndResetRestoresTheController) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    auto aimClip = std::make_shared<engine::AnimationClip>("aim", 1.0f, true);
    // The clip is named "aim" and its state "Wave". The group entry below says "aim", so
    // replacement goes by the clip's name and not by the state's.
    controller->AddState(0, "Wave", aimClip);
    auto swapped = std::make_shared<engine::AnimationClip>("wave_pose_7", 2.0f, true);

    engine::GameObject* loaderObject = engine::GameObject::Create("Loader");
    made.emplace_back(loaderObject);
    // The motor is never handed this loader; it has to find the pose groups through it by itself.
    // Only group 7 exists.
    auto* loader = loaderObject->AddComponent<GameLoader>();
    loader->assetReferences = std::make_shared<AssetReferences>();
    loader->assetReferences->ActorPoseAnimGroups.groups[7] = {AnimationInfo{"aim", swapped}};

    // An unknown group leaves the running controller as it was and is reported once.
    motor.OverrideBattleAnimGroup(8);  // no such group
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "No pose group 8"), 1);

    motor.OverrideBattleAnimGroup(7);
    auto overrides = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(anim.runtimeAnimatorController());
    ASSERT_TRUE(overrides);
    // The override wraps the default controller instead of changing it, which is what allows the
    // reset below to put the very same default back.
    EXPECT_EQ(overrides->runtimeAnimatorController(), motor.defaultAnimatorController);
    EXPECT_EQ(overrides->ResolveClip(aimClip), swapped);
    motor.OverrideBattleAnimGroup(7);
    EXPECT_EQ(anim.runtimeAnimatorController(), overrides) << "the override of the same base is kept";

    motor.ResetBattleAnimGroup();
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
}

// While isShow is set, the frames must not write to the animator. ToBattle clears it and brings
// back the default controller, after which the writes resume.
TEST_F(ControllerTest, TheShowControllerStopsTheAnimatorStepUntilBattle) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    motor.showAnimatorController = std::make_shared<engine::AnimatorController>("Show");
    motor.ToShow();
    EXPECT_TRUE(motor.isShow);
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.showAnimatorController);
    // The direction is set during the show and not again after it, so the speed seen after
    // ToBattle also proves that the motor remembered it.
    motor.SetMoveDir(Vector3::forward);
    StepFrames(2);
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0) << "nothing is written while showing";
    motor.ToBattle();
    EXPECT_FALSE(motor.isShow);
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
    StepFrames(2);
    EXPECT_GT(anim.GetFloat("Speed"), 0);
}

// The warning comes as soon as the component is added, before any frame, and once per object name.
// After that the calls only have to get through without an animator.
TEST_F(ControllerTest, AControllerWithoutAnimatorSaysSoAndItsStepsDoNothing) {
    engine::GameObject* body = engine::GameObject::Create("Bare");
    made.emplace_back(body);
    auto* motor = body->AddComponent<AgentController>();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "has no animator"), 1);
    // Another of the same name, as a pool's clones are, says nothing more.
    engine::GameObject* twin = engine::GameObject::Create("Bare");
    made.emplace_back(twin);
    twin->AddComponent<AgentController>();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "has no animator"), 1);
    motor->ResetWeaponWeight();
    motor->UpdateWeaponWeight(nullptr, B::Rifle, T::Rifle, nullptr, true);
    motor->ToShow();
    motor->ToBattle();
    motor->OverrideBattleAnimGroup(7);
    motor->ResetBattleAnimGroup();
    motor->Shoot(nullptr, 0);
    motor->FootStep();
    motor->MoveUpdate();
    StepFrames(2);
    // UpdateWeaponWeight set this above. None of the later calls, nor the frames, may clear it
    // just because there is no animator to write to.
    EXPECT_TRUE(motor->IsAiming) << "the weapon set still keeps its own state";
}

}  // namespace
}  // namespace controllertest
