#pragma once
// The marker the battle puts on every "DeadZone" object of a map. It does nothing of its own.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class Shrink : public engine::MonoBehaviour {
public:
    Shrink() = default;
    Shrink(const Shrink& other) = default;

    // The UI root.
    engine::Ref<engine::Transform> bc;
};
