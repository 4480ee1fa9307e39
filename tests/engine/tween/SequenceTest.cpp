#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"

namespace enginetest {
namespace {

using engine::Sequence;
using engine::Vector3;

class Tweens : public RuntimeTest {
protected:
    engine::Transform* target = engine::GameObject::Create("target")->transform();
};

TEST_F(Tweens, ALinearScaleRunsOnScaledTimeAndThenItsCallback) {
    int called = 0;
    Vector3 scaleAtCallback;
    target->SetLocalScale(Vector3(1, 1, 1));
    engine::TweenHandle handle = Sequence()
                                     .AppendScale(target, Vector3(3, 3, 3), 1.0f)
                                     .AppendCallback([&] {
                                         ++called;
                                         scaleAtCallback = target->localScale();
                                     })
                                     .Play();
    EXPECT_TRUE(handle.IsActive());
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.5f);
    engine::Time::SetTimeScale(0.5f);  // half speed: 0.25 s of real time is 0.125 s of tween
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(target->localScale().x, 1.75f);
    engine::Time::SetTimeScale(1);
    Frames(2, 0.25f);
    EXPECT_EQ(called, 0);
    Frames(1, 0.25f);  // passes the end: the scale is exact, then the callback runs once
    EXPECT_EQ(called, 1);
    EXPECT_EQ(scaleAtCallback, Vector3(3, 3, 3));
    EXPECT_FALSE(handle.IsActive());
    Frames(3, 0.25f);
    EXPECT_EQ(called, 1);
}

// A sequence played as it is keeps its steps for another play; one handed over plays them the same,
// and ends with its link.
TEST_F(Tweens, AHandedOverSequencePlaysAsAKeptOneDoes) {
    int kept = 0, handed = 0;
    engine::GameObject* link = engine::GameObject::Create("link");
    engine::Transform* other = engine::GameObject::Create("other")->transform();
    const auto make = [&](engine::Transform* moved, int& called) {
        Sequence sequence;
        sequence.AppendLocalMove(moved, Vector3(4, 0, 0), 0.5f).AppendCallback([&called] { ++called; }).SetLoops(-1).SetLink(link);
        return sequence;
    };
    const Sequence keptSequence = make(target, kept);
    keptSequence.Play();
    EXPECT_EQ(keptSequence.stepCount(), 2);
    make(other, handed).Play();
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1, 0.25f);
        EXPECT_EQ(other->localPosition(), target->localPosition()) << frame;
        EXPECT_EQ(handed, kept) << frame;
    }
    EXPECT_GE(kept, 3);
    engine::Object::Destroy(link);
    Frames(1, 0.25f);
    const int atEnd = kept;
    Frames(6, 0.25f);
    EXPECT_EQ(kept, atEnd);
    EXPECT_EQ(handed, atEnd);
}

TEST_F(Tweens, KillStopsTheStepsAndAGoneTargetStillReachesTheCallback) {
    int called = 0;
    engine::TweenHandle killed = Sequence().AppendScale(target, Vector3(0, 0, 0), 1.0f).AppendCallback([&] { ++called; }).Play();
    Frames(1, 0.25f);
    killed.Kill();
    Frames(8, 0.25f);
    EXPECT_EQ(called, 0);
    EXPECT_FLOAT_EQ(target->localScale().x, 0.75f);

    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    Sequence().AppendScale(doomed->transform(), Vector3(2, 2, 2), 0.5f).AppendCallback([&] { ++called; }).Play();
    engine::Object::Destroy(doomed);
    Frames(3, 0.25f);
    EXPECT_EQ(called, 1);
}

// A sequence built after others ended, however they ended, runs its own steps alone: none of theirs
// comes back with the room they leave, and a moved target of theirs stays where it was put.
TEST_F(Tweens, ASequenceBuiltAfterOthersEndedRunsOnlyItsOwnSteps) {
    enum class End { Done, Killed, LinkGone };
    for (const End end : {End::Done, End::Killed, End::LinkGone}) {
        SCOPED_TRACE(static_cast<int>(end));
        std::vector<std::string> journal;
        engine::GameObject* link = engine::GameObject::Create("link");
        target->SetLocalPosition(Vector3(0, 0, 0));
        engine::TweenHandle first = Sequence()
                                        .AppendLocalMove(target, Vector3(1, 0, 0), 1.0f)
                                        .AppendCallback([&journal] { journal.push_back("first"); })
                                        .SetLink(link)
                                        .Play();
        Frames(1, 0.25f);
        if (end == End::Killed) first.Kill();
        if (end == End::LinkGone) engine::Object::Destroy(link);
        Frames(4, 0.25f);
        ASSERT_FALSE(first.IsActive());
        target->SetLocalPosition(Vector3(5, 0, 0));

        engine::Transform* other = engine::GameObject::Create("other")->transform();
        Sequence()
            .AppendCallback([&journal] { journal.push_back("second"); })
            .AppendScale(other, Vector3(2, 2, 2), 0.5f)
            .Play();
        Frames(4, 0.25f);
        using Journal = std::vector<std::string>;
        EXPECT_EQ(journal, (end == End::Done ? Journal{"first", "second"} : Journal{"second"}));
        EXPECT_EQ(target->localPosition(), Vector3(5, 0, 0));
        EXPECT_EQ(other->localScale(), Vector3(2, 2, 2));
    }
}

TEST_F(Tweens, AZeroOrBrokenDurationEndsAtOnce) {
    Sequence().AppendScale(target, Vector3(4, 4, 4), 0).Play();
    EXPECT_EQ(target->localScale(), Vector3(4, 4, 4));
    Sequence().AppendScale(target, Vector3(5, 5, 5), std::nanf("")).Play();
    EXPECT_EQ(target->localScale(), Vector3(5, 5, 5));
}

// A world-space move from under a moved parent, on the clock chosen: real time goes on at scale 0,
// scaled time stands.
TEST_F(Tweens, AWorldMoveArrivesOnTheClockChosen) {
    engine::Transform* parent = engine::GameObject::Create("parent")->transform();
    parent->SetLocalPosition(Vector3(100, 0, 0));
    parent->SetLocalScale(Vector3(2, 2, 2));
    struct Case {
        bool realTime;
        Vector3 after;
    } cases[] = {{true, Vector3(10, 20, 0)}, {false, Vector3(0, 0, 0)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.realTime);
        engine::Transform* moved = engine::GameObject::Create("moved", parent)->transform();
        moved->SetPosition(Vector3(0, 0, 0));
        engine::Time::SetTimeScale(0);
        Sequence().AppendMove(moved, Vector3(20, 40, 0), 1.0f).SetIgnoreTimeScale(c.realTime).Play();
        Frames(2, 0.25f);
        EXPECT_NEAR((moved->position() - c.after).magnitude(), 0.0f, 1e-3f);
        Frames(3, 0.25f);
        if (c.realTime) {
            EXPECT_NEAR((moved->position() - Vector3(20, 40, 0)).magnitude(), 0.0f, 1e-3f);
        }
        engine::Time::SetTimeScale(1);
    }
}

}  // namespace
}  // namespace enginetest
