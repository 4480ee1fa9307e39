#pragma once
// An endless map over ground templates built in code: tiles 40 x 40 whose walk zone ("WalkZone" box)
// is either the whole tile or a small island in its middle, a rock under "Static", a light-probe
// group. The hero is a bare object; frames of 1/4 s on the scripted clock; the random stream seeded;
// a landscape screen so that the layout's rows stay out of the column cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LightProbeGroup.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/BattleFlowFixture.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/TileMapPart.h"
#include "game/server/GameHelper.h"

namespace maptest {

using engine::Vector3;

inline const Vector3 kTile{40, 2, 40};

// A ground template: "Ground/Floor", "Static/Rock" with a 2 x 2 x 4 box at (5, 0, 5), a light-probe
// group and a "WalkZone" box of `zoneSize` at the tile's centre.
inline engine::GameObject* MakeTileTemplate(const std::string& name, Vector3 zoneSize) {
    engine::GameObject* tile = engine::GameObject::CreateTemplate(name);
    engine::GameObject* ground = engine::GameObject::Create("Ground", tile->transform());
    engine::GameObject::Create("Floor", ground->transform());
    engine::GameObject* statics = engine::GameObject::Create("Static", tile->transform());
    engine::GameObject* rock = engine::GameObject::Create("Rock", statics->transform());
    rock->transform()->SetLocalPosition({5, 0, 5});
    rock->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 4});
    // A bare marker without colliders is no obstacle.
    engine::GameObject::Create("Marker", statics->transform());
    tile->AddComponent<engine::LightProbeGroup>();
    engine::GameObject* zone = engine::GameObject::Create("Zone", tile->transform());
    zone->tag = "WalkZone";
    zone->AddComponent<engine::BoxCollider>()->SetSize(zoneSize);
    return tile;
}

class MapTest : public ::testing::Test {
protected:
    engine::Runtime& runtime = flowtest::ProcessRuntime();
    engine::LogCapture logs;

    void SetUp() override {
        engine::Random::InitState(11);
        savedWidth = engine::Screen::width();
        savedHeight = engine::Screen::height();
        engine::Screen::SetResolution(1920, 1080);
        open = MakeTileTemplate("Open", {40, 1, 40});
        island = MakeTileTemplate("Island", {10, 1, 10});
        hero = engine::GameObject::Create("Hero");
        MapGenerator::links.DropUnitProp = [this](Vector3 at, DropPlacer& placer) {
            drops.emplace_back(at, GameHelper::GameTime());
            owners.push_back(&placer);
            placer.OnPropAdded(++lastPropId);
        };
    }

    void TearDown() override {
        MapGenerator::links = {};
        if (mapObject) engine::Object::Destroy(mapObject.Get());
        engine::Object::Destroy(hero.Get());
        runtime.Step(flowtest::kFrame);
        engine::Object::DestroyImmediate(open.Get());
        engine::Object::DestroyImmediate(island.Get());
        engine::Screen::SetResolution(savedWidth, savedHeight);
    }

    // A map over the templates, started by one frame with the hero at `at`.
    MapGenerator* Make(std::vector<engine::GameObject*> parts, Vector3 at = Vector3::zero, bool cache = true,
                       int dropCount = 0) {
        mapObject = engine::GameObject::Create("Map");
        map = mapObject->AddComponent<MapGenerator>();
        map->Init(kTile, {0.25f, 0, 0.25f}, kTile * 0.5f, 0, dropCount, parts, cache);
        hero->transform()->SetPosition(at);
        map->Player = hero->transform();
        runtime.Step(kStep);
        return map;
    }

    void WalkTo(Vector3 at) {
        hero->transform()->SetPosition(at);
        runtime.Step(kStep);
    }

    std::set<std::pair<int, int>> Shown() const {
        std::set<std::pair<int, int>> cells;
        for (const auto& tile : map->_activeMapParts) {
            if (tile) cells.emplace(tile->CurrentPosition.X, tile->CurrentPosition.Y);
        }
        return cells;
    }

    const TileMapPart* ShownAt(Int2 cell) const {
        for (const auto& tile : map->_activeMapParts) {
            if (tile && tile->CurrentPosition == cell) return tile.Get();
        }
        return nullptr;
    }

    int Instances() const {
        std::vector<TileMapPart*> tiles;
        mapObject->GetComponentsInChildren(tiles, true);
        return static_cast<int>(tiles.size());
    }

    static constexpr float kStep = 0.25f;
    int savedWidth = 0;
    int savedHeight = 0;
    engine::Ref<engine::GameObject> open;
    engine::Ref<engine::GameObject> island;
    engine::Ref<engine::GameObject> hero;
    engine::Ref<engine::GameObject> mapObject;
    MapGenerator* map = nullptr;
    std::vector<std::pair<Vector3, float>> drops;
    // The drop point each drop was made for, as its prop holds it.
    std::vector<const DropPlacer*> owners;
    int lastPropId = 0;
};

}  // namespace maptest
