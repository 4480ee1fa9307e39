#pragma once
// Shows one tile of a sprite sheet on its renderer's own material: a random tile when enabled, or,
// rolling, the tile of the frame that the game time and the rate give.

#include <memory>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/render/Material.h"

class RandomMaterialUV : public engine::MonoBehaviour {
public:
    float tileX = 24;
    float tileY = 1;
    // Instead of a tile: the main texture gets exactly Offset and Scale.
    bool AssignOffsetAndSize = false;
    engine::Vector2 Offset{0, 0};
    engine::Vector2 Scale{1, 1};
    bool Roll = false;
    float fps = 10;

    // The tile shown at game time `time`; none for a sheet of fewer than one column or row.
    struct Tile {
        engine::Vector2 offset, size;
    };
    static std::optional<Tile> RollingTile(float time, float fps, float tileX, float tileY);

    engine::Vector2 size{1, 1};
    engine::Vector2 offset{0, 0};
    std::shared_ptr<engine::Material> material;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
