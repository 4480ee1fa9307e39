#pragma once
// The pile of items an actor carries. So far what the battle reads of it: how many items it holds.

#include "engine/object/MonoBehaviour.h"

class WobblingStack : public engine::MonoBehaviour {
public:
    WobblingStack() = default;
    WobblingStack(const WobblingStack& other) = default;

    int Count = 0;
    // The stack's current height in items; the carrying hands follow it.
    int height = 0;
};
