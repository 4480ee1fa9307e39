// The endless map: cells and keys, the layout round the hero, recycling, the walk-zone registry and
// the valid positions it answers, the drop points and their respawn.

#include "MapFixture.h"

#include <limits>

#include "game/battle/flow/Cam_Follow.h"
#include "game/data/StaticDatas.h"

namespace maptest {
namespace {

// ---- Cells and keys ----

TEST(MapCells, ABorderBelongsToTheCellFartherFromTheOrigin) {
    MapGenerator map;
    map._tileSize = kTile;
    struct Case {
        float x, z;
        int X, Y;
    } cases[] = {
        {0, 0, 0, 0},     {20, 0, 1, 0},     {-20, 0, -1, 0},   {19.99f, 0, 0, 0}, {-19.99f, 0, 0, 0},
        {0, 20, 0, 1},    {0, -20, 0, -1},   {60, -60, 2, -2},  {59.9f, -59.9f, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.z));
        const Int2 cell = map.ToTilePos({c.x, 5, c.z});
        EXPECT_EQ(cell.X, c.X);
        EXPECT_EQ(cell.Y, c.Y);
    }
    // Beyond the int's reach the cell is held at its end rather than undefined.
    EXPECT_EQ(map.ToTilePos({3e38f, 0, -3e38f}), (Int2{std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}));
    EXPECT_EQ(map.ToTilePos({std::numeric_limits<float>::quiet_NaN(), 0, 0}), (Int2{0, 0}));
}

TEST(MapCells, KeysWrapButTheRegistriesKeepFarCellsApart) {
    struct Case {
        Int2 cell;
        int key;
    } cases[] = {
        {{0, 0}, 0},
        {{1, 0}, 65536},
        {{-1, 0}, -65536},
        {{0, -1}, -1},
        {{-1, 1}, -65535},
        {{32768, 5}, static_cast<int>(0x80000005u)},
        {{-32768, 0}, std::numeric_limits<int>::min()},
        {{40000, -40000}, static_cast<int>(40000u * 65536u - 40000u)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cell.X) + ", " + std::to_string(c.cell.Y));
        EXPECT_EQ(MapGenerator::ToTileKey(c.cell), c.key);
    }
    // Two far cells share a key but not a registry entry.
    const Int2 a{0, 32768}, b{1, -32768};
    EXPECT_EQ(MapGenerator::ToTileKey(a), MapGenerator::ToTileKey(b));
    EXPECT_NE(MapGenerator::ToCellKey(a), MapGenerator::ToCellKey(b));
    MapGenerator map;
    map._tileSize = kTile;
    const Vector3 atA = map.CellCenter(a), atB = map.CellCenter(b);
    map.RegisterZones(map.ToCellKey(atA), {BoxZone(atA, kTile, engine::Quaternion::identity)});
    EXPECT_TRUE(map.IsVaildPosition(atA));
    EXPECT_FALSE(map.IsVaildPosition(atB));
}

// ---- Layout ----

