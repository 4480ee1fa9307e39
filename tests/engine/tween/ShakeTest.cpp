#include "engine/tween/Shake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/GameObject.h"
#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Quaternion;
using engine::Shake;
using engine::Vector3;

class Shakes : public RuntimeTest {
protected:
    engine::Transform* Target() {
        engine::GameObject* object = engine::GameObject::Create("Shaken");
        object->transform()->SetLocalPosition({1, 2, 3});
        object->transform()->SetLocalEulerAngles({0, 90, 0});
        return object->transform();
    }
};

TEST_F(Shakes, OffsetsStayWithinTheStrengthAndDieAway) {
    const Vector3 strength(5, 2, 5);
    float peak = 0;
    float lateMax = 0;
    for (int i = 0; i <= 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        const Vector3 offset = Shake::Offset(strength, t);
        EXPECT_LE(std::fabs(offset.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(offset.y), strength.y + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), strength.z + 1e-5f);
        peak = std::max(peak, std::fabs(offset.x));
        if (t >= 0.9f) lateMax = std::max(lateMax, std::fabs(offset.x));
    }
    EXPECT_GT(peak, 2.5f) << "it does swing";
    EXPECT_LT(lateMax, 0.51f) << "falloff: the last tenth swings at most a tenth";
    EXPECT_EQ(Shake::Offset(strength, 0), Vector3::zero);
    EXPECT_EQ(Shake::Offset(strength, 1), Vector3::zero);
    // Without falloff the swing keeps its height to the end.
    EXPECT_GT(std::fabs(Shake::Offset(strength, 0.95f, 5, false).x), std::fabs(Shake::Offset(strength, 0.95f).x));
}

TEST_F(Shakes, BothShakesMoveThePoseAndPutItBackThenCompleteOnce) {
    struct Case {
        const char* what;
        bool rotation;
    };
    for (const Case& c : {Case{"rotation", true}, Case{"position", false}}) {
        SCOPED_TRACE(c.what);
        engine::Transform* target = Target();
        const Vector3 position = target->localPosition();
        const Quaternion rotation = target->localRotation();
        int completed = 0;
        const auto done = [&] { ++completed; };
        const engine::TweenHandle handle = c.rotation ? Shake::LocalRotation(target, {5, 2, 5}, 0.2f, done)
                                                      : Shake::LocalPosition(target, {0.05f, 0.02f, 0.05f}, 0.2f, done);
        Frames(1, 0.03f);
        const bool moved = c.rotation ? Quaternion::Angle(target->localRotation(), rotation) > 0.1f
                                      : (target->localPosition() - position).magnitude() > 1e-3f;
        EXPECT_TRUE(moved);
        EXPECT_TRUE(handle.IsActive());
        Frames(10, 0.03f);
        EXPECT_FALSE(handle.IsActive());
        EXPECT_EQ(completed, 1);
        EXPECT_LT(Quaternion::Angle(target->localRotation(), rotation), 1e-3f);
        EXPECT_LT((target->localPosition() - position).magnitude(), 1e-5f);
    }
}

TEST_F(Shakes, AGoneTargetEndsTheShakeAndStillCompletes) {
    engine::Transform* target = Target();
    int completed = 0;
    Shake::LocalPosition(target, {1, 1, 1}, 0.5f, [&] { ++completed; });
    Frames(1, 0.1f);
    engine::Object::Destroy(target->gameObject());
    Frames(3, 0.1f);
    EXPECT_EQ(completed, 1);
}

TEST_F(Shakes, LocalRotateEasesWithOutBounceToTheEnd) {
    engine::Transform* target = Target();
    target->SetLocalRotation(Quaternion::identity);
    bool completed = false;
    engine::LocalRotate::To(target, {90, 0, 10}, 1.2f, engine::Ease::OutBounce, [&] { completed = true; });
    Frames(4, 0.3f);
    EXPECT_TRUE(completed);
    EXPECT_LT(Quaternion::Angle(target->localRotation(), Quaternion::Euler(90, 0, 10)), 1e-2f);
}

TEST(Ease, OutBounceRisesToOneAndBouncesBelowIt) {
    struct Case {
        float t, expected;
    };
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{0.3636364f, 1}, Case{0.5f, 0.765625f}, Case{0.9f, 0.988125f}}) {
        EXPECT_NEAR(engine::EaseValue(engine::Ease::OutBounce, c.t), c.expected, 1e-4f) << c.t;
    }
}

}  // namespace
}  // namespace enginetest
