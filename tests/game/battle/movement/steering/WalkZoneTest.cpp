// Walk zones as the crowd uses them: containment, the clamp inside the border, and valid map
// positions over a tile's zones; a boss's target kept on valid ground.

#include "CrowdFixture.h"

#include "game/battle/spawn/BoxZone.h"
#include "game/battle/spawn/MapGenerator.h"

namespace crowdtest {
namespace {

TEST(WalkZones, ContainAndClampOnTheGroundPlane) {
    const BoxZone flat({0, 0, 0}, {10, 2, 10}, engine::Quaternion::identity);
    // The quarter turn swaps the sides on the ground: the width of 3 now runs along z and the 10
    // along x.
    const BoxZone turned({0, 0, 0}, {3, 2, 10}, engine::Quaternion::Euler(0, 90, 0));
    struct Case {
        const char* label;
        const BoxZone* zone;
        Vector3 point;
        float radius;
        Vector3 clamped;
        bool inside;
    };
    // The flat zone reaches 5 each way, so radius 1 clamps to 4. With radius 6 its limits cross:
    // the lower is -5 + 6 = 1 and the upper 5 - 6 = -1. A point at 0 is below 1 and gets 1; a
    // point at 3 is not, and gets -1. The turned zone shrinks its inset instead, so its limits do
    // not cross.
    const Case cases[] = {
        {"inside stays", &flat, {1, 7, 2}, 1, {1, 7, 2}, true},
        {"on the border is inside", &flat, {5, 0, 0}, 1, {4, 0, 0}, true},
        {"outside is kept a radius in", &flat, {9, 0, -9}, 1, {4, 0, -4}, false},
        {"narrower than twice the radius: below the lower bound, the lower", &flat, {0, 0, 0}, 6, {1, 0, 1}, true},
        {"narrower than twice the radius: otherwise the upper", &flat, {3, 0, 3}, 6, {-1, 0, -1}, true},
        // Turned a quarter, 3 wide across z: the inset is min(1, 1.5 - 1) = 0.5.
        {"turned: inset by what fits", &turned, {0, 0, 9}, 1, {0, 0, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Containment ignores both height and radius: y 7 counts as inside a zone 2 high, and so
        // does a point on the border that the clamp then moves inward.
        EXPECT_EQ(c.zone->IsContainsXZ(c.point), c.inside);
        const Vector3 got = c.zone->ClampXZ(c.point, c.radius);
        EXPECT_NEAR(got.x, c.clamped.x, 1e-4f);
        EXPECT_NEAR(got.y, c.clamped.y, 1e-4f);
        EXPECT_NEAR(got.z, c.clamped.z, 1e-4f);
    }
    EXPECT_FALSE(BoxZone::Empty().IsValid());
    EXPECT_TRUE(flat.IsValid());
}

TEST_F(CrowdTest, ValidPositionsComeFromTheTilesZones) {
    auto* map = worldObject->AddComponent<MapGenerator>();
    map->_tileSize = {40, 2, 40};
    // Both zones belong to the one tile around the origin. They cover x from -15 to -5 and from 5
    // to 15, leaving a gap between them.
    map->RegisterZones(map->ToCellKey(Vector3(0, 0, 0)), {BoxZone({-10, 0, 0}, {10, 2, 10}, engine::Quaternion::identity),
                                                          BoxZone({10, 0, 0}, {10, 2, 10}, engine::Quaternion::identity)});
    bool success = false;
    EXPECT_EQ(map->ToVaildPosition({-12, 0, 2}, 1, success), Vector3(-12, 0, 2)) << "inside the first zone";
    EXPECT_TRUE(success);
    const Vector3 between = map->ToVaildPosition({1, 0, 0}, 1, success);
    EXPECT_NEAR(between.x, -6, 1e-4f) << "the first zone's clamp, nearer than the second's from there";
    EXPECT_TRUE(success);
    // With no zones to clamp to, the position comes back unchanged, so only the success flag tells
    // the caller that it is not valid ground.
    EXPECT_EQ(map->ToVaildPosition({100, 0, 100}, 1, success), Vector3(100, 0, 100)) << "a tile without zones";
    EXPECT_FALSE(success);
    EXPECT_NE(map->ToTileKey({21, 0, 0}), map->ToTileKey({19, 0, 0})) << "tiles 40 wide meet at 20";
    // Tiles are centred on multiples of their size, so -19 and 19 share the one that spans -20 to
    // 20.
    EXPECT_EQ(map->ToTileKey({-19, 0, 0}), map->ToTileKey({19, 0, 0}));
}

}  // namespace
}  // namespace crowdtest
