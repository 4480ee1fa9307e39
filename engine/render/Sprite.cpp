/*
 * Keeps one process-wide table of shared sprites keyed by full path: Add fills it, Load only looks
 * there, and Make builds a sprite without entering it.
 */
#include "engine/render/Sprite.h"

#include <functional>
#include <map>

namespace engine {
namespace {

// Built on first use; the transparent std::less<> lets Load search by string_view without building
// a string.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Known() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    return sprites;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Make(std::string_view path, Rect rect) {
    const std::size_t slash = path.find_last_of('/');
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    sprite->path = std::string(path);
    sprite->rect = rect;
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Load(std::string_view path) {
    auto it = Known().find(path);
    return it == Known().end() ? nullptr : it->second;
}

void Sprite::Add(std::shared_ptr<const Sprite> sprite) {
    if (!sprite) return;
    std::string path = sprite->path;
    // A sprite already under this path is replaced; holders of the old one keep it alive.
    Known().insert_or_assign(std::move(path), std::move(sprite));
}

void Sprite::ClearLoaded() { Known().clear(); }

}  // namespace engine
