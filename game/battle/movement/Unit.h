#pragma once
// A destructible map object (a tree, a rock, a crate) that tools work on. So far what the front-range
// queries read: its resource, whether it still stands, where its feet are and how wide it is; its
// waking is reported to the battle.

#include "engine/math/Vector3.h"
#include "game/battle/movement/StackType.h"
#include "game/core/BatchBehaviour.h"

class Unit : public BatchBehaviour {
public:
    Unit() = default;
    Unit(const Unit& other) = default;

    ::StackType StackType = ::StackType::None;
    // Radius on the ground plane.
    float BodyRadius = 0.5f;
    // Cleared when the unit has been worked down.
    bool isAlive = true;

    bool IsAliving() const { return isAlive; }
    engine::Vector3 FeetPosition() const;

protected:
    // A unit that wakes in a battle is reported to it.
    void Awake() override;
};
