// One collider against a ray: where a ray from outside meets each shape, and what it does not meet.
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::Ray;
using engine::Vector3;

// Each case asks one collider directly through its own Raycast, not the whole world, so the other
// two shapes can't affect the result.
TEST(ColliderRaycast, EachShapeIsMetFromOutsideOnly) {
    // Declared before the objects because a runtime is current only while it lives.
    engine::Runtime runtime;
    auto* boxObject = engine::GameObject::Create("box");
    boxObject->transform()->SetPosition({0, 0, 10});
    // The turn points a vertical edge at the origin: half the diagonal of a 2 by 2 square is
    // 1.41421, so the box starts at z = 8.58579 instead of 9.
    boxObject->transform()->SetRotation(engine::Quaternion::Euler(0, 45, 0));
    auto* box = boxObject->AddComponent<engine::BoxCollider>();
    box->SetSize({2, 2, 2});
    auto* sphereObject = engine::GameObject::Create("sphere");
    sphereObject->transform()->SetPosition({10, 0, 0});
    auto* sphere = sphereObject->AddComponent<engine::SphereCollider>();  // radius 0.5
    auto* capsuleObject = engine::GameObject::Create("capsule");
    capsuleObject->transform()->SetPosition({0, 0, -10});
    auto* capsule = capsuleObject->AddComponent<engine::CapsuleCollider>();  // height 2, radius 0.5, along y

    struct Case {
        const char* name;
        engine::Collider* collider;
        Ray ray;
        float maxDistance;
        bool hit;
        // Compared only when hit is true; the misses just carry 0.
        float distance;
    };
    // A reach of 8 stops short of the box edge at 8.58579. The capsule's height includes its caps,
    // so its top is at y = 1 and a ray from y = 5 travels 4.
    const Case cases[] = {
        {"turned box corner first", box, Ray({0, 0, 0}, {0, 0, 1}), 100, true, 10 - 1.41421f},
        {"box out of reach", box, Ray({0, 0, 0}, {0, 0, 1}), 8, false, 0},
        {"box from inside", box, Ray({0, 0, 10}, {0, 0, 1}), 100, false, 0},
        {"box passed by", box, Ray({5, 0, 0}, {0, 0, 1}), 100, false, 0},
        {"sphere", sphere, Ray({0, 0, 0}, {1, 0, 0}), 100, true, 9.5f},
        {"sphere behind", sphere, Ray({0, 0, 0}, {-1, 0, 0}), 100, false, 0},
        {"capsule side", capsule, Ray({5, 0.2f, -10}, {-1, 0, 0}), 100, true, 4.5f},
        {"capsule cap", capsule, Ray({0, 5, -10}, {0, -1, 0}), 100, true, 4},
    };
    for (const Case& c : cases) {
        engine::RaycastHit hit;
        // An assertion, so a wrong answer ends the test before an unfilled hit is read.
        ASSERT_EQ(c.collider->Raycast(c.ray, hit, c.maxDistance), c.hit) << c.name;
        if (!c.hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        EXPECT_EQ(hit.collider(), c.collider) << c.name;
        // The directions in the table have unit length, so direction times distance lands on the
        // surface.
        EXPECT_NEAR((hit.point - (c.ray.origin + c.ray.direction * c.distance)).magnitude(), 0, 1e-3f) << c.name;
    }
}

}  // namespace
