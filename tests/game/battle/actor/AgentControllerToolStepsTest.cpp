// The controller's tool use, its footsteps and the animation events its animator sends it.

#include "ControllerFixture.h"
#include "engine/audio/AudioLog.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/movement/Unit.h"

namespace controllertest {
namespace {

using B = WeaponBodyType;
using T = WeaponType;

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
