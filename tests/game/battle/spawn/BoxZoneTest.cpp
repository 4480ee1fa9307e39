// Walk zones on the ground plane: containment on borders, the clamp inside them, touching with a
// margin (by the separating axes when turned), random points, and the zones made from colliders.

#include <gtest/gtest.h>

#include <string>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/flow/BattleFlowFixture.h"
#include "game/battle/spawn/BoxZone.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// Builds zones from plain centre, size and turn values and compares each query with an answer
// worked out by hand. Height plays no part in containment; a turn changes how the clamp finds its
// inset, but the random points ignore it. The last test alone needs engine objects, since it
// derives zones from a collider and a transform as well as from bounds.
const Quaternion kIdentity = Quaternion::identity;

TEST(BoxZoneTest, BordersAreInsideTurnedOrNot) {
    const BoxZone flat({0, 0, 0}, {10, 2, 20}, kIdentity);
    const BoxZone turned({0, 0, 0}, {10, 2, 20}, Quaternion::Euler(0, 30, 0));
    // The cases scale this corner by 0.9999 and 1.01 because rounding could put the exact corner
    // on either side. The unturned corner (5, 0, 10) is outside: turned back by 30 degrees its z
    // is 10 x 0.866 + 5 x 0.5 = 11.2, past the half length of 10.
    const Vector3 turnedCorner = Quaternion::Euler(0, 30, 0) * Vector3(5, 0, 10);
    struct Case {
        const char* label;
        const BoxZone* zone;
        Vector3 point;
        bool inside;
    } cases[] = {
        {"x border", &flat, {5, 0, 0}, true},
        {"z border", &flat, {0, 0, -10}, true},
        {"corner, far above", &flat, {-5, 100, 10}, true},
        {"just past x", &flat, {5.01f, 0, 0}, false},
        {"turned corner", &turned, turnedCorner * 0.9999f, true},
        {"turned, past the corner", &turned, turnedCorner * 1.01f, false},
        {"turned, the unturned corner is outside", &turned, {5, 0, 10}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.zone->IsContainsXZ(c.point), c.inside);
    }
}