TEST_F(MapTest, TheHerosPlaceInTheCellChoosesTheNeighboursLaid) {
    struct Case {
        const char* label;
        Vector3 hero;
        std::set<std::pair<int, int>> shown;
    } cases[] = {
        {"6 right of the centre, past the safe area (5): the right column", {6, 0, 0}, {{0, 0}, {1, 0}}},
        {"4 right: no neighbour", {4, 0, 0}, {{0, 0}}},
        {"6 left: the left column", {-6, 0, 0}, {{0, 0}, {-1, 0}}},
        {"6 up: the row above", {0, 0, 6}, {{0, 0}, {0, 1}}},
        {"6 right and 6 down: column, row and corner", {6, 0, -6}, {{0, 0}, {1, 0}, {1, -1}, {0, -1}}},
        {"near the right border, within the visible radius of it", {9, 0, 0}, {{0, 0}, {1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Make({open.Get()});
        WalkTo(c.hero);
        EXPECT_EQ(Shown(), c.shown);
        engine::Object::Destroy(mapObject.Get());
        runtime.Step(kStep);
    }
}

TEST_F(MapTest, APortraitScreenWidensTheRowsByItsAspect) {
    engine::Screen::SetResolution(1080, 1920);
    Make({open.Get()});
    // rz = 12 x 1920 / 1080 = 21.3 > half the tile: both rows are in view.
    WalkTo({4, 0, 0.6f});
    EXPECT_EQ(Shown(), (std::set<std::pair<int, int>>{{0, 0}, {0, 1}, {0, -1}}));
}

TEST_F(MapTest, ALayoutKeepsEveryCellItWants) {
    engine::Screen::SetResolution(1080, 1920);
    Make({open.Get()});
    // Into the right half of cell 1: its column and the next, each with the rows above and below.
    // The old column's middle is nearer than the new corners, yet the corners stay.
    for (float x = 0; x <= 50; x += 0.6f) WalkTo({x, 0, 0});
    EXPECT_EQ(Shown(), (std::set<std::pair<int, int>>{{1, -1}, {1, 0}, {1, 1}, {2, -1}, {2, 0}, {2, 1}}));
}

TEST_F(MapTest, AWalkShowsAtMostSixTilesAndACellComesBackWithItsTemplate) {
    Make({open.Get(), island.Get()});
    EXPECT_EQ(Instances(), 5) << "four pooled and the home tile";
    std::map<std::pair<int, int>, int> templateOf;
    // Out along x, back past the start, up along z and back the same way: cells are recycled and
    // laid again.
    std::vector<Vector3> path;
    for (float x = 0; x <= 200; x += 3) path.push_back({x, 0, 0});
    for (float x = 200; x >= -120; x -= 3) path.push_back({x, 0, 0});
    for (float z = 0; z <= 160; z += 3) path.push_back({-120, 0, z});
    for (float z = 160; z >= 0; z -= 3) path.push_back({-120, 0, z});
    for (float x = -120; x <= 200; x += 3) path.push_back({x, 0, 0});
    std::set<std::pair<int, int>> before = Shown();
    int comebacks = 0;
    for (Vector3 at : path) {
        WalkTo(at);
        ASSERT_LE(map->_activeMapParts.size(), 6u);
        for (const auto& tile : map->_activeMapParts) {
            const std::pair<int, int> cell{tile->CurrentPosition.X, tile->CurrentPosition.Y};
            auto [known, added] = templateOf.try_emplace(cell, tile->Idx);
            if (!added && !before.contains(cell)) {
                ++comebacks;
                EXPECT_EQ(known->second, tile->Idx) << cell.first << ", " << cell.second;
                EXPECT_EQ(tile->gameObject()->name.rfind(map->_mapParts[tile->Idx]->name, 0), 0u);
            }
        }
        before = Shown();
    }
    EXPECT_GT(comebacks, 0);
    // Instances are made only when no idle one of the template is left.
    EXPECT_LE(Instances(), 12);
}

TEST_F(MapTest, TheSameSeedLaysTheSameGroundAndDrops) {
    auto walk = [this] {
        engine::Random::InitState(23);
        drops.clear();
        Make({open.Get(), island.Get()}, Vector3::zero, true, 2);
        std::vector<std::pair<int, int>> laid;  // cell x and template, as shown
        for (float x = 0; x <= 240; x += 2) {
            WalkTo({x, 0, x * 0.5f});
            for (const auto& tile : map->_activeMapParts) laid.emplace_back(tile->CurrentPosition.X * 100 + tile->CurrentPosition.Y, tile->Idx);
        }
        std::vector<Vector3> places;
        for (const auto& [at, when] : drops) places.push_back(at);
        engine::Object::Destroy(mapObject.Get());
        runtime.Step(kStep);
        return std::pair{laid, places};
    };
    const auto first = walk();
    const auto second = walk();
    EXPECT_FALSE(first.first.empty());
    EXPECT_GT(first.second.size(), 2u) << "drops beyond the home tile's";
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(MapTest, ASeventhCellHidesTheFarthestTileFirst) {
    Make({open.Get()});
    for (int x = 1; x <= 5; ++x) map->LoadMapPart({x, 0}, Vector3::zero);
    ASSERT_EQ(map->_activeMapParts.size(), 6u);
    ASSERT_EQ(map->_tileCacheCount, 0);
    const TileMapPart* farthest = ShownAt({5, 0});
    map->LoadMapPart({-1, 0}, Vector3::zero);
    EXPECT_EQ(map->_activeMapParts.size(), 6u);
    EXPECT_FALSE(ShownAt({5, 0}));
    EXPECT_EQ(ShownAt({-1, 0}), farthest) << "the hidden instance is the one reused";
}

TEST_F(MapTest, TheHomeTileIsNeverReused) {
    Make({open.Get()});
    const TileMapPart* home = ShownAt({0, 0});
    for (int x = 1; x <= 12; ++x) map->LoadMapPart({x, 0}, map->CellCenter({x, 0}));
    EXPECT_FALSE(ShownAt({0, 0}));
    for (const auto& [index, idle] : map->_tileCaches) {
        for (const auto& tile : idle) EXPECT_NE(tile.Get(), home);
    }
    for (const auto& tile : map->_activeMapParts) EXPECT_NE(tile.Get(), home);
}

TEST_F(MapTest, ARigHeightChangeLaysTheMapAgain) {
    engine::GameObject* rigObject = engine::GameObject::Create("Rig");
    rigObject->AddComponent<Cam_Follow>();
    Make({open.Get()}, {4.6f, 0, 0});
    ASSERT_EQ(Shown(), (std::set<std::pair<int, int>>{{0, 0}}));
    // A wider view reaches the right border from here, but the hero has not moved.
    const float savedRadius = StaticDatas::PlayerMapVisibleRadius;
    StaticDatas::PlayerMapVisibleRadius = 24;
    runtime.Step(kStep);
    EXPECT_EQ(Shown(), (std::set<std::pair<int, int>>{{0, 0}}));
    rigObject->transform()->SetPosition({0, 30, 0});
    runtime.Step(kStep);
    EXPECT_EQ(Shown(), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}}));
    StaticDatas::PlayerMapVisibleRadius = savedRadius;
    engine::Object::Destroy(rigObject);
}

TEST_F(MapTest, AMapWithoutCachingIsTheHomeTileOnly) {
    Make({open.Get()}, Vector3::zero, false, 2);
    EXPECT_EQ(Instances(), 1);
    for (float x = 0; x <= 90; x += 3) WalkTo({x, 0, 0});
    EXPECT_EQ(Shown(), (std::set<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(Instances(), 1);
    // The home tile's drops still come back.
    ASSERT_EQ(drops.size(), 2u);
    map->_dropPlacers.at(0).front().OnPropRemoved(GameHelper::GameTime());
    WalkTo(Vector3::zero);
    for (int i = 0; i < 250 && drops.size() < 3; ++i) runtime.Step(kStep);
    EXPECT_EQ(drops.size(), 3u);
}

// ---- Walk zones and valid positions ----

TEST_F(MapTest, OnlyTilesTouchingTheHerosZoneAreWalkable) {
    Make({open.Get(), island.Get()});
    const int islandIndex = map->_mapParts[0].Get() == island.Get() ? 0 : 1;
    const int openIndex = 1 - islandIndex;
    // The cells' templates as if shown before.
    map->_activedMapPartsDict[MapGenerator::ToCellKey(Int2{1, 0})] = openIndex;
    map->_activedMapPartsDict[MapGenerator::ToCellKey(Int2{-1, 0})] = islandIndex;
    // The home tile may be either; give it the open ground for this case.
    map->RegisterZones(MapGenerator::ToCellKey(Int2{0, 0}), {BoxZone({0, 0, 0}, {40, 1, 40}, engine::Quaternion::identity)});
    map->LoadMapPart({1, 0}, Vector3::zero);
    map->LoadMapPart({-1, 0}, Vector3::zero);

    EXPECT_TRUE(map->_activedMapPartsZoneDict.contains(MapGenerator::ToCellKey(Int2{1, 0})));
    EXPECT_FALSE(map->_activedMapPartsZoneDict.contains(MapGenerator::ToCellKey(Int2{-1, 0})))
        << "an island 15 from its border does not reach the home ground";
    struct Case {
        const char* label;
        Vector3 point;
        float radius;
        Vector3 toValid;
        bool success;
        Vector3 clamped;
    } cases[] = {
        {"inside the home ground", {3, 0, 3}, 0.5f, {3, 0, 3}, true, {3, 0, 3}},
        {"on the registered neighbour, near its edge", {50, 0, 19.9f}, 0.5f, {50, 0, 19.9f}, true, {50, 0, 19.9f}},
        {"on the island's cell: unchanged, and clamped onto the nearest zone anywhere",
         {-30, 0, 4}, 0.5f, {-30, 0, 4}, false, {-19.5f, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        bool success = !c.success;
        const Vector3 got = map->ToVaildPosition(c.point, c.radius, success);
        EXPECT_EQ(got, c.toValid);
        EXPECT_EQ(success, c.success);
        EXPECT_EQ(map->ClampToVaildPosition(c.point, c.radius), c.clamped);
        EXPECT_EQ(map->IsVaildPosition(c.point), c.success);
    }
}

TEST_F(MapTest, ThePlayersZoneAndABossArenaComeFromTheRegistry) {
    Make({open.Get()});
    map->RegisterZones(MapGenerator::ToCellKey(Int2{0, 0}), {BoxZone({0, 0, 0}, {40, 1, 40}, engine::Quaternion::identity)});
    WalkTo({1, 0, 1});
    EXPECT_EQ(map->GetPlayerZone().size, Vector3(40, 1, 40));
    // An arena of 10 either way near the right border is pushed back onto the ground.
    const Vector3 centre = map->ToVaildBossZone({15, 3, 0}, {10, 10, 10});
    EXPECT_FLOAT_EQ(centre.x, (5 + 19.5f) * 0.5f);
    EXPECT_FLOAT_EQ(centre.y, 3);
    EXPECT_FLOAT_EQ(centre.z, 0);
    WalkTo({500, 0, 500});
    EXPECT_FALSE(map->GetPlayerZone().IsValid());
}

// ---- Drop points ----

TEST_F(MapTest, DropPointsLieInTheirZonesAndAPickedOneComesBackAfterTheRespawnTime) {
    Make({open.Get()}, Vector3::zero, true, 3);
    ASSERT_EQ(drops.size(), 3u) << "the home tile's";
    const BoxZone home = map->_activedMapPartsZoneDict.at(0).front();
    for (const auto& [at, when] : drops) {
        EXPECT_LE(std::abs(at.x - home.center.x), 0.4f * home.size.x);
        EXPECT_LE(std::abs(at.z - home.center.z), 0.4f * home.size.z);
    }
    DropPlacer& placer = map->_dropPlacers.at(0)[1];
    const float picked = GameHelper::GameTime();
    placer.OnPropRemoved(picked);
    EXPECT_EQ(placer.dropPropId, -1);
    for (int i = 0; i < 400 && drops.size() < 4; ++i) runtime.Step(kStep);
    ASSERT_EQ(drops.size(), 4u);
    EXPECT_EQ(drops.back().first, placer.position);
    // At the first once-a-second check from the respawn time on.
    EXPECT_GE(drops.back().second, picked + StaticDatas::UnitRespawnTime);
    EXPECT_LT(drops.back().second, picked + StaticDatas::UnitRespawnTime + 1 + kStep);
    EXPECT_GT(placer.dropPropId, 0);
}

TEST_F(MapTest, DropPointsStayWhereTheirPropsHoldThemWhileTheCellMakesTheRest) {
    Make({open.Get()}, Vector3::zero, true, 5);
    const std::vector<DropPlacer>& points = map->_dropPlacers.at(0);
    ASSERT_EQ(points.size(), 5u);
    ASSERT_EQ(owners.size(), 5u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(owners[i], &points[i]) << "point " << i;
}

// The cells round the start take entries the map made while it loaded, the later ones their own:
// either way a new cell holds its own zones and drop points only, each point owning its prop.
TEST_F(MapTest, EveryNewCellHoldsItsOwnZonesAndDropPointsWhetherMadeAheadOrNot) {
    constexpr int kPoints = 2;
    Make({open.Get()}, Vector3::zero, true, kPoints);
    // Along a row, a quarter tile a step, and back: far more cells than the room made ahead, and
    // cells laid again.
    const int steps = 4 * 2 * MapGenerator::kCellsRoundTheHero;
    for (int i = 1; i <= steps; ++i) WalkTo({kTile.x * 0.25f * static_cast<float>(i), 0, 0});
    for (int i = steps; i >= 0; --i) WalkTo({kTile.x * 0.25f * static_cast<float>(i), 0, 0});
    ASSERT_GT(map->_dropPlacers.size(), static_cast<std::size_t>(2 * MapGenerator::kCellsRoundTheHero));
    std::size_t points = 0;
    std::size_t walkable = 0;
    for (const auto& [key, placers] : map->_dropPlacers) {
        ASSERT_EQ(placers.size(), static_cast<std::size_t>(kPoints));
        const Int2 cell = map->ToTilePos(placers.front().position);
        EXPECT_EQ(MapGenerator::ToCellKey(cell), key);
        for (const DropPlacer& placer : placers) EXPECT_EQ(map->ToTilePos(placer.position), cell);
        // A cell whose ground does not reach the hero's has no zones.
        if (const auto zones = map->_activedMapPartsZoneDict.find(key); zones != map->_activedMapPartsZoneDict.end()) {
            ASSERT_EQ(zones->second.size(), 1u);
            EXPECT_EQ(map->ToTilePos(zones->second.front().center), cell);
            ++walkable;
        }
        EXPECT_TRUE(map->_activedMapPartsDict.contains(key));
        points += placers.size();
    }
    EXPECT_GT(walkable, static_cast<std::size_t>(MapGenerator::kCellsRoundTheHero));
    EXPECT_EQ(map->_activedMapPartsZoneDict.size(), walkable);
    // Each point dropped once, for itself, and holds that drop.
    ASSERT_EQ(owners.size(), points);
    for (const DropPlacer* owner : owners) {
        const auto& placers = map->_dropPlacers.at(map->ToCellKey(owner->position));
        EXPECT_TRUE(owner >= placers.data() && owner < placers.data() + placers.size());
        EXPECT_GT(owner->dropPropId, 0);
    }
}

TEST_F(MapTest, EveryNeighbourOfTheHerosCellRespawnsItsDrops) {
    Make({open.Get()}, Vector3::zero, true, 1);
    // A drop point in each of the eight cells round the hero, all picked long ago.
    for (int x = -1; x <= 1; ++x) {
        for (int y = -1; y <= 1; ++y) {
            if (x == 0 && y == 0) continue;
            DropPlacer& placer = map->_dropPlacers[MapGenerator::ToCellKey(Int2{x, y})].emplace_back();
            placer.position = map->CellCenter({x, y});
            placer.OnPropRemoved(GameHelper::GameTime() - StaticDatas::UnitRespawnTime);
        }
    }
    drops.clear();
    runtime.StepFrames(5, kStep);
    std::set<std::pair<int, int>> respawned;
    for (const auto& [at, when] : drops) {
        const Int2 cell = map->ToTilePos(at);
        respawned.emplace(cell.X, cell.Y);
    }
    EXPECT_EQ(respawned, (std::set<std::pair<int, int>>{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}}));
}

TEST_F(MapTest, AWalkableNeighbourGetsItsDropPointsOnceAndRespawnsOnLaterLoads) {
    Make({open.Get()}, Vector3::zero, true, 2);
    map->RegisterZones(MapGenerator::ToCellKey(Int2{0, 0}), {BoxZone({0, 0, 0}, {40, 1, 40}, engine::Quaternion::identity)});
    drops.clear();
    map->LoadMapPart({1, 0}, Vector3::zero);
    ASSERT_TRUE(map->_activedMapPartsZoneDict.contains(MapGenerator::ToCellKey(Int2{1, 0})));
    ASSERT_EQ(drops.size(), 2u);
    for (const auto& [at, when] : drops) EXPECT_EQ(map->ToTilePos(at), (Int2{1, 0}));
    // Hidden and laid again: the same points, no new ones.
    for (int x = 2; x <= 8; ++x) map->LoadMapPart({x, 0}, map->CellCenter({x, 0}));
    map->LoadMapPart({1, 0}, map->CellCenter({1, 0}));
    EXPECT_EQ(map->_dropPlacers.at(MapGenerator::ToCellKey(Int2{1, 0})).size(), 2u);
}

}  // namespace
}  // namespace maptest
