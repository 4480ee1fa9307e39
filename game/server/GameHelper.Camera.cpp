// Camera fitting, ground placement and the tile index of a map piece's object.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/server/GameHelper.h"

float GameHelper::AdaptiveFov(float fov) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) return fov;
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    if (aspect < 1.0f) return fov;
    // The portrait screen keeps the horizontal view that `fov` has as a vertical one.
    constexpr float toRad = 0.017453292f;
    constexpr float toDeg = 57.29578f;
    return 2.0f * std::atan(aspect * std::tan(fov * toRad / 2.0f)) * toDeg;
}

engine::Vector3 GameHelper::AlignToGround(engine::Vector3 position, float up, float down) {
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(position + engine::Vector3(0, up, 0), position - engine::Vector3(0, down, 0), hit,
                                  GroundLayerMask, engine::QueryTriggerInteraction::Ignore))
        return hit.point;
    return position;
}

int GameHelper::GetTileIdxFromObject(const engine::GameObject* object) {
    if (!object) return INT_MAX;
    const engine::Transform* at = object->transform();
    std::string_view name = object->name;
    while (at && name.find(':') == std::string_view::npos && at->parent()) {
        at = at->parent();
        name = at->gameObject()->name;
    }
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos || name.find(':', colon + 1) != std::string_view::npos) return INT_MAX;
    const std::string_view digits = name.substr(colon + 1);
    std::int16_t index = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    if (!digits.empty() && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, index);
    if (error != std::errc{} || end != last || first == last) {
        // A piece named by hand may carry anything after its colon; it then has no tile.
        engine::Debug::LogWarning("GetTileIdxFromObject: no tile index in " + std::string(name));
        return INT_MAX;
    }
    return index;
}
