#include "game/battle/spawn/MapGenerator.h"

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
