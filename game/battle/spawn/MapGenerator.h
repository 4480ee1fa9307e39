#pragma once
// The endless ground of a battle, on the scene object "Map". So far its set-up and its home tile;
// laying further tiles and the valid positions come with the tiled map.

#include <map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/spawn/BoxZone.h"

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

    // ---- Cells and valid positions ----
    // The cell of a point: a point on a border belongs to the cell farther from the origin.
    static int ToTileKey(int x, int y) { return static_cast<int>(static_cast<unsigned>(y) + static_cast<unsigned>(x) * 65536u); }
    int ToTileKey(engine::Vector3 p) const;
    // Walk zones by tile key; the tiles register theirs as they are laid.
    std::map<int, std::vector<BoxZone>> _activedMapPartsZoneDict;
    // The point moved into the nearest walk zone of its tile (`success` false, and the point itself,
    // when the tile has no zones: so every position is kept until the tiles register theirs).
    engine::Vector3 ToVaildPosition(engine::Vector3 p, float radius, bool& success) const;
    engine::Vector3 ToVaildPosition(engine::Vector3 p, float radius) const {
        bool success = false;
        return ToVaildPosition(p, radius, success);
    }
    // The same, held inside the hopeless map's field; until the tiled map, every position is kept.
    engine::Vector3 ClampToVaildPosition(engine::Vector3 position, float /*radius*/) const { return position; }
};
