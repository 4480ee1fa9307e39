// The animator side of the controller: weapon sets, the per-frame parameters of living and dead
// actors, reload states and the reload bar, pose groups and the show controller.

#include <memory>
#include <string>
#include <vector>

#include "ControllerFixture.h"
#include "engine/audio/AudioLog.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/Unit.h"
#include "game/core/EventController.h"
#include "game/core/GameEventManager.h"
#include "game/startup/AssetReferences.h"
#include "game/startup/GameLoader.h"

namespace controllertest {
namespace {

struct SetCase {
    const char* name;
    WeaponBodyType body;
    WeaponType type;
    int bodyParam, typeParam;
    float actions, partial;
    bool armed;
    // The kept values start as false and 12: an unarmed set must not touch them.
    bool aiming;
    bool faceMoveDir;
    float turnAngle;
    bool reloadingCleared;
};

class WeaponSets : public ControllerTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(WeaponSets, WriteTheirParametersLayersAndAimState) {
    const SetCase& c = GetParam();
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    motor.IsAiming = false;
    motor.IsFaceMoveDir = false;
    motor.AimTurnAngle = 12;
    anim.SetBool("Reloading", true);
    anim.SetFloat("AttackSpeed", 3);
    anim.SetFloat("ReloadSpeed", 3);
    engine::Transform* grip = agenttest::Child(hero->gameObject(), "Grip")->transform();

    motor.UpdateWeaponWeight(nullptr, c.body, c.type, grip, true);

    EXPECT_EQ(anim.GetInteger("WeaponBodyType"), c.bodyParam);
    EXPECT_EQ(anim.GetInteger("WeaponType"), c.typeParam);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("WeaponActions")), c.actions);
    EXPECT_FLOAT_EQ(anim.GetLayerWeight(anim.GetLayerIndex("PartialActions")), c.partial);
    EXPECT_EQ(anim.GetBool("Armed"), c.armed);
    EXPECT_EQ(motor.IsAiming, c.aiming);
    EXPECT_EQ(motor.IsFaceMoveDir, c.faceMoveDir);
    EXPECT_FLOAT_EQ(motor.AimTurnAngle, c.turnAngle);
    EXPECT_EQ(anim.GetBool("Reloading"), !c.reloadingCleared);
    EXPECT_FLOAT_EQ(anim.GetFloat("AttackSpeed"), 1);
    EXPECT_FLOAT_EQ(anim.GetFloat("ReloadSpeed"), 1);
    EXPECT_EQ(motor.handIKTarget.Get() == grip, c.armed);
}

using B = WeaponBodyType;
using T = WeaponType;
INSTANTIATE_TEST_SUITE_P(
    Table, WeaponSets,
    ::testing::Values(SetCase{"Pistol", B::Pistol, T::Pistol, 1, 1, 1, 0, true, true, false, 30, false},
                      SetCase{"Rifle", B::Rifle, T::Rifle, 2, 2, 1, 0, true, true, false, 30, false},
                      SetCase{"Gatling", B::Gatling, T::Gatling, 3, 8, 1, 0, true, true, false, 30, false},
                      SetCase{"Melee", B::Melee, T::Melee, 4, 5, 1, 0, true, true, false, 0, false},
                      SetCase{"GrenadeBody", B::Grenade, T::Shotgun, 6, 3, 1, 0, true, true, false, 0, false},
                      SetCase{"RifleThrowingGrenades", B::Rifle, T::Grenade, 2, 7, 0, 1, true, true, false, 30, false},
                      SetCase{"MeleeThrowingGrenades", B::Melee, T::Grenade, 2, 7, 0, 1, true, true, false, 0, false},
                      SetCase{"None", B::None, T::None, 0, 0, 0, 0, false, false, true, 12, true},
                      SetCase{"Shield", B::Shield, T::Pistol, 0, 0, 0, 0, false, false, true, 12, true},
                      SetCase{"UnarmedGrenade", B::None, T::Grenade, 0, 7, 0, 1, false, false, true, 12, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControllerTest, ASecondMainWeaponReplacesTheSetOnlyWhenForced) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    auto* first = agenttest::Child(hero->gameObject(), "First")->AddComponent<BulletAgent>();
    auto* second = agenttest::Child(hero->gameObject(), "Second")->AddComponent<BulletAgent>();
    motor.UpdateWeaponWeight(first, B::Rifle, T::Rifle, nullptr, false);
    motor.UpdateWeaponWeight(second, B::Melee, T::Melee, nullptr, false);
    EXPECT_EQ(motor.LastMainWeapon.Get(), first);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 2);
    motor.UpdateWeaponWeight(second, B::Melee, T::Melee, nullptr, true);
    EXPECT_EQ(motor.LastMainWeapon.Get(), second);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 4);
    motor.ResetWeaponWeight();
    EXPECT_FALSE(motor.LastMainWeapon);
    EXPECT_EQ(motor.animator()->GetInteger("WeaponBodyType"), 0);
}

