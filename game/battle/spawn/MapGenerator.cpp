#include "game/battle/spawn/MapGenerator.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/object/Object.h"

void MapGenerator::Init(engine::Vector3 size, engine::Vector3 safeArea, engine::Vector3 offset, int homePartIndex,
                        int dropCount, const std::vector<engine::GameObject*>& parts, bool useCache) {
    Size = size;
    SafeArea = safeArea;
    Offset = offset;
    DropCount = dropCount;
    UseCache = useCache;
    if (homePartIndex < 0 || homePartIndex >= static_cast<int>(parts.size()) || !parts[homePartIndex]) return;
    HomeTile = engine::Object::Instantiate(parts[homePartIndex], engine::Vector3(0, size.y * 0.5f, 0),
                                           engine::Quaternion::identity, transform());
}

int MapGenerator::ToTileKey(engine::Vector3 p) const {
    auto cell = [](float at, float tile) {
        if (tile <= 0) return 0;
        return static_cast<int>(at > 0 ? std::floor((at + tile * 0.5f) / tile) : std::ceil((at - tile * 0.5f) / tile));
    };
    return ToTileKey(cell(p.x, Size.x), cell(p.z, Size.z));
}

engine::Vector3 MapGenerator::ToVaildPosition(engine::Vector3 p, float radius, bool& success) const {
    success = false;
    const auto found = _activedMapPartsZoneDict.find(ToTileKey(p));
    if (found == _activedMapPartsZoneDict.end()) return p;
    engine::Vector3 current = p;
    float best = 3.4028235e38f;
    // Later zones are measured from the point as moved so far.
    for (const BoxZone& zone : found->second) {
        if (zone.IsContainsXZ(current)) {
            success = true;
            break;
        }
        const engine::Vector3 clamped = zone.ClampXZ(current, radius);
        const float distance = (clamped - current).sqrMagnitude();
        if (distance < best) {
            best = distance;
            current = clamped;
            success = true;
        }
    }
    return current;
}
