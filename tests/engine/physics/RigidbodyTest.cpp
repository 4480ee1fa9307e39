// Bodies in fixed steps: gravity, force modes, kinematic moves, and being stopped by solid
// colliders unless their layers or the pair are told to pass through.

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Bodies = PhysicsTest;

Rigidbody* Body(const std::string& name, Vector3 position, int layer = 0) {
    GameObject* object = PhysicsTest::Place(name, position, layer);
    object->AddComponent<SphereCollider>()->SetRadius(0.5f);
    return object->AddComponent<Rigidbody>();
}

TEST_F(Bodies, ADynamicBodyFallsUnderGravityOncePerFixedStepAndAKinematicOneStays) {
    Rigidbody* falling = Body("falling", {0, 100, 0});
    Rigidbody* held = Body("held", {5, 100, 0});
    held->isKinematic = true;
    runtime->Step(kStep * 0.5f);  // no fixed step yet
    EXPECT_EQ(falling->position().y, 100.0f);
    const int steps = 10;
    // The two halves add up to the first fixed step, so FixedSteps runs only nine more to reach
    // ten.
    runtime->Step(kStep * 0.5f);
    FixedSteps(steps - 1);
    // Velocity first, then position, each step: y drops g dt^2 n (n + 1) / 2.
    const float g = 9.81f;
    // With ten steps the drop is 55 g dt^2, not the 50 g dt^2 of the continuous formula, because
    // each step moves the body with the velocity it has just updated.
    EXPECT_NEAR(falling->velocity.y, -g * kStep * steps, 1e-4f);
    EXPECT_NEAR(falling->position().y, 100.0f - g * kStep * kStep * steps * (steps + 1) / 2.0f, 1e-4f);
    EXPECT_EQ(held->position().y, 100.0f);
    // Its collider went with it.
    EXPECT_TRUE(Physics::CheckSphere(falling->position(), 0.1f));

    falling->useGravity = false;
    falling->velocity = {1, 0, 0};
    falling->drag = 1.0f;
    Vector3 before = falling->position();
    FixedSteps(1);
    // Drag divides the velocity by 1 + drag * dt instead of subtracting from it, and the position
    // then moves with the damped value. Gravity is off here, so nothing else changes the velocity.
    EXPECT_NEAR(falling->velocity.x, 1.0f / (1.0f + kStep), 1e-6f);
    EXPECT_NEAR(falling->position().x - before.x, falling->velocity.x * kStep, 1e-6f);
}

struct ForceCase {
    engine::ForceMode mode;
    float expectedVelocity;  // after one step of force (0, 0, 10) on mass 2
};

TEST_F(Bodies, ForceModesScaleByMassAndTimeAsNamedAndLastOneStep) {
    // Without gravity, the velocities below come from the pushes alone.
    Physics::SetGravity(Vector3::zero);
    const std::vector<ForceCase> cases = {
        {engine::ForceMode::Force, 10.0f / 2.0f * kStep},
        {engine::ForceMode::Acceleration, 10.0f * kStep},
        {engine::ForceMode::Impulse, 10.0f / 2.0f},
        {engine::ForceMode::VelocityChange, 10.0f},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody* body = Body("body", Vector3::zero);
        body->mass = 2.0f;
        body->AddForce({0, 0, 10}, c.mode);
        EXPECT_EQ(body->velocity.z, 0.0f);  // applied by the step
        FixedSteps(1);
        EXPECT_NEAR(body->velocity.z, c.expectedVelocity, 1e-5f);
        FixedSteps(1);
        // No force is added before this second step, so an unchanged velocity shows that the first
        // step used the push up. If it were kept, Impulse would go from 5 to 10.
        EXPECT_NEAR(body->velocity.z, c.expectedVelocity, 1e-5f);
        // Removal has to be immediate: the next case places its body at the same point and would
        // otherwise start inside this one's solid collider.
        engine::Object::DestroyImmediate(body->gameObject());
    }
    // A push through the centre does not turn the body; one off the centre does.
    Rigidbody* centred = Body("centred", Vector3::zero);
    Rigidbody* offset = Body("offset", {10, 0, 0});
    centred->AddForceAtPosition({0, 0, 1}, Vector3::zero, engine::ForceMode::Impulse);
    // The push lands 0.5 from the centre at x = 10. The lever (0.5, 0, 0) crossed with (0, 0, 1)
    // gives a torque of (0, -0.5, 0), while the linear velocity matches that of the centred push.
    offset->AddForceAtPosition({0, 0, 1}, {10.5f, 0, 0}, engine::ForceMode::Impulse);
    FixedSteps(1);
    EXPECT_EQ(centred->angularVelocity, Vector3::zero);
    EXPECT_GT(offset->angularVelocity.magnitude(), 0.1f);
    EXPECT_NEAR(offset->velocity.z, centred->velocity.z, 1e-6f);
    // Kinematic bodies take no forces.
    offset->isKinematic = true;
    // The earlier impulse left the body moving, so its velocity is cleared first; otherwise the
    // check could not tell old motion from a newly applied force.
    offset->velocity = Vector3::zero;
    offset->AddForce({0, 0, 10}, engine::ForceMode::VelocityChange);
    FixedSteps(1);
    EXPECT_EQ(offset->velocity, Vector3::zero);
}