TEST_F(ControllerTest, ADeadActorStandsStillOrPlaysItsDeathAsItsTroopSays) {
    for (const bool suppressed : {true, false}) {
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
        ASSERT_GT(anim.GetFloat("Speed"), 0);
        hero->ToState(AgentState::Died);
        StepFrames(1);
        EXPECT_EQ(anim.GetBool("Dead"), !suppressed);
        for (const char* flag : {"Aiming", "Firing"}) EXPECT_EQ(anim.GetBool(flag), !suppressed) << flag;
        for (const char* value : {"Speed", "MoveSpeed", "X", "Y"}) {
            EXPECT_EQ(anim.GetFloat(value) == 0, suppressed) << value << (suppressed ? " suppressed" : "");
        }
        hero->ForceDestroy();
        StepFrames(1);
    }
}

// The frame takes an owner whose feet are its own position as alive without asking it; an owner
// whose feet are elsewhere is asked.
TEST_F(ControllerTest, TheDeadFlagFollowsTheOwnerWhereverItsFeetAre) {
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
    boolSpeed->AddParameter({"Speed", engine::AnimatorControllerParameterType::Bool, 0, 0, true});
    anim.SetRuntimeAnimatorController(boolSpeed);
    const int warned = logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float");
    StepFrames(2);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float"), warned + 2);
    EXPECT_TRUE(anim.GetBool("Speed"));

    // A float again, from its default: the frames ease it up from there.
    auto floatSpeed = std::make_shared<engine::AnimatorController>(*controller);
    floatSpeed->AddParameter({"Speed", engine::AnimatorControllerParameterType::Float, 0, 0, false});
    anim.SetRuntimeAnimatorController(floatSpeed);
    ASSERT_FLOAT_EQ(anim.GetFloat("Speed"), 0);
    StepFrames(2);
    EXPECT_GT(anim.GetFloat("Speed"), 0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "'Speed' is a Bool, not a Float"), warned + 2);
}

TEST_F(ControllerTest, AReloadStatePastItsEndClearsTheFlagBeforeItIsLeft) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    const int partial = anim.GetLayerIndex("PartialActions");
    anim.Play("Reload", partial, 0);
    anim.Update(0.5f);
    EXPECT_TRUE(motor.IsAnimReloading);
    anim.Update(0.4f);
    EXPECT_FALSE(motor.IsAnimReloading);
    EXPECT_TRUE(anim.GetCurrentAnimatorStateInfo(partial).IsName("Reload"));
    anim.Play("Reload", partial, 0);
    anim.Update(0.1f);
    EXPECT_TRUE(motor.IsAnimReloading);
    anim.Play("Empty", partial, 0);
    anim.Update(0.0f);
    EXPECT_FALSE(motor.IsAnimReloading) << "leaving the state";
}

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
    GameEventManager::RemoveAllEventListeners(this);
    EXPECT_EQ(heard, (std::vector<float>{0.5f, -1.0f}));
}

