#pragma once
// The registry of the actors enabled in the scene: an actor registers when its object is enabled and
// leaves when it is disabled. Finds the actor that owns a scene object. Main thread only.

#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class Agent;

class Agents {
public:
    // Appends the actor unless it is listed, and files its object under it.
    static void Register(Agent* agent);
    static void Unregister(Agent* agent);
    // The live actor registered for the object, or nullptr.
    static Agent* Get(const engine::GameObject* object);
    // The actor at that position of the list; throws std::out_of_range outside it.
    static Agent* Get(int index);
    static const std::vector<engine::Ref<Agent>>& All() { return _list; }
    static int Count() { return static_cast<int>(_list.size()); }

private:
    static inline std::vector<engine::Ref<Agent>> _list;
    // By the object's instance id.
    static inline std::unordered_map<int, engine::Ref<Agent>> _map;
};
