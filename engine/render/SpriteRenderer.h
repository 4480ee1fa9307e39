#pragma once
// Draws a sprite in the world, tinted and optionally mirrored.

#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
};

}  // namespace engine