TEST_F(Bodies, MovePositionTakesEffectAtTheNextFixedStep) {
    Rigidbody* body = Body("body", Vector3::zero);
    body->isKinematic = true;
    // The target is held until a fixed step runs. Neither the call itself nor a frame of half a
    // step may move the body.
    body->MovePosition({3, 0, 0});
    EXPECT_EQ(body->position(), Vector3::zero);
    runtime->Step(kStep * 0.5f);
    EXPECT_EQ(body->position(), Vector3::zero);
    runtime->Step(kStep * 0.5f);
    ExpectNear(body->position(), {3, 0, 0});
}

TEST_F(Bodies, ABodyLandsOnSolidGroundUnlessTheLayersOrThePairPassThrough) {
    // The box is 1 high and centred at -0.5, so its top lies at y = 0 and a body at rest on it has
    // y = 0.5.
    BoxCollider* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20}, 9);
    // The trigger spans y 0.9 to 1.1, right across the fall from y = 3. If it blocked like a solid
    // collider, the body would stop at 1.6.
    Box("sensor", {0, 1, 0}, {20, 0.2f, 20})->isTrigger = true;
    Rigidbody* lands = Body("lands", {0, 3, 0}, 10);
    Rigidbody* byLayer = Body("byLayer", {3, 3, 0}, 11);
    Rigidbody* byPair = Body("byPair", {-3, 3, 0}, 10);
    Physics::IgnoreLayerCollision(9, 11);
    // This body shares layer 10 with the one that lands, so only the ignored pair can let it
    // through. The checks below swap the arguments, since both kinds of ignore hold in either
    // order.
    Physics::IgnoreCollision(byPair->GetComponent<SphereCollider>(), ground);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(11, 9));
    EXPECT_TRUE(Physics::GetIgnoreCollision(ground, byPair->GetComponent<SphereCollider>()));
    FixedSteps(100);
    EXPECT_NEAR(lands->position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(lands->velocity.y, 0.0f, 1e-4f);
    // The ground's underside is at -1, so a height below -5 means the body went right through and
    // did not merely sink in.
    EXPECT_LT(byLayer->position().y, -5.0f);
    EXPECT_LT(byPair->position().y, -5.0f);

    // Destroying a collider drops its ignored pairs.
    engine::Object::DestroyImmediate(byPair->GetComponent<SphereCollider>());
    SphereCollider* fresh = byPair->gameObject()->AddComponent<SphereCollider>();
    EXPECT_FALSE(Physics::GetIgnoreCollision(ground, fresh));
}

TEST_F(Bodies, LayerAndMaskHelpersUseTheNamedTable) {
    using engine::LayerMask;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Actor"), -1);
    LayerMask::SetLayerName(8, "Actor");
    LayerMask::SetLayerName(9, "Ground");
    EXPECT_EQ(LayerMask::NameToLayer("Actor"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Ground");
    EXPECT_EQ(LayerMask::LayerToName(31), "");
    // Reading a name outside 0 to 31 gives the same result as an unnamed layer and adds nothing to
    // the error count checked below.
    EXPECT_EQ(LayerMask::LayerToName(32), "");
    // An unknown name contributes no bit: 256 | 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Actor", "Ground", "missing"}), (1 << 8) | (1 << 9));
    LayerMask::SetLayerName(31, "Top");
    // Bit 31 is the sign bit of an int, so this mask is negative. Code that tests masks must look
    // at bits, not at whether the value is above zero.
    EXPECT_EQ(LayerMask::GetMask({"Top"}), static_cast<int>(1u << 31));
    LayerMask::SetLayerName(32, "Nowhere");
    Physics::IgnoreLayerCollision(-1, 3);
    // One error comes from naming layer 32 and one from ignoring layer -1; neither call changes
    // the table.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "between 0 and 31"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Nowhere"), -1);

    // A collider on layer 31 is found by a mask with only the top bit set.
    Sphere("top", Vector3::zero, 0.5f, 31);
    EXPECT_TRUE(Physics::CheckSphere(Vector3::zero, 1.0f, LayerMask::GetMask({"Top"})));
    EXPECT_FALSE(Physics::CheckSphere(Vector3::zero, 1.0f, ~LayerMask::GetMask({"Top"})));
}

}  // namespace
}  // namespace physicstest
