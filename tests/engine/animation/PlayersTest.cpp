#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnimationFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/VertexAnimator.h"
#include "engine/object/Time.h"

namespace animtest {
namespace {

using engine::ClipPlayer;
using engine::ClipState;
using engine::GameObject;
using engine::VertexAnimator;

using LegacyAnimation = AnimationTest;
using ClipPlayerTest = AnimationTest;
using VertexAnimatorTest = AnimationTest;

TEST_F(LegacyAnimation, PlayStopsTheOthersAndAClipThatDoesNotLoopRewindsAtItsEnd) {
    auto* animation = GameObject::Create("panel")->AddComponent<engine::Animation>();
    animation->AddClip(clips.idle);
    animation->AddClip(clips.attack, "Open");
    ASSERT_EQ(animation->GetClipCount(), 2);

    EXPECT_TRUE(animation->Play("idle"));
    animation->Update(0.25f);
    EXPECT_TRUE(animation->Play("Open"));
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(animation->GetState("idle")->time, 0.0f);  // stopping rewinds
    animation->Update(0.3f);
    EXPECT_TRUE(animation->Play("Open"));  // already playing: goes on
    EXPECT_FLOAT_EQ(animation->GetState("Open")->time, 0.3f);
    animation->Update(0.3f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->GetState("Open")->time, 0.0f);
    EXPECT_FLOAT_EQ(animation->GetState("Open")->sampledTime(), 0.5f);  // the last pose is its end

    EXPECT_FALSE(animation->Play("Close"));
    EXPECT_EQ(Warnings("no clip 'Close'"), 1);
}

TEST_F(LegacyAnimation, TimeSetByHandIsShownBySampleAtTimeScaleZero) {
    GameObject* panel = GameObject::Create("panel");
    auto* animation = panel->AddComponent<engine::Animation>();
    animation->clip = clips.idle;
    animation->AddClip(clips.walk);
    animation->playAutomatically = true;
    panel->SetActive(false);
    panel->SetActive(true);  // enabling plays the default clip
    EXPECT_TRUE(animation->IsPlaying("idle"));

    engine::Time::SetTimeScale(0.0f);
    runtime->StepFrames(3, 0.1f);
    engine::AnimationState* idle = animation->GetState("idle");
    EXPECT_FLOAT_EQ(idle->time, 0.0f);  // scaled time stands still
    for (int i = 0; i < animation->GetClipCount(); ++i) animation->GetState(i)->time = 1.25f;
    animation->Sample();
    EXPECT_FLOAT_EQ(idle->sampledTime(), 0.25f);                         // wrapped: the clip loops
    EXPECT_FLOAT_EQ(animation->GetState("walk")->sampledTime(), -1.0f);  // not playing, not shown
}

TEST_F(ClipPlayerTest, PlayingTheSameClipDoesNotRestartIt) {
    auto* player = GameObject::Create("hero")->AddComponent<ClipPlayer>();
    std::shared_ptr<ClipState> walk = player->Play(clips.walk, 0.1f);
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->clip(), clips.walk);
    player->Update(0.5f);
    EXPECT_TRUE(player->IsPlaying(clips.walk));
    EXPECT_EQ(player->Play(clips.walk, 0.1f), walk);
    EXPECT_FLOAT_EQ(walk->time(), 0.5f);
    EXPECT_FLOAT_EQ(walk->weight(), 1.0f);

    // Fading out it still plays but no longer counts; once out it stops and rewinds.
    player->Play(clips.idle, 0.2f);
    player->Update(0.1f);
    EXPECT_TRUE(walk->isPlaying());
    EXPECT_FALSE(player->IsPlaying(clips.walk));
    EXPECT_NEAR(walk->weight(), 0.5f, 1e-5f);
    player->Update(0.1f);
    EXPECT_FALSE(walk->isPlaying());
    EXPECT_FLOAT_EQ(walk->time(), 0.0f);
    EXPECT_TRUE(player->IsPlaying(clips.idle));
    // A stopped state starts over when played again.
    player->Play(clips.walk, 0.0f);
    EXPECT_FLOAT_EQ(walk->time(), 0.0f);
    EXPECT_FALSE(player->GetState(clips.idle)->isPlaying());  // an instant switch stops the rest