TEST_F(ControllerTest, PoseGroupsReplaceClipsAndResetRestoresTheController) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    auto aimClip = std::make_shared<engine::AnimationClip>("aim", 1.0f, true);
    controller->AddState(0, "Wave", aimClip);
    auto swapped = std::make_shared<engine::AnimationClip>("wave_pose_7", 2.0f, true);

    engine::GameObject* loaderObject = engine::GameObject::Create("Loader");
    made.emplace_back(loaderObject);
    auto* loader = loaderObject->AddComponent<GameLoader>();
    loader->assetReferences = std::make_shared<AssetReferences>();
    loader->assetReferences->ActorPoseAnimGroups.groups[7] = {AnimationInfo{"aim", swapped}};

    motor.OverrideBattleAnimGroup(8);  // no such group
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "No pose group 8"), 1);

    motor.OverrideBattleAnimGroup(7);
    auto overrides = std::dynamic_pointer_cast<engine::AnimatorOverrideController>(anim.runtimeAnimatorController());
    ASSERT_TRUE(overrides);
    EXPECT_EQ(overrides->runtimeAnimatorController(), motor.defaultAnimatorController);
    EXPECT_EQ(overrides->ResolveClip(aimClip), swapped);
    motor.OverrideBattleAnimGroup(7);
    EXPECT_EQ(anim.runtimeAnimatorController(), overrides) << "the override of the same base is kept";

    motor.ResetBattleAnimGroup();
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
}

TEST_F(ControllerTest, TheShowControllerStopsTheAnimatorStepUntilBattle) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    motor.showAnimatorController = std::make_shared<engine::AnimatorController>("Show");
    motor.ToShow();
    EXPECT_TRUE(motor.isShow);
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.showAnimatorController);
    motor.SetMoveDir(Vector3::forward);
    StepFrames(2);
    EXPECT_FLOAT_EQ(anim.GetFloat("Speed"), 0) << "nothing is written while showing";
    motor.ToBattle();
    EXPECT_FALSE(motor.isShow);
    EXPECT_EQ(anim.runtimeAnimatorController(), motor.defaultAnimatorController);
    StepFrames(2);
    EXPECT_GT(anim.GetFloat("Speed"), 0);
}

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
    EXPECT_TRUE(motor->IsAiming) << "the weapon set still keeps its own state";
}

}  // namespace
}  // namespace controllertest

namespace controllertest {
namespace {

TEST_F(ControllerTest, ToolUseSuspendsTheArmedSetAndItsEndArmsEvenWithoutAWeapon) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    engine::Animator& anim = *motor.animator();
    auto* weapon = agenttest::Child(hero->gameObject(), "Gun")->AddComponent<BulletAgent>();
    motor.UpdateWeaponWeight(weapon, B::Rifle, T::Rifle, nullptr, true);
    motor.isReloading = true;
    StepFrames(1);
    ASSERT_TRUE(anim.GetBool("Aiming"));
    ASSERT_TRUE(anim.GetBool("Reloading"));

    Unit* tree = agenttest::Child(hero->gameObject(), "Tree")->AddComponent<Unit>();
    tree->StackType = StackType::Wood;
    hero->UseTool(tree);
    EXPECT_TRUE(anim.GetBool("UseTool"));
    EXPECT_FALSE(anim.GetBool("Armed"));
    EXPECT_EQ(anim.GetInteger("WeaponBodyType"), 0);
    EXPECT_FALSE(motor.IsAiming);
    StepFrames(2);
    EXPECT_TRUE(anim.GetBool("Aiming")) << "kept from before the tool";
    EXPECT_TRUE(weapon->IsHideWeapon);

    hero->ResetUseTool();
    EXPECT_FALSE(anim.GetBool("UseTool"));
    EXPECT_TRUE(anim.GetBool("Armed"));
    EXPECT_TRUE(motor.IsAiming);
    EXPECT_FALSE(weapon->IsHideWeapon);

    motor.ResetWeaponWeight();
    hero->UseTool(tree);
    hero->ResetUseTool();
    EXPECT_TRUE(anim.GetBool("Armed")) << "even without a main weapon";
}

}  // namespace
}  // namespace controllertest


namespace controllertest {
namespace {

TEST_F(ControllerTest, FootstepsKeepTheirRateAndFollowTheSpeedQuieterWhileAiming) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    motor.Audio = hero->gameObject()->AddComponent<engine::AudioSource>();
    motor.FootStep();  // no clips yet: nothing
    motor.Footsteps = {engine::AudioClip::Make("Sounds/step_a", 0.1f), engine::AudioClip::Make("Sounds/step_b", 0.1f)};
    motor.GeneralFootStepsVolume = 0.5f;
    motor.IsAiming = false;
    engine::AudioLog::Clear();

