#pragma once
// A resource building's output machine in the defense mode; so far what the actors read of it.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/defense/ObjectPile.h"

class ResourceMachine : public engine::MonoBehaviour {
public:
    ResourceMachine() = default;
    ResourceMachine(const ResourceMachine& other) = default;

    // Holds the produced items; may be none.
    engine::Ref<ObjectPile> objectPile;
};