    EXPECT_EQ(player->Play(nullptr), nullptr);
    EXPECT_EQ(Warnings("Play without a clip"), 1);
}

TEST_F(ClipPlayerTest, EndCallsComeOncePerPassAndAnotherPlayClearsThem) {
    auto* player = GameObject::Create("hero")->AddComponent<ClipPlayer>();
    std::vector<std::string> ends;
    auto attack = player->Play(clips.attack, 0.1f);
    attack->onEnd = [&] {
        ends.push_back("attack");
        player->Play(clips.idle);  // the actor goes back to idle from its end call
    };
    player->Update(0.3f);
    EXPECT_TRUE(ends.empty());
    player->Update(0.3f);
    EXPECT_EQ(ends, std::vector<std::string>{"attack"});
    EXPECT_TRUE(player->IsPlaying(clips.idle));
    EXPECT_FALSE(attack->onEnd);  // cleared by the Play of idle
    player->Update(0.2f);         // attack fades out past its end: no second call
    EXPECT_EQ(ends.size(), 1u);

    // A looping clip calls at the end of each pass.
    auto idle = player->Play(clips.idle, 0.0f);
    idle->SetTime(0.0f);
    idle->onEnd = [&] { ends.push_back("idle"); };
    player->Update(2.5f);
    EXPECT_EQ(ends, (std::vector<std::string>{"attack", "idle"}));  // 2 passes in one frame: one call
    player->Update(0.5f);
    EXPECT_EQ(ends.size(), 3u);
}

// A player of many clips: a cross-fade between any two of its states, low or high in its list,
// advances both and stops the one faded out.
TEST_F(ClipPlayerTest, CrossFadesWorkAnywhereInALongListOfStates) {
    auto* player = GameObject::Create("hero")->AddComponent<ClipPlayer>();
    std::vector<engine::AnimationClipPtr> many;
    for (int i = 0; i < 40; ++i) many.push_back(std::make_shared<engine::AnimationClip>("c" + std::to_string(i), 4.0f, true));
    for (const auto& clip : many) player->Play(clip, 0.0f);
    const std::pair<int, int> fades[] = {{0, 1}, {30, 31}, {31, 32}, {32, 33}, {39, 0}, {5, 38}};
    for (const auto& [from, to] : fades) {
        SCOPED_TRACE(std::to_string(from) + " to " + std::to_string(to));
        std::shared_ptr<ClipState> out = player->Play(many[from], 0.0f);
        out->SetTime(0.0f);
        std::shared_ptr<ClipState> in = player->Play(many[to], 0.5f);
        player->Update(0.25f);
        EXPECT_TRUE(out->isPlaying());
        EXPECT_NEAR(out->weight(), 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(out->time(), 0.25f);
        EXPECT_NEAR(in->weight(), 0.5f, 1e-5f);
        EXPECT_FLOAT_EQ(in->time(), 0.25f);
        player->Update(0.25f);
        EXPECT_FALSE(out->isPlaying());
        EXPECT_FLOAT_EQ(in->time(), 0.5f);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(player->IsPlaying(many[i]), i == to) << i;
    }
}

// A looping clip's end call comes in the very frame its time crosses each pass end, however the
// frame steps fall against the length, and at once after a caller moves the time past one.
TEST_F(ClipPlayerTest, ALoopingEndCallComesInTheFrameThatCrossesEachPassEnd) {
    struct Case {
        float length;
        float step;
    };
    const Case cases[] = {{0.1f, 1.0f / 60.0f}, {1.0f / 3.0f, 1.0f / 60.0f}, {0.7f, 1.0f / 30.0f}, {0.05f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE("length " + std::to_string(c.length) + " step " + std::to_string(c.step));
        auto* player = GameObject::Create("hero")->AddComponent<ClipPlayer>();
        auto state = player->Play(std::make_shared<engine::AnimationClip>("loop", c.length, true), 0.0f);
        int calls = 0;
        state->onEnd = [&] { ++calls; };
        int expected = 0;
        int passes = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            if (frame == 2000) state->SetTime(state->time() + 7.5f * c.length);
            player->Update(c.step);
            const int now = static_cast<int>(std::floor(state->time() / c.length));
            if (now > passes) {
                passes = now;
                ++expected;
            }
            ASSERT_EQ(calls, expected) << "frame " << frame;
        }
        EXPECT_GT(expected, 100);
        engine::Object::DestroyImmediate(player);
    }
}

TEST_F(ClipPlayerTest, APausedGraphHoldsAndSpeedScales) {
    auto* player = GameObject::Create("hero")->AddComponent<ClipPlayer>();
    auto walk = player->Play(clips.walk, 0.0f);
    player->speed = 2.0f;
    walk->SetSpeed(0.5f);
    player->Update(0.4f);
    EXPECT_FLOAT_EQ(walk->time(), 0.4f);
    player->PauseGraph();
    EXPECT_FALSE(player->isGraphPlaying());
    player->Update(1.0f);
    runtime->StepFrames(2, 0.1f);
    EXPECT_FLOAT_EQ(walk->time(), 0.4f);
    player->UnpauseGraph();
    runtime->StepFrames(2, 0.1f);  // the engine drives it too
    EXPECT_NEAR(walk->time(), 0.6f, 1e-5f);

    engine::Object::DestroyImmediate(player);
    EXPECT_FALSE(walk->isPlaying());  // a holder of the state sees the player gone
    EXPECT_FLOAT_EQ(walk->time(), 0.0f);  // and its rewound time, kept by the state itself
}

TEST_F(VertexAnimatorTest, AFinishedHandlerMayUnsubscribeItselfDuringTheCall) {
    auto* animator = GameObject::Create("zombie")->AddComponent<VertexAnimator>(std::vector<engine::VertexAnimation>{
        {"Idle", 1.0f, true}, {"Attack", 0.5f, false}, {"Die", 0.8f, false}});
    std::vector<std::string> calls;
    int self = 0;
    self = animator->onAnimationFinished.Add([&](const std::string& name) {
        calls.push_back("actor " + name);
        animator->onAnimationFinished.Remove(self);
        animator->Play("Idle");
    });
    animator->onAnimationFinished.Add([&](const std::string& name) { calls.push_back("other " + name); });

    ASSERT_TRUE(animator->Play("Attack"));
    EXPECT_FALSE(animator->currentAnimation()->loop);
    animator->Update(0.6f);
    EXPECT_EQ(calls, (std::vector<std::string>{"actor Attack", "other Attack"}));
    EXPECT_EQ(animator->currentAnimation()->name, "Idle");
    EXPECT_TRUE(animator->IsPlaying());

    animator->Update(3.0f);  // looping: never finishes
    animator->Play("Die");
    animator->Update(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"actor Attack", "other Attack", "other Die"}));
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->currentTime(), 0.8f);  // holds its last frame
}

TEST_F(VertexAnimatorTest, PauseHoldsAndRestartStartsOver) {
    auto* animator = GameObject::Create("zombie")->AddComponent<VertexAnimator>();
    animator->AddAnimation({"Walk", 1.0f, true});
    EXPECT_EQ(animator->currentAnimation(), nullptr);
    EXPECT_FALSE(animator->IsPlaying());
    animator->Play("Walk");
    animator->Update(0.3f);
    animator->Pause();
    EXPECT_FALSE(animator->IsPlaying());
    animator->Update(0.3f);
    EXPECT_FLOAT_EQ(animator->currentTime(), 0.3f);
    animator->Restart();
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->currentTime(), 0.0f);

    EXPECT_FALSE(animator->Play("Fly"));
    EXPECT_EQ(Warnings("no animation 'Fly'"), 1);
    EXPECT_EQ(animator->currentAnimation()->name, "Walk");
}

}  // namespace
}  // namespace animtest
