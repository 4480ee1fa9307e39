/*
 * Shows one tile of a texture sheet by setting the material's main texture offset and scale. Awake
 * fetches the material, OnEnable applies either the fixed values or a random tile, and with Roll
 * on, Update steps through the sheet by game time.
 */
#include "game/ui/hub/components/RandomMaterialUV.h"

#include <cmath>
#include <optional>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/render/Renderer.h"

std::optional<RandomMaterialUV::Tile> RandomMaterialUV::RollingTile(float time, float fps, float tileX, float tileY) {
    const int columns = static_cast<int>(tileX);
    const int rows = static_cast<int>(tileY);
    // A sheet below one tile across or down would take a modulo by zero.
    if (columns < 1 || rows < 1) return std::nullopt;
    // On a 4 by 2 sheet at 4 fps, time 2.5 gives frame 10, wrapped to 2: column 2, row 0, offset
    // (0.5, 0).
    const int frame = static_cast<int>(std::floor(time * fps)) % (columns * rows);
    const int column = frame % columns;
    const int row = frame / columns;
    const engine::Vector2 tile(1.0f / tileX, 1.0f / tileY);
    return Tile{{static_cast<float>(column) * tile.x, static_cast<float>(row) * tile.y}, tile};
}

void RandomMaterialUV::Awake() {
    if (auto* renderer = GetComponent<engine::Renderer>()) material = renderer->material();
}

void RandomMaterialUV::OnEnable() {
    // Without a renderer there is no material, and both OnEnable and Update do nothing.
    if (!material) return;
    if (AssignOffsetAndSize) {
        material->SetMainTextureOffset(Offset);
        material->SetMainTextureScale(Scale);
        return;
    }
    const int columns = static_cast<int>(tileX);
    const int rows = static_cast<int>(tileY);
    if (columns < 1 || rows < 1) return;
    size = engine::Vector2(1.0f / tileX, 1.0f / tileY);
    // One of the sheet's tiles at random, placed as the rolling mode places a tile.
    const int column = engine::Random::Range(0, columns);
    const int row = engine::Random::Range(0, rows);
    offset = engine::Vector2(static_cast<float>(column) * size.x, static_cast<float>(row) * size.y);
    material->SetMainTextureOffset(offset);
    material->SetMainTextureScale(size);
}

void RandomMaterialUV::Update() {
    if (!Roll || !material) return;
    // The frame comes from the global time, so components with equal settings show the same tile.
    const std::optional<Tile> tile = RollingTile(engine::Time::time(), fps, tileX, tileY);
    if (!tile) return;
    offset = tile->offset;
    size = tile->size;
    material->SetMainTextureOffset(offset);
    material->SetMainTextureScale(size);
}