    struct Step {
        int framesBefore;
        bool aiming;
        float speed;
        bool heard;
        float volume;
    };
    // 0.4 s between steps: 24 frames of 1/60 s.
    const Step steps[] = {{24, false, 0.8f, true, 0.4f}, {6, false, 0.8f, false, 0}, {24, true, 1.0f, true, 0.25f}};
    int heard = 0;
    for (const Step& step : steps) {
        StepFrames(step.framesBefore);
        motor.IsAiming = step.aiming;
        motor.animator()->SetFloat("Speed", step.speed);
        motor.FootStep();
        const auto& events = engine::AudioLog::Events();
        const bool played = !events.empty() && static_cast<int>(events.size()) > heard;
        EXPECT_EQ(played, step.heard) << step.framesBefore;
        if (played) {
            EXPECT_FLOAT_EQ(events.back().volume, step.volume);
            heard = static_cast<int>(events.size());
        }
    }
}

}  // namespace
}  // namespace controllertest

namespace controllertest {
namespace {

// A pooled actor's controller is switched off and on at every despawn and spawn: its animator's
// events reach it once each while it is on, and not at all while it is off.
TEST_F(ControllerTest, AnimationEventsReachAControllerOnceWhileEnabledAcrossReEnables) {
    Agent* hero = ReadyHero();
    AgentController& motor = *hero->Controller();
    motor.Audio = hero->gameObject()->AddComponent<engine::AudioSource>();
    motor.Footsteps = {engine::AudioClip::Make("Sounds/step_a", 0.1f)};
    // Every event would sound, so a second delivery of one event shows.
    motor.FootStepsRate = 0;
    engine::AnimationEvent step;
    step.functionName = "FootStep";
    auto heardAfterOneEvent = [&] {
        engine::AudioLog::Clear();
        motor.animator()->onAnimationEvent.Invoke(step);
        return static_cast<int>(engine::AudioLog::Events().size());
    };

    EXPECT_EQ(heardAfterOneEvent(), 1);
    for (int cycle = 0; cycle < 3; ++cycle) {
        motor.SetEnabled(false);
        EXPECT_EQ(heardAfterOneEvent(), 0) << cycle;
        EXPECT_EQ(AgentController::ForAnimator(motor.animator()), nullptr) << cycle;
        motor.SetEnabled(true);
        EXPECT_EQ(heardAfterOneEvent(), 1) << cycle;
        EXPECT_EQ(AgentController::ForAnimator(motor.animator()), &motor) << cycle;
    }
}

// Two controllers of one animator: it answers to the one enabled last while that one stays on,
// whatever the other does, and to none once that one is off.
TEST_F(ControllerTest, AnAnimatorAnswersToItsLastEnabledControllerWhileItStaysOn) {
    Agent* hero = ReadyHero();
    AgentController* first = hero->Controller();
    const engine::Animator* anim = first->animator();
    AgentController* second = hero->gameObject()->AddComponent<AgentController>();
    ASSERT_EQ(second->animator(), anim);
    EXPECT_EQ(AgentController::ForAnimator(anim), second);
    first->SetEnabled(false);
    EXPECT_EQ(AgentController::ForAnimator(anim), second);
    first->SetEnabled(true);
    EXPECT_EQ(AgentController::ForAnimator(anim), first);
    first->SetEnabled(false);
    EXPECT_EQ(AgentController::ForAnimator(anim), nullptr);
    // The other's end must not take away an entry that is live again.
    second->SetEnabled(false);
    second->SetEnabled(true);
    engine::Object::DestroyImmediate(first);
    EXPECT_EQ(AgentController::ForAnimator(anim), second);
    second->SetEnabled(false);
    EXPECT_EQ(AgentController::ForAnimator(anim), nullptr);
    second->SetEnabled(true);
    EXPECT_EQ(AgentController::ForAnimator(anim), second);
}

}  // namespace
}  // namespace controllertest
