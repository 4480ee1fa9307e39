/*
 * Checks how the head and body trackers turn a look position into angles, ease their weights and
 * spread the turn over the spine bones and the head. Each tracker is added to a rigged actor and
 * started by hand with its animator, and the tests then call its methods directly after stepping
 * the runtime. The step comes first because it supplies the frame time that the easing uses and
 * poses the bones that the turn is added to. Tests that loop over cases build a new actor each
 * time, so no weight or bone rotation carries over.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RigFixture.h"
#include "game/battle/movement/BodyTrack.h"
#include "game/battle/movement/HeadTrack.h"

namespace rigtest {
namespace {

using engine::Vector2;

class LookTrackTest : public RigTest {
protected:
    // OnStart is called here with the animator, and it has to run before anything else is asked of
    // the tracker: the spine bones and the head are looked up from that animator.
    template <class Tracker>
    Tracker* Track(Actor& actor) {
        auto* tracker = actor.object->AddComponent<Tracker>();
        tracker->OnStart(actor.animator);
        return tracker;
    }
    // A direction at this yaw and pitch (degrees) in the world.
    static Vector3 Direction(float yaw, float pitch = 0.0f) {
        // A positive pitch tips forward downward, so a point above the tracker has a negative
        // pitch.
        return Quaternion::Euler(pitch, yaw, 0.0f) * Vector3::forward;
    }
};

// The result holds pitch in x and yaw in y. A tracker turned to 90 and a direction at 280 differ
// by 190, which wraps to -170; 200 and 10 differ by -190, which wraps to 170. The 1e-4 tolerance
// is far below the 0.004 excess of the last case, so an angle left unrounded would fail.
TEST_F(LookTrackTest, TargetAnglesAreRelativeToTheTrackerNormalisedAndRounded) {
    struct Case {
        const char* name;
        float trackerYaw, yaw, pitch;
        Vector2 expected;
    };
    const Case cases[] = {
        {"along its forward", 0.0f, 0.0f, 0.0f, {0.0f, 0.0f}},
        {"along a turned tracker's forward", 90.0f, 90.0f, 0.0f, {0.0f, 0.0f}},
        {"to the right", 0.0f, 30.0f, 0.0f, {0.0f, 30.0f}},
        {"above", 0.0f, 0.0f, -30.0f, {-30.0f, 0.0f}},
        {"190 round becomes -170", 90.0f, 280.0f, 0.0f, {0.0f, -170.0f}},
        {"-190 round becomes 170", 200.0f, 10.0f, 0.0f, {0.0f, 170.0f}},
        {"a hair past 30 rounds to 30", 0.0f, 30.004f, 0.0f, {0.0f, 30.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor actor = MakeActor();
        actor.object->transform()->SetRotation(Quaternion::Euler(0.0f, c.trackerYaw, 0.0f));
        auto* tracker = Track<HeadTrack>(actor);
        const Vector2 angles = tracker->GetTargetAngle(Direction(c.yaw, c.pitch));
        EXPECT_NEAR(angles.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(angles.y, c.expected.y, 1e-4f);
        actor.object->SetActive(false);
    }
}

TEST_F(LookTrackTest, NormalisingAndRoundingAngles) {
    struct Case {
        float in, normalised;
    };
    // Both ends of the range stay as they are: 180 is not turned into -180, nor the reverse.
    for (const Case& c : {Case{190.0f, -170.0f}, Case{-190.0f, 170.0f}, Case{180.0f, 180.0f}, Case{-180.0f, -180.0f},
                          Case{45.0f, 45.0f}}) {
        EXPECT_FLOAT_EQ(HeadTrackBase::NormalizeAngle(c.in), c.normalised) << c.in;
    }
    // Two decimals, halves to the even neighbour.
    for (const Case& c : {Case{0.125f, 0.12f}, Case{0.375f, 0.38f}, Case{-0.125f, -0.12f}, Case{12.3449f, 12.34f},
                          Case{12.3451f, 12.35f}}) {
        EXPECT_FLOAT_EQ(HeadTrackBase::RoundAngle(c.in), c.normalised) << c.in;
    }
}

// Free looking aims for weights of 1 for the head and 0.6 for the body, strafing for 0.8 and 1. A
// look 100 degrees to the side drops both to 0, but only while the limits are on.
TEST_F(LookTrackTest, WeightsFollowTheLimitsAndTheStrafingState) {
    struct Case {
        const char* name;
        bool useLimitAngle, strafing;
        float yaw;  // of the look position from the head
        float head, body;
    };
    const Case cases[] = {
        {"outside the limits with limits", true, false, 100.0f, 0.0f, 0.0f},
        {"outside the limits without them", false, false, 100.0f, 1.0f, 0.6f},
        {"strafing without limits", false, true, 100.0f, 0.8f, 1.0f},
        {"inside the limits", true, false, 40.0f, 1.0f, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor actor = MakeActor();
        auto* tracker = Track<HeadTrack>(actor);
        tracker->useLimitAngle = c.useLimitAngle;
        tracker->IsStrafing = c.strafing;
        // Starting halfway lets the easing show in both directions: in one step of 0.48 a goal of
        // 1 gives 0.74 and a goal of 0 gives 0.26.
        tracker->_currentHeadWeight = 0.5f;
        tracker->_currentbodyWeight = 0.5f;
        tracker->currentLookPosition = tracker->HeadPoint() + Direction(c.yaw) * 5.0f;
        runtime->Step(0.04f);
        tracker->GetLookPoint();
        // Eased toward the weights by smooth x frame time (12 x 0.04), not set at once.
        EXPECT_NEAR(tracker->_currentHeadWeight, 0.5f + (c.head - 0.5f) * 0.48f, 1e-4f);
        EXPECT_NEAR(tracker->_currentbodyWeight, 0.5f + (c.body - 0.5f) * 0.48f, 1e-4f);
        actor.object->SetActive(false);
    }
}

// The spine weight's share of the 40 degrees is divided evenly over three bones and the head takes
// the remainder. At 0.5 each bone turns 20 / 3 = 6.67 degrees and the head 20.
TEST_F(LookTrackTest, TheSpineWeightSplitsTheTurnBetweenTorsoAndHead) {
    struct Case {
        const char* name;
        bool body;  // BodyTrack, else HeadTrack
        float spineWeight;
    };
    const Case cases[] = {
        {"head tracker, torso takes all", false, 1.0f}, {"head tracker, half each", false, 0.5f},
        {"head tracker, head takes all", false, 0.0f},  {"body tracker, torso takes all", true, 1.0f},
        {"body tracker, half each", true, 0.5f},
    };
    const float yaw = 40.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Actor actor = MakeActor();
        HeadTrackBase* tracker = c.body ? static_cast<HeadTrackBase*>(Track<BodyTrack>(actor)) : Track<HeadTrack>(actor);
        tracker->smooth = 1000.0f;  // no easing: the whole angle at once
        runtime->Step(0.1f);
        // Spine, chest and upper chest, each once (the body tracker lists the upper chest itself too).
        ASSERT_EQ(tracker->spines.size(), 3u);
        std::vector<Quaternion> before;
        // Local rotations show each bone's own share; world rotations would also contain the turns
        // of its parents.
        for (const auto& bone : tracker->spines) before.push_back(bone->localRotation());
        Transform* head = tracker->head.Get();
        const Quaternion headBefore = head->localRotation();
        const Vector3 point = tracker->spines.back()->position() + Direction(yaw) * 3.0f;
        if (c.body) {
            auto* body = static_cast<BodyTrack*>(tracker);
            body->SetLookAtPosition(point, 1.0f, c.spineWeight, *body->forward);
        } else {
            static_cast<HeadTrack*>(tracker)->SetLookAtPosition(point, 1.0f, c.spineWeight);
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_NEAR(Quaternion::Angle(before[i], tracker->spines[i]->localRotation()), yaw * c.spineWeight / 3.0f, 0.05f)
                << "bone " << i;
        }
        EXPECT_NEAR(Quaternion::Angle(headBefore, head->localRotation()), yaw * (1.0f - c.spineWeight), 0.05f);
        // Torso and head together face the point.
        EXPECT_GT(head->forward().x, 0.0f);
        actor.object->SetActive(false);
    }
}

TEST_F(LookTrackTest, ATemporaryLookPointWinsForItsTimeAndNoLonger) {
    Actor actor = MakeActor();
    auto* tracker = Track<HeadTrack>(actor);
    tracker->smooth = 1000.0f;
    tracker->currentLookPosition = tracker->HeadPoint() + Direction(0.0f) * 5.0f;
    // Half a second at 0.125 s a frame covers four frames, the fourth ending exactly on the limit
    // and still counting. Both numbers are exact in binary, so no rounding error can move the
    // switch to another frame.
    tracker->SetTemporaryLookPoint(tracker->HeadPoint() + Direction(50.0f) * 5.0f, 0.5f);
    std::vector<float> yaws;
    for (int frame = 0; frame < 6; ++frame) {
        runtime->Step(0.125f);
        tracker->GetLookPoint();
        yaws.push_back(tracker->yRotation);
    }
    // The vectors are compared without a tolerance, so the yaw has to land on whole degrees and
    // not merely near them.
    EXPECT_EQ(yaws, (std::vector<float>{50.0f, 50.0f, 50.0f, 50.0f, 0.0f, 0.0f}));
}

TEST_F(LookTrackTest, TheBodyTrackerTurnsTheTorsoTowardTheLookPosition) {
    Actor actor = MakeActor();
    auto* tracker = Track<BodyTrack>(actor);
    // With the limits off, the 60 degree look keeps its full weights wherever the limit lies.
    tracker->useLimitAngle = false;
    ASSERT_TRUE(tracker->forward);
    EXPECT_EQ(tracker->forward->parent(), actor.Bone(HumanBodyBones::Chest));
    Transform* chest = actor.Bone(HumanBodyBones::UpperChest);
    tracker->currentLookPosition = chest->position() + Direction(60.0f) * 10.0f;
    // The weight approaches its goal over many frames, so the pose is checked only after 1.5 s.
    // Each step restores the animator's pose before the update turns it, which keeps the turns
    // from adding up.
    for (int frame = 0; frame < 30; ++frame) {
        runtime->Step(0.05f);
        tracker->UpdateHeadTrack();
    }
    EXPECT_GT(tracker->_currentbodyWeight, 0.55f);
    // The free body weight 0.6 of the 60 degree look goes to the torso, the rest to the head.
    const float torsoYaw = Vector3::SignedAngle(Vector3::forward, chest->forward(), Vector3::up);
    EXPECT_NEAR(torsoYaw, 36.0f, 2.0f);
    const float headYaw = Vector3::SignedAngle(Vector3::forward, tracker->head->forward(), Vector3::up);
    EXPECT_NEAR(headYaw, 60.0f, 2.0f);
}

TEST_F(LookTrackTest, WithoutAHumanAnimatorNothingTurnsAndTheErrorSaysWhy) {
    Actor plain = MakeActor("prop", false);
    auto* tracker = Track<BodyTrack>(plain);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "Look tracker on 'prop': no human animator"), 1);
    EXPECT_TRUE(tracker->spines.empty());
    tracker->currentLookPosition = Vector3(10.0f, 0.0f, 0.0f);
    runtime->Step(0.1f);
    tracker->UpdateHeadTrack();
    // Called directly, this must also return early, as there is no spine or head bone to turn.
    tracker->SetLookAtPosition(Vector3::one, 1.0f, 1.0f, *plain.object->transform());
    EXPECT_FALSE(tracker->head);
}

}  // namespace
}  // namespace rigtest
