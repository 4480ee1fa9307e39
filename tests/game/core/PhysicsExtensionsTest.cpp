// Rigid-body helpers, collision switches over a hierarchy, casts of a collider's own shape and the
// bounds of colliders, over a small physics scene.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/math/MathTestUtil.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/Extensions.h"
#include "game/core/PhysicsExtensions.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::Quaternion;
using engine::Vector3;

// A thousandth of a unit is allowed, since the values come out of simulated steps and rotations.
void ExpectNear(Vector3 actual, Vector3 expected) { mathtest::ExpectNear(actual, expected, 1e-3f); }

class PhysicsExtensionsTest : public enginetest::RuntimeTest {
protected:
    static constexpr float kStep = 0.02f;
    static constexpr int kCasterLayer = 8;

    // The fixed step equals the frame length most tests pass to StepFrames, so one frame stands
    // for one physics step.
    PhysicsExtensionsTest() { runtime->time().fixedDeltaTime = kStep; }

    // Gravity is off so that a body's velocity after a step is only what the test gave it.
    engine::Rigidbody* FloatingBody() {
        auto* body = GameObject::Create("body")->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        return body;
    }
    // The object keeps unit scale and no rotation, so size is also the box's extent in the world:
    // a size of 1 at x 10 has its near face at 9.5.
    static engine::BoxCollider* Box(Vector3 position, Vector3 size) {
        GameObject* object = GameObject::Create("box");
        object->transform()->SetPosition(position);
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    // The caster's own collider is on a layer the cast leaves out.
    static constexpr int kMask = ~(1 << kCasterLayer);
};

TEST_F(PhysicsExtensionsTest, MoveDeltaIsTheVelocityOverTheFrame) {
    engine::Rigidbody* body = FloatingBody();
    body->velocity = Vector3(1, 2, -3);
    // The frame is 0.05 s, longer than the 0.02 s physics step, so the expected x of 0.05 shows
    // that the frame's time is used; the fixed step would give 0.02.
    runtime->StepFrames(1, 0.05f);
    ExpectNear(Extensions::MoveDelta(*body), Vector3(0.05f, 0.1f, -0.15f));
}

TEST_F(PhysicsExtensionsTest, ClampedForcesStopAtTheCapAndKeepTheirDirection) {
    struct Case {
        Vector3 force;
        Vector3 expected;
    };
    // With the cap at 100, the first force has length 500 and is scaled by 100 / 500 to (60, 80,
    // 0). The second has length 50 and passes unchanged, and the third lies exactly on the cap and
    // is kept whole.
    const Case cases[] = {
        {{300, 400, 0}, {60, 80, 0}},
        {{30, -40, 0}, {30, -40, 0}},
        {{0, 0, 100}, {0, 0, 100}},
    };
    for (const Case& c : cases) {
        engine::Rigidbody* body = FloatingBody();
        // VelocityChange ignores mass, so the clamped force can be compared directly with the
        // resulting velocity.
        Extensions::AddClampForce(*body, c.force, engine::ForceMode::VelocityChange);
        runtime->StepFrames(1, kStep);
        ExpectNear(body->velocity, c.expected);

        // At a point off the centre: the same clamped push, plus a turn.
        engine::Rigidbody* pushed = FloatingBody();
        Extensions::AddClampForceAtPosition(*pushed, pushed->worldCenterOfMass() + Vector3(0, 0, 1), c.force,
                                            engine::ForceMode::VelocityChange);
        runtime->StepFrames(1, kStep);
        ExpectNear(pushed->velocity, c.expected);
    }
    // The cap is a static shared by all bodies, so it is set back to 100 once the step is done.
    // With a cap of 10, a push of 50 gives a speed of 10.
    Extensions::MaxRigidbodyForce = 10;
    engine::Rigidbody* body = FloatingBody();
    Extensions::AddClampForce(*body, {0, 50, 0}, engine::ForceMode::VelocityChange);
    runtime->StepFrames(1, kStep);
    Extensions::MaxRigidbodyForce = 100;
    ExpectNear(body->velocity, {0, 10, 0});
}

TEST_F(PhysicsExtensionsTest, IgnoreCollisionCoversTheActiveCollidersBelowTheObject) {
    GameObject* root = GameObject::Create("root");
    auto* own = root->AddComponent<engine::SphereCollider>();
    auto* child = GameObject::Create("child", root->transform())->AddComponent<engine::SphereCollider>();
    GameObject* hidden = GameObject::Create("hidden", root->transform());
    auto* hiddenCollider = hidden->AddComponent<engine::SphereCollider>();
    // Switched off before the call, so the search below the root passes this collider by.
    hidden->SetActive(false);
    engine::BoxCollider* other = Box({5, 0, 0}, {1, 1, 1});

    Extensions::IgnoreCollision(*root, other, true);
    EXPECT_TRUE(Physics::GetIgnoreCollision(own, other));
    EXPECT_TRUE(Physics::GetIgnoreCollision(child, other));
    EXPECT_FALSE(Physics::GetIgnoreCollision(hiddenCollider, other));
    // The same call with false has to lift the switch again for both the root's own collider and
    // the child's.
    Extensions::IgnoreCollision(*root, other, false);
    EXPECT_FALSE(Physics::GetIgnoreCollision(own, other));
    EXPECT_FALSE(Physics::GetIgnoreCollision(child, other));
}

TEST_F(PhysicsExtensionsTest, ASphereCastStartsAtTheWorldCentreWithTheScaledRadius) {
    // Centre (0, 0, 1) scaled by z 2 from (0, 0, 5): world (0, 0, 7); radius 0.5 × the largest |scale| 3.
    GameObject* caster = GameObject::Create("caster");
    caster->layer = kCasterLayer;
    caster->transform()->SetPosition({0, 0, 5});
    // The scales differ by axis and one is negative, so the test tells the largest absolute value
    // from the x scale, the plain maximum or an average.
    caster->transform()->SetLocalScale({1, -3, 2});
    auto* sphere = caster->AddComponent<engine::SphereCollider>();
    sphere->SetCenter({0, 0, 1});
    sphere->SetRadius(0.5f);
    // The box is level with the scaled centre at z 7. A centre left unscaled at z 6 would meet the
    // box's edge later, after about 8.09 instead of 8.
    engine::BoxCollider* target = Box({10, 0, 7}, {1, 1, 1});

    // The cast writes into this fixed buffer and returns how many entries it filled; only those
    // may be read.
    std::array<engine::RaycastHit, 4> hits{};
    const int count = PhysicsExtensions::SphereCastNonAlloc(*sphere, Vector3::right, hits, 20, kMask,
                                                            engine::QueryTriggerInteraction::Ignore);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(hits[0].collider(), target);
    EXPECT_NEAR(hits[0].distance, 8, 1e-3f);  // 9.5 − 1.5
}

TEST_F(PhysicsExtensionsTest, ABoxCastUsesTheScaledSizeAndTheWorldRotation) {
    // Size z 3 turned a quarter about y lies along x: half length 1.5 towards the target.
    GameObject* caster = GameObject::Create("caster");
    caster->layer = kCasterLayer;
    caster->transform()->SetPosition({0, 0, 5});
    caster->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // The x scale of 2 makes the box 2 wide along its own x, which the quarter turn lays along the
    // world's z. It must not lengthen the side facing the target.
    caster->transform()->SetLocalScale({2, 1, 1});
    auto* box = caster->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 1, 3});
    engine::BoxCollider* target = Box({10, 0, 5}, {1, 1, 1});

    std::array<engine::RaycastHit, 4> hits{};
    const int count = PhysicsExtensions::BoxCastNonAlloc(*box, Vector3::right, hits, 20, kMask,
                                                         engine::QueryTriggerInteraction::Ignore);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(hits[0].collider(), target);
    // The near face is at 9.5 and the turned half length is 1.5, which leaves 8. Ignoring the
    // rotation would give 9.5 − 1 = 8.5.
    EXPECT_NEAR(hits[0].distance, 8, 1e-3f);  // unturned, the half size towards it would be 1
}

TEST_F(PhysicsExtensionsTest, ColliderBoundsAreTheUnionOfTheWorldBoxes) {
    GameObject* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({-2, 0, 0});
    ball->transform()->SetLocalScale({2, 2, 2});
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.5f);
    engine::BoxCollider* box = Box({5, 1, 0}, {2, 4, 2});

    engine::Collider* colliders[] = {sphere, box};
    // The ball has world radius 0.5 × 2 = 1, so it covers x −3 to −1 and y −1 to 1. The box covers
    // x 4 to 6 and y −1 to 3. The union takes the lowest and highest of each axis, including the
    // gap between them.
    const engine::Bounds bounds = Extensions::ComputeBounds(colliders);
    ExpectNear(bounds.min(), {-3, -1, -1});
    ExpectNear(bounds.max(), {6, 3, 1});
    // With no colliders there is nothing to start the union from, and the result is a zero box at
    // the origin.
    const std::vector<engine::Collider*> none;
    ExpectNear(Extensions::ComputeBounds(none).size(), Vector3::zero);
    ExpectNear(Extensions::ComputeBounds(none).center, Vector3::zero);
}

}  // namespace