TEST(BoxZoneTest, TheClampKeepsARadiusInsideAndNeverLeavesTheZone) {
    // With radius 6 the bounds cross, the lower at -5 + 6 = 1 and the upper at 5 - 6 = -1. The
    // lower one takes precedence, so both -9 and 0 give 1, while 9 gives -1.
    const BoxZone wide({0, 0, 0}, {10, 2, 10}, kIdentity);
    // The quarter turn lays the width of 3 along world z and the length of 10 along x. One inset
    // serves both: z stops at 1.5 - 0.5 = 1 and x at 5 - 0.5 = 4.5.
    const BoxZone turned3({0, 0, 0}, {3, 2, 10}, Quaternion::Euler(0, 90, 0));
    const BoxZone turnedNarrow({0, 0, 0}, {1.5f, 2, 10}, Quaternion::Euler(0, 90, 0));
    struct Case {
        const char* label;
        const BoxZone* zone;
        Vector3 point;
        float radius;
        Vector3 clamped;
    } cases[] = {
        {"radius 1 on width 10: within [min + 1, max - 1]", &wide, {30, 4, -30}, 1, {4, 4, -4}},
        {"inside stays", &wide, {1, 0, 2}, 1, {1, 0, 2}},
        {"empty range, below the lower bound: the lower", &wide, {-9, 0, -9}, 6, {1, 0, 1}},
        {"empty range, otherwise: the upper", &wide, {9, 0, 0}, 6, {-1, 0, 1}},
        // Turned a quarter, 3 across: the inset is min(1, 1.5 - 1) = 0.5.
        {"turned width 3: inset 0.5", &turned3, {0, 0, 9}, 1, {0, 0, 1}},
        {"turned width 3: along its length, inset 0.5", &turned3, {9, 0, 0}, 1, {4.5f, 0, 0}},
        // 1.5 across and radius 1 would give an inset of -0.25, reaching past the border.
        {"turned, narrower than twice the radius: held on the border", &turnedNarrow, {0, 0, 9}, 1, {0, 0, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Vector3 got = c.zone->ClampXZ(c.point, c.radius);
        EXPECT_NEAR(got.x, c.clamped.x, 1e-4f);
        EXPECT_NEAR(got.y, c.clamped.y, 1e-4f);
        EXPECT_NEAR(got.z, c.clamped.z, 1e-4f);
    }
}

TEST(BoxZoneTest, ZonesTouchWithinTwiceTheMargin) {
    const BoxZone left({0, 0, 0}, {10, 1, 10}, kIdentity);
    // The margin widens both zones: 2 x 0.5 = 1 bridges the gap of 0.8, but 2 x 0.3 = 0.6 does
    // not.
    const BoxZone apart({10.8f, 0, 0}, {10, 1, 10}, kIdentity);  // 0.8 between them
    // Turned 45 degrees, its nearest corner 0.8 from the left zone's face at x = 5.
    const float halfDiagonal = 5 * 1.41421356f;
    // A square of side 10 reaches 7.07 from its centre to a corner, so this centre puts the
    // nearest corner at x = 5.8.
    const BoxZone diamond({5 + 0.8f + halfDiagonal, 0, 0}, {10, 1, 10}, Quaternion::Euler(0, 45, 0));
    const BoxZone diamondFar({5 + 3 + halfDiagonal, 0, 0}, {10, 1, 10}, Quaternion::Euler(0, 45, 0));
    struct Case {
        const char* label;
        const BoxZone* other;
        float margin;
        bool touches;
    } cases[] = {
        {"0.8 apart, margin 0.5", &apart, 0.5f, true},
        {"0.8 apart, margin 0.3", &apart, 0.3f, false},
        {"overlapping, no margin", &left, 0, true},
        // The corner pushed out along both box axes reaches 0.5 x 1.414 = 0.71 further, and the face
        // 0.5: 1.21 > 0.8 touches; with 0.3: 0.72 < 0.8 does not.
        {"turned corner 0.8 off, margin 0.5", &diamond, 0.5f, true},
        {"turned corner 0.8 off, margin 0.3", &diamond, 0.3f, false},
        {"turned corner 3 off, margin 0.5", &diamondFar, 0.5f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(left.IsIntersectsXZ(*c.other, c.margin), c.touches);
        EXPECT_EQ(c.other->IsIntersectsXZ(left, c.margin), c.touches) << "either way round";
    }
}

TEST(BoxZoneTest, RandomPointsFallInTheirFractionsOfTheZoneAtGroundLevel) {
    engine::RandomState random(5);
    const BoxZone zone({0, 3, 0}, {10, 1, 20}, Quaternion::Euler(0, 60, 0));
    float lowX = 1e9f, highX = -1e9f, lowZ = 1e9f, highZ = -1e9f;
    for (int i = 0; i < 2000; ++i) {
        // The fractions are of the full size, measured from the centre: x runs from -5 to 5, and z
        // from 0.4 x 20 = 8 to 0.5 x 20 = 10. The height is 0, not the centre's 3.
        const Vector3 p = zone.GetRandomPoint(-0.5f, 0.5f, 0.4f, 0.5f, random);
        ASSERT_EQ(p.y, 0);
        lowX = std::min(lowX, p.x), highX = std::max(highX, p.x);
        lowZ = std::min(lowZ, p.z), highZ = std::max(highZ, p.z);
    }
    // Had the turn of 60 degrees been applied, x would run from about 4.4 to 11.2 and break these
    // limits.
    EXPECT_GE(lowX, -5);
    EXPECT_LE(highX, 5);
    EXPECT_GE(lowZ, 8);
    EXPECT_LE(highZ, 10);
    // The rotation is ignored, and the range is used in full.
    EXPECT_LT(lowX, -4.5f);
    EXPECT_GT(highX, 4.5f);
    // The same seed, the same points.
    engine::RandomState again(5);
    // Two fresh streams are needed, because drawing advances a stream and the one above has
    // already been used.
    engine::RandomState first(5);
    EXPECT_EQ(zone.GetRandomPoint(-0.5f, 0.5f, 0.4f, 0.5f, again), zone.GetRandomPoint(-0.5f, 0.5f, 0.4f, 0.5f, first));
}

TEST(BoxZoneTest, AColliderZoneIsPlacedScaledAndTurnedWithItsObject) {
    flowtest::ProcessRuntime();
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->transform()->SetLocalScale({2, 1, 3});
    engine::GameObject* object = engine::GameObject::Create("Zone", parent->transform());
    object->transform()->SetPosition({10, 0, 0});
    object->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetCenter({0, 0, 1});
    box->SetSize({4, 2, 2});
    const BoxZone zone = BoxZone::FromBoxCollider(*box);
    EXPECT_TRUE(zone.hasRotation);
    EXPECT_EQ(zone.center, object->transform()->TransformPoint({0, 0, 1}));
    // The size takes the object's world scale, which comes from its parent, whereas the zone made
    // from local bounds below keeps (4, 2, 2) under that same scale.
    EXPECT_EQ(zone.size, Vector3::Scale(Vector3(4, 2, 2), object->transform()->lossyScale()));
    EXPECT_FALSE(BoxZone::FromBounds(engine::Bounds({1, 2, 3}, {4, 5, 6})).hasRotation);
    const BoxZone local = BoxZone::FromLocalBounds(*object->transform(), engine::Bounds({0, 0, 1}, {4, 2, 2}));
    EXPECT_EQ(local.size, Vector3(4, 2, 2)) << "local bounds keep their size";
    engine::Object::DestroyImmediate(parent);
}

}  // namespace
