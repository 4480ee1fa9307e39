#pragma once
// One tile instance of the endless map. When made it sorts its children once: the ground, the static
// obstacles (whose footprints become avoidance obstacles while it is shown), the destructible units,
// its light probes and its walk zones (boxes tagged "WalkZone", hidden, rebuilt in world space each
// time the tile is shown).

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/navigation/OrcaCrowd.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LightProbeGroup.h"
#include "game/battle/spawn/BoxZone.h"
#include "game/battle/spawn/Int2.h"

class Unit;

class TileMapPart : public engine::MonoBehaviour {
public:
    TileMapPart() = default;
    TileMapPart(const TileMapPart& other) = default;

    // Open sides, set in the template.
    bool Top = false;
    bool Right = false;
    bool Down = false;
    bool Left = false;
    // Template index.
    int Idx = 0;
    engine::Ref<engine::LightProbeGroup> lightProbeGroup;
    // World-space walk zones at the current placement.
    std::vector<BoxZone> WalkZones;
    std::vector<BoxZone> ObstacleZones;
    // The cell it is shown at.
    Int2 CurrentPosition;
    std::vector<engine::Ref<Unit>> units;
    // The static obstacle roots and their local bounds, side by side.
    std::vector<engine::Ref<engine::Transform>> objects;
    // The avoidance obstacles registered for them while shown.
    std::vector<engine::OrcaObstacle*> obstacles;
    std::vector<engine::Bounds> Bounds;
    // Game time when last hidden.
    float invisibleTime = 0;
    std::vector<engine::Ref<engine::BoxCollider>> BoxColliders;

    // Sorts the children; run once when the instance is made.
    void Setup();
    // A unit's body from its capsule, else from the local bounds of all its colliders (radius the
    // x extent, height the y extent); unchanged without colliders.
    static void UpdateUnitBodyRadius(Unit& unit);
    // Shown: obstacles handed to the crowd, fallen units stood up again, light probes on, walk zones
    // taken at the current placement.
    void OnVisible();
    // Hidden: obstacles taken back last first, light probes off.
    void OnInvisible();

protected:
    void Awake() override { Setup(); }
    void OnDisable() override { OnInvisible(); }

private:
    bool setUp_ = false;
};
