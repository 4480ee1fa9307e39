#pragma once
// The endless ground of a battle, on the scene object "Map". So far its set-up and its home tile;
// laying further tiles and the valid positions come with the tiled map.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class MapGenerator : public engine::MonoBehaviour {
public:
    // Places the home part at the origin, raised to half the tile's height.
    void Init(engine::Vector3 size, engine::Vector3 safeArea, engine::Vector3 offset, int homePartIndex,
              int dropCount, const std::vector<engine::GameObject*>& parts, bool useCache);

    engine::Vector3 Size;
    engine::Vector3 SafeArea;
    engine::Vector3 Offset;
    int DropCount = 0;
    bool UseCache = true;
    // The transform the ground follows.
    engine::Ref<engine::Transform> Player;
    engine::Ref<engine::GameObject> HomeTile;

    // A position an actor of that radius may stand at; the tiled map's walkable test comes with its
    // tiles, until then every position is valid and kept.
    engine::Vector3 ToVaildPosition(engine::Vector3 position, float /*radius*/) const { return position; }
    // The same, held inside the hopeless map's field.
    engine::Vector3 ClampToVaildPosition(engine::Vector3 position, float /*radius*/) const { return position; }
};
