#pragma once
// A pile of produced items in the defense mode; so far what the actors read of it.

#include "engine/object/MonoBehaviour.h"

class ObjectPile : public engine::MonoBehaviour {
public:
    ObjectPile() = default;
    ObjectPile(const ObjectPile& other) = default;

    int Count = 0;
};
