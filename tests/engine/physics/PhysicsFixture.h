/*
 * Test fixture for the physics tests: it holds a runtime, builds small scenes and turns query
 * results into lists of names that can be compared. Place makes an object and the shape builders
 * add one collider to it, returning raw pointers that the caller does not own. The builders are
 * static and take no runtime, so they rely on one already existing. Physics settings are static
 * too, which is why the destructor has to reset them between tests.
 */
#pragma once
// A fresh runtime per test with a small scene builder; the process-wide physics settings and layer
// names are put back afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/math/MathTestUtil.h"

namespace physicstest {

using engine::BoxCollider;
using engine::CapsuleCollider;
using engine::Collider;
using engine::GameObject;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Rigidbody;
using engine::SphereCollider;
using engine::Vector3;
using mathtest::ExpectNear;

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kStep = 0.02f;

    // Declared ahead of runtime, so it is constructed before it and destroyed after it.
    engine::LogCapture logs;
    // Held by pointer so that a test can drop the runtime and make another halfway through.
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();

    // Matches the frame length FixedSteps passes, so that one frame advances exactly one fixed
    // step.
    PhysicsTest() { runtime->time().fixedDeltaTime = kStep; }

    ~PhysicsTest() override {
        // Goes first, while the test's own settings still hold; left to member destruction, it
        // would outlive the resets below.
        runtime.reset();
        Physics::SetGravity({0.0f, -9.81f, 0.0f});
        Physics::SetQueriesHitTriggers(true);
        Physics::SetAutoSyncTransforms(true);
        Physics::SetQueryGrid(Physics::AllLayers);
        // Walks all 32 by 32 ordered pairs, a layer with itself included, so no ignored pair leaks
        // into the next test.
        for (int a = 0; a < 32; ++a) {
            for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
        }
        engine::LayerMask::ResetLayerNames();
    }

    // Frames of exactly one fixed step each.
    void FixedSteps(int count) { runtime->StepFrames(count, kStep); }

public:
    // Scene builders, also for helpers outside the fixture.
    static GameObject* Place(const std::string& name, Vector3 position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->layer = layer;
        return object;
    }

    static SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f, int layer = 0) {
        // Position and layer are already set when the collider is added; only its dimensions
        // follow.
        auto* collider = Place(name, position, layer)->AddComponent<SphereCollider>();
        collider->SetRadius(radius);
        return collider;
    }

    // Size is the full edge length: a unit box at z = 5 has its near face at 4.5.
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one, int layer = 0) {
        auto* collider = Place(name, position, layer)->AddComponent<BoxCollider>();
        collider->SetSize(size);
        return collider;
    }

    // Height includes both round ends: radius 0.5 and height 3 along y (direction 1) puts the tip
    // 1.5 above the centre.
    static CapsuleCollider* Capsule(const std::string& name, Vector3 position, float radius, float height,
                                    int direction = 1, int layer = 0) {
        auto* collider = Place(name, position, layer)->AddComponent<CapsuleCollider>();
        collider->SetRadius(radius);
        collider->SetHeight(height);
        collider->SetDirection(direction);
        return collider;
    }

    static std::vector<std::string> Names(std::span<const RaycastHit> hits) {
        std::vector<std::string> names;
        // A hit without a collider becomes "?", so it shows as a mismatch instead of a null
        // dereference.
        for (const RaycastHit& hit : hits) names.push_back(hit.collider() ? hit.collider()->gameObject()->name : "?");
        return names;
    }

    static std::vector<std::string> Names(std::span<Collider* const> colliders) {
        std::vector<std::string> names;
        // Entries must not be null: pass only the part of a buffer that the query filled.
        for (Collider* collider : colliders) names.push_back(collider->gameObject()->name);
        return names;
    }

    // Names of every collider a big sphere around the origin overlaps.
    static std::vector<std::string> Everything() {
        // Room for 64, so a fuller scene gives a truncated list.
        std::vector<Collider*> found(64);
        int count = Physics::OverlapSphereNonAlloc(Vector3::zero, 1000.0f, found);
        // Cut to the count, since the slots after it are still null.
        return Names(std::span<Collider* const>(found.data(), static_cast<std::size_t>(count)));
    }
};

}  // namespace physicstest
