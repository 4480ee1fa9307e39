#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace enginetest {
namespace {

using engine::Ease;
using engine::Sequence;
using engine::Vector3;

TEST(Eases, EveryEaseStartsAtZeroEndsAtOneAndBendsAsNamed) {
    struct Case {
        Ease ease;
        float at;
        float expected;
    };
    // Mid-course values of each curve: the back eases leave [0, 1], the others stay inside it.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, 0.1464466f}, {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutBack, 0.7f, 1.0802f},     {Ease::InBack, 0.3f, -0.0802f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(engine::EaseValue(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(engine::EaseValue(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(engine::EaseValue(c.ease, c.at), c.expected, 1e-3f);
    }
}

class TweenKinds : public RuntimeTest {
protected:
    engine::Transform* target = engine::GameObject::Create("target")->transform();
};

TEST_F(TweenKinds, AJoinedStepRunsBesideTheOneBeforeAndThePairLastsAsTheLonger) {
    int called = 0;
    Sequence()
        .AppendLocalMove(target, Vector3(0, 2, 0), 0.2f)
        .JoinScale(target, Vector3(3, 3, 3), 0.4f)
        .AppendCallback([&] { ++called; })
        .Play();
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(target->localPosition().y, 1.0f);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
    Frames(1, 0.1f);
    EXPECT_EQ(target->localPosition(), Vector3(0, 2, 0));
    EXPECT_EQ(called, 0);  // the longer scale still runs
    Frames(2, 0.1f);
    EXPECT_EQ(target->localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(called, 1);
}

TEST_F(TweenKinds, LoopsRepeatThePassAndEndlessInstantLoopsWaitAFramePerPass) {
    int passes = 0;
    engine::TweenHandle three = Sequence().AppendInterval(0.1f).AppendCallback([&] { ++passes; }).SetLoops(3).Play();
    Frames(10, 0.1f);
    EXPECT_EQ(passes, 3);
    EXPECT_FALSE(three.IsActive());

    int instant = 0;
    engine::TweenHandle endless = Sequence().AppendCallback([&] { ++instant; }).SetLoops(-1).Play();
    Frames(4, 0.1f);
    EXPECT_EQ(instant, 5);  // once at play, then once a frame: the frame is never held
    endless.Kill();
    Frames(2, 0.1f);
    EXPECT_EQ(instant, 5);
}

TEST_F(TweenKinds, ALinkedSequenceEndsWithItsObjectAndSkipsItsCallbacks) {
    engine::GameObject* link = engine::GameObject::Create("link");
    int called = 0;
    engine::TweenHandle handle =
        Sequence().AppendInterval(0.3f).AppendCallback([&] { ++called; }).SetLoops(-1).SetLink(link).Play();
    Frames(1, 0.1f);
    engine::Object::Destroy(link);
    Frames(5, 0.1f);
    EXPECT_EQ(called, 0);
    EXPECT_FALSE(handle.IsActive());
}

TEST_F(TweenKinds, AFloatStepHandsEachFrameItsValueAndEndsExactly) {
    std::vector<float> seen;
    Sequence().AppendFloat(10, 20, 0.3f, [&](float v) { seen.push_back(v); }).Play();
    Frames(4, 0.1f);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_FLOAT_EQ(seen.front(), 10);
    EXPECT_NEAR(seen[1], 13.333f, 1e-3f);
    EXPECT_FLOAT_EQ(seen.back(), 20);
}

TEST_F(TweenKinds, ALoopTurnComesRoundOncePerPeriodOnRealTimeWhenAsked) {
    target->SetLocalRotation(engine::Quaternion::Euler(0, 30, 0));
    engine::Tween::RotateLoop(target, Vector3(0, 1, 0), 1.0f, true);
    engine::Time::SetTimeScale(0);
    Frames(1, 0.25f);
    EXPECT_NEAR(engine::Quaternion::Angle(target->localRotation(), engine::Quaternion::Euler(0, 120, 0)), 0, 0.01f);
    Frames(3, 0.25f);
    EXPECT_NEAR(engine::Quaternion::Angle(target->localRotation(), engine::Quaternion::Euler(0, 30, 0)), 0, 0.01f);
    engine::Time::SetTimeScale(1);
    EXPECT_FALSE(engine::Tween::RotateLoop(target, Vector3::zero, 1.0f).IsActive());
    EXPECT_FALSE(engine::Tween::RotateLoop(target, Vector3(0, 1, 0), 0.0f).IsActive());
}

TEST_F(TweenKinds, AMoveToAMovingGoalArrivesWhereTheGoalIsAndEndsWithItsTarget) {
    engine::Transform* goal = engine::GameObject::Create("goal")->transform();
    goal->SetPosition(Vector3(10, 0, 0));
    engine::Tween::MoveTo(target, goal, 0.4f);
    Frames(2, 0.1f);
    goal->SetPosition(Vector3(20, 0, 0));  // the goal runs off: the move chases it
    Frames(1, 0.1f);
    EXPECT_NEAR(target->position().x, 15.0f, 1e-4f);
    Frames(1, 0.1f);
    EXPECT_EQ(target->position(), Vector3(20, 0, 0));

    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    engine::TweenHandle move = engine::Tween::LocalMove(doomed->transform(), Vector3(5, 0, 0), 1.0f);
    engine::Object::Destroy(doomed);
    Frames(2, 0.1f);
    EXPECT_FALSE(move.IsActive());
}

}  // namespace
}  // namespace enginetest
