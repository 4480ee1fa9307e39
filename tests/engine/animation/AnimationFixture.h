/*
 * Builds the clips, events, controller and animator that the animation tests share. The controller
 * builder makes a new controller on each call but shares the clips it is given, so a test may add
 * states or parameters to one controller without touching another. The fixture joins these with a
 * runtime and a log capture, and its helpers create an animator on a new object and count the
 * warnings logged so far.
 */
#pragma once
// A fresh runtime per test with logs captured, and the small actor controller most tests play:
// "Base Layer" with Idle (1 s, loops), Walk (2 s, loops) and Attack (0.5 s, once); "WeaponActions"
// (weight 0) with Aim (1 s, loops).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"

namespace animtest {

using engine::AnimationClip;
using engine::AnimationClipPtr;
using engine::Animator;
using engine::AnimatorController;

inline AnimationClipPtr Clip(std::string name, float length, bool loop,
                             std::vector<engine::AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    for (auto& event : events) clip->AddEvent(std::move(event));
    return clip;
}

inline engine::AnimationEvent Event(float time, std::string function, std::string text = {}) {
    engine::AnimationEvent event;
    event.time = time;
    event.functionName = std::move(function);
    event.stringParameter = std::move(text);
    return event;
}

struct ActorClips {
    AnimationClipPtr idle = Clip("idle", 1.0f, true);
    AnimationClipPtr walk = Clip("walk", 2.0f, true);
    AnimationClipPtr attack = Clip("attack", 0.5f, false);
    AnimationClipPtr aim = Clip("aim", 1.0f, true);
};

inline std::shared_ptr<AnimatorController> ActorController(const ActorClips& clips) {
    auto controller = std::make_shared<AnimatorController>("Actor");
    controller->AddState(0, "Idle", clips.idle);
    controller->AddState(0, "Walk", clips.walk);
    controller->AddState(0, "Attack", clips.attack);
    // Layer 0 is there without being added; AddLayer returns the index of the new layer, which
    // AddState needs.
    const int weapon = controller->AddLayer("WeaponActions");
    controller->AddState(weapon, "Aim", clips.aim);
    return controller;
}

class AnimationTest : public ::testing::Test {
protected:
    // Declared before the runtime, so it is destroyed after it and still captures what the runtime
    // logs on its way down.
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    ActorClips clips;

    Animator* MakeAnimator(std::string name = "actor") {
        return engine::GameObject::Create(std::move(name))->AddComponent<Animator>(ActorController(clips));
    }
    // An empty text counts every warning; otherwise only those whose message contains the text are
    // counted.
    int Warnings(std::string_view text = {}) const { return logs.Count(engine::LogLevel::Warning, text); }
};

}  // namespace animtest
