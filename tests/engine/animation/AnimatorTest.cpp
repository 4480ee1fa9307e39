/*
 * Checks animators from the outside: parameters, playing and blending states, layer weights,
 * override controllers and the notices they send. The aliases near the top only give the groups
 * their own suite names; all share one fixture, so each test starts with a fresh runtime, log
 * capture and clips. Play, CrossFade and a controller switch show in the state info at once, while
 * notices are read after an Update, which is why some tests call Update with zero time. Time is
 * moved by hand through Update, except in the last test, where the runtime's frames move it.
 * Refused calls are checked by counting captured log messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/object/Time.h"

namespace animtest {
namespace {

using engine::AnimatorControllerParameterType;
using engine::AnimatorOverrideController;
using engine::AnimatorStateInfo;

using AnimatorParameters = AnimationTest;
using AnimatorPlay = AnimationTest;
using AnimatorLayers = AnimationTest;
using AnimatorOverrides = AnimationTest;
using AnimatorNotices = AnimationTest;

TEST_F(AnimatorParameters, EachKindKeepsItsValueAndRefusesTheOthers) {
    Animator* animator = MakeAnimator();
    animator->SetFloat("Speed", 2.5f);
    animator->SetInteger("Weapon", 3);
    animator->SetBool("Armed", true);
    animator->SetTrigger("Shoot");

    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 3);
    EXPECT_TRUE(animator->GetBool("Armed"));
    EXPECT_TRUE(animator->GetBool("Shoot"));

    // A setter of another kind changes nothing and says so.
    animator->SetInteger("Speed", 7);
    // GetBool reads a trigger, yet SetBool may not write one: a trigger changes through SetTrigger
    // and ResetTrigger.
    animator->SetBool("Shoot", false);
    animator->SetFloat("Armed", 1.0f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_TRUE(animator->GetBool("Shoot"));
    EXPECT_TRUE(animator->GetBool("Armed"));
    EXPECT_EQ(Warnings("parameter 'Speed' is a Float, not a Int"), 1);
    // Each refusal has "not a" in its message, so this counts all three wrong writes, the one
    // checked above included.
    EXPECT_EQ(Warnings("not a"), 3);

    // A trigger stays set across updates until reset; unknown names read as zero.
    animator->Update(1.0f);
    EXPECT_TRUE(animator->GetBool("Shoot"));
    animator->ResetTrigger("Shoot");
    EXPECT_FALSE(animator->GetBool("Shoot"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
    // Reading an unknown name must not declare it, unlike writing one.
    EXPECT_FALSE(animator->HasParameter("Missing"));
}

TEST_F(AnimatorParameters, DeclaredDefaultsAndValuesSurviveAControllerSwitch) {
    auto battle = ActorController(clips);
    battle->AddParameter({.name = "AttackSpeed", .type = AnimatorControllerParameterType::Float, .defaultFloat = 1.0f});
    auto show = ActorController(clips);
    show->AddParameter({.name = "Show", .type = AnimatorControllerParameterType::Trigger});
    Animator* animator = engine::GameObject::Create("hero")->AddComponent<Animator>(battle);
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.0f);

    animator->SetFloat("AttackSpeed", 1.5f);
    animator->SetRuntimeAnimatorController(show);
    // The second controller does not declare AttackSpeed, yet the written 1.5 stays: values belong
    // to the animator, and a switch neither drops them nor puts them back to the old default.
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 1.5f);
    EXPECT_TRUE(animator->HasParameter("Show"));
    EXPECT_FALSE(animator->GetBool("Show"));
}

TEST_F(AnimatorParameters, DampedFloatEasesTowardTheTargetWithoutOvershoot) {
    Animator* animator = MakeAnimator();
    // The undamped form writes the value directly and so fixes where the easing starts.
    animator->SetFloat("Speed", 0.0f);
    float previous = 0.0f;
    // Thirty frames of 1/30 s make one second. The checks fix no particular curve, only that no
    // frame falls back or passes 4, and that less than 0.1 of the way is left at the end.
    for (int frame = 0; frame < 30; ++frame) {
        animator->SetFloat("Speed", 4.0f, 0.1f, 1.0f / 30.0f);
        const float now = animator->GetFloat("Speed");
        EXPECT_GE(now, previous) << "frame " << frame;
        EXPECT_LE(now, 4.0f) << "frame " << frame;
        previous = now;
    }
    EXPECT_GT(previous, 3.9f);  // a second is ten damp times
    // Part-way after one frame, not there at once.
    animator->SetFloat("X", 0.0f);
    // One frame of 0.02 s is a tenth of the 0.2 s damp time, so the value must move, but by less
    // than half of the way.
    animator->SetFloat("X", 1.0f, 0.2f, 0.02f);
    EXPECT_GT(animator->GetFloat("X"), 0.0f);
    EXPECT_LT(animator->GetFloat("X"), 0.5f);
    // No frame time, no movement; no damp time, straight there.
    animator->SetFloat("X", 1.0f, 0.2f, 0.0f);
    const float held = animator->GetFloat("X");
    EXPECT_LT(held, 0.5f);
    // With a damp time of zero the target is written directly, here also downward and past zero.
    animator->SetFloat("X", -2.0f, 0.0f, 0.02f);
    EXPECT_FLOAT_EQ(animator->GetFloat("X"), -2.0f);
}

TEST_F(AnimatorPlay, PlaySwitchesAtOnceAndKeepsOrRestartsTheTime) {
    Animator* animator = MakeAnimator();
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // the default state
    animator->Update(0.25f);
    // Normalized time counts lengths of the clip: 0.25 s of a 1 s clip is 0.25.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    animator->Play("Walk");
    AnimatorStateInfo walk = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(walk.IsName("Walk"));
    EXPECT_EQ(walk.nameHash, Animator::StringToHash("Walk"));
    EXPECT_FLOAT_EQ(walk.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(walk.length, 2.0f);
    EXPECT_TRUE(walk.loop);

    animator->Update(0.5f);
    animator->Play("Walk");  // already playing: goes on
    // 0.5 s of the 2 s clip. Without an explicit time, playing the state that already plays leaves
    // its time alone; a restart here would read 0.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    animator->Play("Walk", 0, 0.0f);  // an explicit time starts it over
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The hash of a name finds the same state as the name itself, and the third argument is a
    // normalized start time.
    animator->Play(Animator::StringToHash("Idle"), 0, 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // Layer -1 finds the layer that has the state; the others are untouched.
    animator->Play("Aim", -1, 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Missing states and layers are warnings and change nothing.
    animator->Play("Fly");
    animator->Play("Walk", 1);
    // Walk exists only on layer 0, and there is no layer 5, so this call and the one before it
    // each log a warning. That makes the two counted below.
    animator->Play("Walk", 5);
    EXPECT_EQ(Warnings("Play 'Fly'"), 1);
    EXPECT_EQ(Warnings("Play 'Walk'"), 2);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Aim"));
    // Asking for a layer that does not exist returns an info without a name rather than failing.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(7).name.empty());
}

TEST_F(AnimatorPlay, LoopingStatesCountPassesAndOthersRunPastTheirEnd) {
    struct Case {
        const char* state;
        float seconds;
        float normalized;
    };
    const Case cases[] = {
        {"Idle", 2.25f, 2.25f},   // 1 s loop: two passes and a quarter
        {"Walk", 3.0f, 1.5f},     // 2 s loop
        {"Attack", 0.75f, 1.5f},  // 0.5 s, once: past its end, holding the last pose
    };
    for (const Case& c : cases) {
        Animator* animator = MakeAnimator(c.state);
        animator->Play(c.state);
        // The time is split over three updates, so it must add up across calls. Thirds round in
        // float, hence the tolerance in the check below.
        for (int i = 0; i < 3; ++i) animator->Update(c.seconds / 3.0f);
        const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state));
        // A looping state's time is not wrapped back to 0..1: its whole part counts finished
        // passes. The one-shot runs on as well: 0.75 s of a 0.5 s clip reads 1.5.
        EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-5f) << c.state;
    }
}

TEST_F(AnimatorPlay, SpeedsScaleTheTimeAndStopPlaybackHoldsIt) {
    Animator* animator = MakeAnimator();
    animator->speed = 2.0f;
    // MakeAnimator always installs a plain AnimatorController, which is what makes this unchecked
    // cast valid.
    auto controller = std::static_pointer_cast<AnimatorController>(animator->runtimeAnimatorController());
    // The state is added to a controller already in use, and Play must find it. It borrows the 2 s
    // walk clip and has a speed of its own.
    controller->AddState(0, "Run", clips.walk)->speed = 1.5f;
    animator->Play("Run");
    animator->Update(0.5f);  // 0.5 s x 2 x 1.5 of a 2 s clip
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);

    animator->StopPlayback();
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    // Play also ends the stop. Afterwards only the animator's speed counts, since Run's 1.5
    // belongs to that state: 0.25 s x 2 of a 1 s clip is 0.5.
    animator->Play("Idle");
    EXPECT_FALSE(animator->playbackStopped());
    animator->Update(0.25f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorPlay, CrossFadeBlendsOverALengthOfTheCurrentState) {
    Animator* animator = MakeAnimator();
    std::vector<std::string> seen;
    animator->onStateEnter.Add([&](const AnimatorStateInfo& s, int layer) {
        seen.push_back("enter " + s.name + (layer ? " " + std::to_string(layer) : ""));
    });
    animator->onStateExit.Add([&](const AnimatorStateInfo& s, int) { seen.push_back("exit " + s.name); });
    animator->Update(0.0f);
    // The default states are entered too, lower layer first, and the zero-length update is enough
    // to report them.
    ASSERT_EQ(seen, (std::vector<std::string>{"enter Idle", "enter Aim 1"}));  // each layer's default
    seen.clear();

    // The duration is a share of the current state's length and not seconds: 0.5 of a 1 s clip is
    // a blend of 0.5 s. Until it ends, Idle stays the current state and Walk is the next one.
    animator->CrossFade("Walk", 0.5f);  // half of Idle's 1 s
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Walk"));
    animator->Update(0.3f);
    EXPECT_TRUE(animator->IsInTransition(0));
    // Walk advances during the blend: 0.3 s of its 2 s is 0.15.
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 0.15f);  // the target runs too
    animator->CrossFade("Walk", 0.5f);  // already blending into it: no restart
    animator->Update(0.2f);
    // 0.3 s and 0.2 s fill the 0.5 s blend, so Walk becomes current and keeps the time it
    // gathered: 0.5 s of 2 s is 0.25. Had the repeated CrossFade restarted the blend, it would
    // still be running here.
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    // A blend enters its target when it starts and leaves the old state when it ends, so enter
    // comes before exit.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Walk", "exit Idle"}));

    // Interrupting a blend lands on its target first; a zero duration is a Play.
    seen.clear();
    animator->CrossFade("Attack", 0.1f);
    // The second call cuts the first blend short: Attack becomes the current state at once, and
    // the blend to Idle starts from there.
    animator->CrossFade("Idle", 0.5f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Idle"));
    animator->CrossFade("Walk", 0.0f, 0, 0.5f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    animator->Update(0.0f);
    // Each blend reports enter at its start and exit when it is cut short. The final zero-length
    // blend acts as Play, which leaves the old state before entering the new one, so there "exit
    // Idle" comes before "enter Walk".
    EXPECT_EQ(seen, (std::vector<std::string>{"enter Attack", "exit Walk", "enter Idle", "exit Attack", "exit Idle",
                                              "enter Walk"}));
}

TEST_F(AnimatorLayers, WeightsByLayerNameAndIndex) {
    Animator* animator = MakeAnimator();
    ASSERT_EQ(animator->layerCount(), 2);
    const int weapon = animator->GetLayerIndex("WeaponActions");
    EXPECT_EQ(weapon, 1);
    EXPECT_EQ(animator->GetLayerName(weapon), "WeaponActions");
    EXPECT_EQ(animator->GetLayerIndex("PartialActions"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 0.0f);

    animator->SetLayerWeight(weapon, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 1.0f);
    animator->SetLayerWeight(-1, 1.0f);
    // Writing the weight of a missing layer logs a warning, whereas looking up an unknown layer
    // name just returned -1.
    EXPECT_EQ(Warnings("no layer -1"), 1);

    // A new controller brings its own default weights.
    animator->SetRuntimeAnimatorController(ActorController(clips));
    // Unlike parameter values, a layer weight set by hand is lost when the controller changes,
    // even if the new one has a layer of the same name.
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(weapon), 0.0f);
}

TEST_F(AnimatorLayers, EventsOfALayerAtWeightZeroStaySilent) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, "Run", Clip("run", 1.0f, true, {Event(0.5f, "FootStep")}));
    const int upper = controller->AddLayer("PartialActions");
    controller->AddState(upper, "Throw", Clip("throw", 1.0f, false, {Event(0.5f, "ThrowG")}));
    Animator* animator = engine::GameObject::Create("hero")->AddComponent<Animator>(controller);
    std::vector<std::string> calls;
    animator->onAnimationEvent.Add([&](const engine::AnimationEvent& e) { calls.push_back(e.functionName); });

    // Both layers run past 0.5 here, but the upper one has weight 0, so only the base layer's
    // event goes out.
    animator->Update(0.6f);
    EXPECT_EQ(calls, std::vector<std::string>{"FootStep"});
    animator->SetLayerWeight(upper, 1.0f);
    animator->Play("Throw", upper, 0.0f);
    // Run goes from 0.6 to 1.6 and passes its event again at 1.5; Throw, restarted at 0 and now
    // with weight, passes its own at 0.5. The base layer's event comes first.
    animator->Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"FootStep", "FootStep", "ThrowG"}));
}

TEST_F(AnimatorOverrides, ClipsSwapByOriginalNameAndTheBaseComesBack) {
    auto base = ActorController(clips);
    Animator* animator = engine::GameObject::Create("hero")->AddComponent<Animator>(base);
    auto pose = std::make_shared<AnimatorOverrideController>(base);
    const AnimationClipPtr rifleIdle = Clip("rifle_idle", 3.0f, true);
    // Overrides are keyed by the name of the original clip, "idle", and not by the state name
    // "Idle".
    pose->SetOverride("idle", rifleIdle);
    // A name that no clip in the base has is accepted and kept; it is the one override still
    // counted below after "idle" is removed.
    pose->SetOverride("no_such_clip", Clip("x", 1.0f, false));

    EXPECT_EQ(pose->GetOverride("idle"), rifleIdle);
    EXPECT_EQ(pose->GetOverride("walk"), nullptr);
    EXPECT_EQ(pose->ResolveClip(clips.idle), rifleIdle);
    EXPECT_EQ(pose->ResolveClip(clips.walk), clips.walk);
    // The same address, not an equal copy: an override controller swaps clips only and reads its
    // layers and states from its base.
    EXPECT_EQ(&pose->layers(), &base->layers());

    animator->Play("Walk");
    animator->SetRuntimeAnimatorController(pose);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));  // restarts in the default state
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 3.0f);
    animator->Update(1.5f);
    // 1.5 s of the replacing clip's 3 s; with the original clip's length this would read 1.5.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);

    // An override over the override wins; a null clip removes a swap; changes show at once.
    auto troop = std::make_shared<AnimatorOverrideController>(pose);
    troop->SetOverride("idle", Clip("troop_idle", 4.0f, true));
    // troop rests on pose, which rests on base. The outermost swap is used, although pose has its
    // own one for the same clip.
    EXPECT_EQ(troop->ResolveClip(clips.idle)->name, "troop_idle");
    pose->SetOverride("idle", nullptr);
    EXPECT_EQ(pose->overridesCount(), 1);
    // The animator still plays pose and gets no update in between, so the length must come from a
    // fresh look at the clip and not from a stored value.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    animator->SetRuntimeAnimatorController(base);
    EXPECT_EQ(animator->runtimeAnimatorController(), base);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.0f);

    // troop already has pose as its base, so accepting this would make looking up a clip go round
    // without end. The call is refused with an error, and pose keeps the base it had.
    pose->SetRuntimeAnimatorController(troop);  // would loop back to itself
    EXPECT_EQ(pose->runtimeAnimatorController(), base);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "cannot be its own base"), 1);
}

// An animator keeps the states and clips it looked up between updates: each change of what the
// playing state plays must show in the very next step.
TEST_F(AnimatorOverrides, EachStepGoesByTheClipThatPlaysNow) {
    // Three controllers stacked as troop over pose over base, with another base to swap in.
    // Members are initialized in the order they are declared, and the later ones use base and
    // pose, so that order must stay.
    struct Chain {
        std::shared_ptr<AnimatorController> base = std::make_shared<AnimatorController>();
        engine::AnimatorState* idle = base->AddState(0, "Idle", Clip("idle", 1.0f, true));
        std::shared_ptr<AnimatorOverrideController> pose = std::make_shared<AnimatorOverrideController>(base);
        std::shared_ptr<AnimatorOverrideController> troop = std::make_shared<AnimatorOverrideController>(pose);
        std::shared_ptr<AnimatorController> other = [] {
            auto made = std::make_shared<AnimatorController>();
            made->AddState(0, "Idle", Clip("other_idle", 5.0f, true));
            return made;
        }();
    };
    struct Case {
        const char* name;
        // Runs before the animator exists and sets the starting clip; change then runs between two
        // updates, while the state plays.
        std::function<void(Chain&)> before;
        std::function<void(Chain&)> change;
        float lengthBefore, lengthAfter;
    };
    const auto nothing = [](Chain&) {};
    const Case cases[] = {
        {"an override on the playing controller", nothing,
         [](Chain& c) { c.troop->SetOverride("idle", Clip("troop_idle", 2.0f, true)); }, 1.0f, 2.0f},
        {"an override on its base", nothing,
         [](Chain& c) { c.pose->SetOverride("idle", Clip("pose_idle", 4.0f, true)); }, 1.0f, 4.0f},
        {"an override removed", [](Chain& c) { c.troop->SetOverride("idle", Clip("troop_idle", 2.0f, true)); },
         [](Chain& c) { c.troop->SetOverride("idle", nullptr); }, 2.0f, 1.0f},
        {"overrides cleared", [](Chain& c) { c.pose->SetOverride("idle", Clip("pose_idle", 4.0f, true)); },
         [](Chain& c) { c.pose->ClearOverrides(); }, 4.0f, 1.0f},
        {"the base swapped", nothing, [](Chain& c) { c.troop->SetRuntimeAnimatorController(c.other); }, 1.0f, 5.0f},
        {"the state's own clip replaced", nothing, [](Chain& c) { c.idle->motion = Clip("longer_idle", 8.0f, true); },
         1.0f, 8.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chain chain;
        c.before(chain);
        Animator* animator = engine::GameObject::Create("actor")->AddComponent<Animator>(chain.troop);
        animator->Update(0.25f);
        c.change(chain);
        animator->Update(0.5f);
        // The time passed before the change stays and only the new step is measured by the new
        // length: with the override on the playing controller, 0.25 / 1 + 0.5 / 2 = 0.5. A swapped
        // base whose state has the same name carries the time on as well, whereas giving the
        // animator itself another controller starts it over.
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime,
                        0.25f / c.lengthBefore + 0.5f / c.lengthAfter);
    }

    // A layer added to a playing controller plays from the next update on.
    Chain chain;
    Animator* animator = engine::GameObject::Create("actor")->AddComponent<Animator>(chain.troop);
    animator->Update(0.25f);
    const int upper = chain.base->AddLayer("Upper", 0.5f);
    chain.base->AddState(upper, "Wave", Clip("wave", 2.0f, true));
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(upper), 0.5f);
    // Only the update after the layer was added counts: 0.5 s of 2 s is 0.25. The 0.25 s played
    // before it does not.
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(upper).normalizedTime, 0.25f);
}

TEST_F(AnimatorOverrides, AnOverrideWithoutABaseHasNothingToPlay) {
    Animator* animator = MakeAnimator();
    // With no base there are no layers either, so Play can only warn, Update has nothing to
    // advance and the state info stays empty.
    animator->SetRuntimeAnimatorController(std::make_shared<AnimatorOverrideController>());
    EXPECT_EQ(animator->layerCount(), 0);
    animator->Play("Idle");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
    EXPECT_EQ(Warnings("Play 'Idle'"), 1);
}

TEST_F(AnimatorNotices, EventsFireOncePerPass) {
    auto controller = std::make_shared<AnimatorController>();
    // Events at the start, inside and at the very end of each clip.
    controller->AddState(0, "Loop", Clip("loop", 1.0f, true, {Event(0.0f, "Start"), Event(0.5f, "Mid"),
                                                             Event(1.0f, "End")}));
    controller->AddState(0, "Once", Clip("once", 1.0f, false, {Event(0.0f, "Start"), Event(0.5f, "Mid"),
                                                              Event(1.0f, "End")}));
    struct Case {
        const char* state;
        float step;
        int steps;
        int starts, mids, ends;
    };
    // The 0.3 s row reaches 2.7 s: starts at 0, 1 and 2, middles at 0.5, 1.5 and 2.5, ends at 1
    // and 2. The single 2.75 s frame crosses the same ones and must send as many. Steps of 0.25
    // add up exactly in binary floating point, so those rows really do land on the boundaries.
    const Case cases[] = {
        {"Loop", 0.25f, 12, 3, 3, 2},  // 3 s: the end of pass 3 is the start of pass 4, still ahead
        {"Loop", 0.25f, 13, 4, 3, 3},  // steps that land exactly on the pass boundaries
        {"Loop", 0.3f, 9, 3, 3, 2},
        {"Loop", 2.75f, 1, 3, 3, 2},  // one long frame crosses several passes
        {"Once", 0.25f, 12, 1, 1, 1},
        {"Once", 5.0f, 2, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Animator* animator = engine::GameObject::Create("a")->AddComponent<Animator>(controller);
        std::map<std::string, int> counts;
        animator->onAnimationEvent.Add([&](const engine::AnimationEvent& e) { ++counts[e.functionName]; });
        animator->Play(c.state);
        for (int i = 0; i < c.steps; ++i) animator->Update(c.step);
        // Reading the map by name yields 0 for an event that never fired, so a missing one fails
        // the check cleanly.
        EXPECT_EQ(counts["Start"], c.starts) << c.state << " step " << c.step << " x" << c.steps;
        EXPECT_EQ(counts["Mid"], c.mids) << c.state << " step " << c.step << " x" << c.steps;
        EXPECT_EQ(counts["End"], c.ends) << c.state << " step " << c.step << " x" << c.steps;
    }
}

TEST_F(AnimatorNotices, EventsCarryTheirParametersAndAJumpSkipsWhatItPasses) {
    auto controller = std::make_shared<AnimatorController>();
    engine::AnimationEvent roll = Event(0.2f, "RollSound", "roll_01");
    // The helper fills in only time, function and text, so the two numbers are set by hand to show
    // that all of them arrive with the event.
    roll.intParameter = 3;
    roll.floatParameter = 0.5f;
    controller->AddState(0, "Roll", Clip("roll", 1.0f, false, {roll, Event(0.6f, "EndThrow")}));
    Animator* animator = engine::GameObject::Create("a")->AddComponent<Animator>(controller);
    std::vector<engine::AnimationEvent> got;
    animator->onAnimationEvent.Add([&](const engine::AnimationEvent& e) { got.push_back(e); });
    animator->Update(0.3f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].functionName, "RollSound");
    EXPECT_EQ(got[0].stringParameter, "roll_01");
    EXPECT_EQ(got[0].intParameter, 3);
    EXPECT_FLOAT_EQ(got[0].floatParameter, 0.5f);
    animator->Play("Roll", 0, 0.7f);  // jumps past EndThrow
    // Plays from 0.7 to 1.0. EndThrow at 0.6 lies between the old time 0.3 and the jump target,
    // and only time that is played through sends events, so the list stays at one.
    animator->Update(0.3f);
    EXPECT_EQ(got.size(), 1u);
}

// Marks a flag on entering its state, clears it once the state passes `end` or is left.
struct ReloadFlag : engine::StateMachineBehaviour {
    explicit ReloadFlag(float endTime) : end(endTime) {}
    float end;
    // The behaviour sits on the controller's state, which several animators can play, so the flag
    // is kept for each animator separately.
    std::map<const Animator*, bool> reloading;
    std::vector<std::string> calls;
    void OnStateEnter(Animator& a, const AnimatorStateInfo& s, int) override {
        reloading[&a] = true;
        calls.push_back("enter " + s.name);
    }
    void OnStateUpdate(Animator& a, const AnimatorStateInfo& s, int) override {
        if (s.normalizedTime >= end) reloading[&a] = false;
    }
    void OnStateExit(Animator& a, const AnimatorStateInfo& s, int) override {
        reloading[&a] = false;
        calls.push_back("exit " + s.name);
    }
};

TEST_F(AnimatorNotices, StateBehavioursSeeEnterUpdatesAndExit) {
    auto controller = ActorController(clips);
    auto flag = std::make_shared<ReloadFlag>(0.8f);
    // This form of AddState takes a length and a loop flag in place of a clip.
    controller->AddState(0, "Reload", 1.0f, false)->behaviours.push_back(flag);
    Animator* animator = engine::GameObject::Create("hero")->AddComponent<Animator>(controller);

    animator->Play("Reload");
    animator->Update(0.5f);
    EXPECT_TRUE(flag->reloading[animator]);
    // The time reaches 0.9, past the 0.8 limit, so the behaviour's own update clears the flag
    // without any exit.
    animator->Update(0.4f);  // past the end time while still in the state
    EXPECT_FALSE(flag->reloading[animator]);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Reload"));
    // An explicit start time on the state already playing counts as leaving and entering again,
    // which gives the second enter and exit pair in the list below.
    animator->Play("Reload", 0, 0.0f);  // a new reload re-enters
    animator->Update(0.1f);
    EXPECT_TRUE(flag->reloading[animator]);
    animator->SetRuntimeAnimatorController(ActorController(clips));  // leaving by a controller switch
    animator->Update(0.0f);
    // The new controller has no Reload state, yet the old one's behaviour still gets its exit;
    // without it the flag would stay up for good.
    EXPECT_FALSE(flag->reloading[animator]);
    EXPECT_EQ(flag->calls, (std::vector<std::string>{"enter Reload", "exit Reload", "enter Reload", "exit Reload"}));
}

struct UpdateCount : engine::StateMachineBehaviour {
    int updates = 0;
    void OnStateUpdate(Animator&, const AnimatorStateInfo&, int) override { ++updates; }
};

// A blend's either end may be the one with behaviours: its updates come while it plays at all.
TEST_F(AnimatorNotices, BehavioursUpdateAtEitherEndOfABlend) {
    struct Case {
        const char* from;
        const char* to;
        int updates;  // over ten frames of 0.1 s, a blend of 0.25 s
    };
    // The states last 1 s, so the blend takes 0.25 s. As the target, Reload updates in all ten
    // frames from the first on. As the source, it updates at 0.1 s and 0.2 s; the third frame
    // passes 0.25 s, ends the blend and leaves it, so the count is 2.
    for (const Case& c : {Case{"Walk", "Reload", 10}, Case{"Reload", "Walk", 2}, Case{"Walk", "Run", 0}}) {
        auto controller = std::make_shared<AnimatorController>();
        controller->AddState(0, "Walk", 1.0f, true);
        controller->AddState(0, "Run", 1.0f, true);
        auto count = std::make_shared<UpdateCount>();
        controller->AddState(0, "Reload", 1.0f, true)->behaviours.push_back(count);
        Animator* animator = engine::GameObject::Create("a")->AddComponent<Animator>(controller);
        animator->Play(c.from);
        animator->CrossFade(c.to, 0.25f);
        for (int frame = 0; frame < 10; ++frame) animator->Update(0.1f);
        EXPECT_EQ(count->updates, c.updates) << c.from << " to " << c.to;
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.to));
    }
}

// Each update's notices are written over the records of earlier ones: every notice reports its own
// state (a long name after a short one and back, that state's length, loop and time, its events in
// between), and once delivered lets go of the controller it kept alive.
TEST_F(AnimatorNotices, EachNoticeReportsItsOwnStateAndLetsGoOfItsController) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, "Idle", Clip("idle", 1.0f, true));
    controller->AddState(0, "Charge and strike from above", Clip("strike", 0.5f, false, {Event(0.1f, "Hit")}));
    controller->AddState(0, "Run", 2.0f, true);
    const std::weak_ptr<AnimatorController> first = controller;
    // Moving the pointer in leaves the test with no strong reference of its own. Otherwise the
    // weak pointer checked at the end could never expire.
    Animator* animator = engine::GameObject::Create("a")->AddComponent<Animator>(std::move(controller));
    std::vector<std::string> seen;
    // Builds one receiver for each kind of notice. The kind is captured by copy because the
    // parameter is gone once note returns, while seen outlives the receivers' calls and is shared
    // by reference.
    const auto note = [&seen](const char* kind) {
        return [&seen, kind](const AnimatorStateInfo& s, int layer) {
            std::ostringstream line;
            // IsName is asked with the info's own name, so a name and hash taken from different
            // states would show up as extra text in the line.
            line << kind << ' ' << s.name << ' ' << s.length << (s.loop ? " loop " : " once ") << s.normalizedTime
                 << (s.IsName(s.name) ? "" : " (hash of another)") << " on " << layer;
            seen.push_back(line.str());
        };
    };
    animator->onStateEnter.Add(note("enter"));
    animator->onStateExit.Add(note("exit"));
    animator->onAnimationEvent.Add([&seen](const engine::AnimationEvent& e) { seen.push_back("event " + e.functionName); });

    animator->Update(0.25f);
    animator->Play("Charge and strike from above", 0, 0.0f);
    animator->Update(0.2f);
    animator->Play("Run", 0, 0.0f);
    animator->Update(0.1f);
    animator->Play("Idle", 0, 0.0f);
    animator->Update(0.1f);
    animator->SetRuntimeAnimatorController(ActorController(clips));
    animator->Update(0.0f);
    // Enter lines show the time at which the state began, exit lines the time it had reached: 0.2
    // s of 0.5 s is 0.4, and 0.1 s of 2 s is 0.05. The last two lines come from the new
    // controller, which also has a second layer.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "enter Idle 1 loop 0 on 0",
                        "exit Idle 1 loop 0.25 on 0",
                        "enter Charge and strike from above 0.5 once 0 on 0",
                        "event Hit",
                        "exit Charge and strike from above 0.5 once 0.4 on 0",
                        "enter Run 2 loop 0 on 0",
                        "exit Run 2 loop 0.05 on 0",
                        "enter Idle 1 loop 0 on 0",
                        "exit Idle 1 loop 0.1 on 0",
                        "enter Idle 1 loop 0 on 0",
                        "enter Aim 1 loop 0 on 1",
                    }));
    // The exit from the old controller's Idle was reported only after the switch, so something had
    // to keep that controller alive until then; once the notice is delivered, nothing may hold it
    // any longer.
    EXPECT_TRUE(first.expired());
}

TEST_F(AnimatorNotices, ReceiversMayUnsubscribeReplayOrDestroyTheAnimator) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState(0, "Hit", Clip("hit", 1.0f, false, {Event(0.1f, "A"), Event(0.2f, "B"), Event(0.3f, "C")}));
    controller->AddState(0, "Idle", 1.0f, true);
    Animator* animator = engine::GameObject::Create("a")->AddComponent<Animator>(controller);
    std::vector<std::string> calls;
    int once = 0;
    // The receiver captures the token by reference, so it reads the value assigned here after Add
    // has returned and can remove itself by it.
    once = animator->onAnimationEvent.Add([&](const engine::AnimationEvent& e) {
        calls.push_back("once " + e.functionName);
        animator->onAnimationEvent.Remove(once);
        animator->Play("Idle");  // takes effect at once; the rest of this update's events still go out
    });
    animator->onAnimationEvent.Add([&](const engine::AnimationEvent& e) {
        calls.push_back("all " + e.functionName);
        // The object is destroyed from inside its own notice, with C still waiting to go out.
        if (e.functionName == "B") engine::Object::DestroyImmediate(animator->gameObject());
    });
    animator->Update(0.5f);
    // One update passes all three events. The first receiver hears only A, and its Play does not
    // hold back B. C is dropped because the animator is gone by then; the pointer must not be used
    // from here on.
    EXPECT_EQ(calls, (std::vector<std::string>{"once A", "all A", "all B"}));
}

TEST_F(AnimatorNotices, TheEngineAdvancesItByScaledOrRealTime) {
    Animator* scaled = MakeAnimator("scaled");
    Animator* real = MakeAnimator("real");
    real->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    Animator* off = MakeAnimator("off");
    off->SetEnabled(false);

    runtime->StepFrames(2, 0.1f);
    EXPECT_NEAR(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    // Scaled time now stands still: the first animator stays at 0.2, while the real-time one goes
    // on for five frames, 0.2 + 0.5 = 0.7. The disabled one was not advanced at all.
    engine::Time::SetTimeScale(0.0f);
    runtime->StepFrames(5, 0.1f);
    EXPECT_NEAR(scaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    EXPECT_NEAR(real->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.7f, 1e-5f);
    EXPECT_FLOAT_EQ(off->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

}  // namespace
}  // namespace animtest
