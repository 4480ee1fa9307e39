#pragma once
// One tile of the endless map. So far what the crowd movement needs of it: its static objects'
// footprints become avoidance obstacles while the tile is shown and leave when it is hidden. Its
// units, walk zones, doors and light probes come with the tiled map.

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/OrcaCrowd.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class TileMapPart : public engine::MonoBehaviour {
public:
    // The static obstacle roots and their local bounds, side by side.
    std::vector<engine::Ref<engine::Transform>> objects;
    std::vector<engine::Bounds> Bounds;
    // The avoidance obstacles registered for them while shown.
    std::vector<engine::OrcaObstacle*> obstacles;
    // Game time when last hidden.
    float invisibleTime = 0;

    void OnVisible();
    void OnInvisible();

protected:
    void OnDisable() override { OnInvisible(); }
};
