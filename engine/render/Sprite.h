#pragma once
// A sprite: a named picture at a resource path, with its rectangle in pixels of the texture.
// Sprites are shared read-only (std::shared_ptr<const Sprite>); Load finds them by resource path.

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Rect.h"

namespace engine {

struct Sprite {
    std::string name;  // the last part of the path
    std::string path;  // resource path without extension, "UIAssets/LangSprites/btn_ok"
    Rect rect;

    // A sprite for `path`, named after its last part.
    static std::shared_ptr<const Sprite> Make(std::string_view path, Rect rect = {});

    // The sprite of a resource path, or nullptr when there is none. Until the resource layer reads
    // image files, the sprites that exist are the ones added here (stand-in assets, tests).
    static std::shared_ptr<const Sprite> Load(std::string_view path);
    static void Add(std::shared_ptr<const Sprite> sprite);
    static void ClearLoaded();
};

}  // namespace engine
