#pragma once
// The registry of the actors enabled in the scene: an actor registers when its object is enabled and
// leaves when it is disabled. Finds the actor that owns a scene object, tests spots for actors, and
// holds actions that run after a delay on an actor's behalf. Main thread only.

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class Agent;

// One delayed action; dropped unrun once its owner is gone.
class AgentEvent {
public:
    // Seconds left; counts down.
    float ExecuteTime = 0;
    std::function<void()> Event;
    engine::Ref<Agent> Owner;
};

class Agents {
public:
    // Appends the actor unless it is listed, and files its object under it.
    static void Register(Agent* agent);
    static void Unregister(Agent* agent);
    // The live actor registered for the object, or nullptr.
    static Agent* Get(const engine::GameObject* object);
    // The actor at that position of the list; outside it, a logged error and nullptr.
    static Agent* Get(int index);
    static const std::vector<engine::Ref<Agent>>& All() {
        Compact();
        return _list;
    }
    static int Count() {
        Compact();
        return static_cast<int>(_list.size());
    }

    // Whether a disc of `radius` at the position reaches into a registered actor's body.
    static bool IsOverlapping(engine::Vector3 position, float radius);
    // The start when it is free; else the navigation-mesh point of the first free candidate around
    // it, else the start. `maxDistance` does not widen the search.
    static engine::Vector3 FindNonOverlappingPosition(engine::Vector3 start, float radius, float maxDistance);

    // Runs `action` after `delay` seconds of DoUpdate, unless the actor is gone by then.
    static void Schedule(Agent* agent, std::function<void()> action, float delay);
    // One more spare entry, for a body made ahead: its first registration then allocates none.
    static void KeepSpareEntry();
    // Room for a peak of `live` actors in the list (with the gaps it lets stand before closing them)
    // and for `entries` in the table, so that reaching them grows neither.
    static void Reserve(std::size_t live, std::size_t entries);
    static void DoUpdate(float deltaTime);
    static int PendingEventCount() { return static_cast<int>(events.size()); }
    // Drops every pending action (a battle left, tests).
    static void ClearEvents() { events.clear(); }

private:
    // Closes the gaps that leaving actors left in the list, keeping its order.
    static void Compact() {
        if (_holes > 0) CloseHoles();
    }
    static void CloseHoles();

    using ObjectMap = std::unordered_map<int, engine::Ref<Agent>>;

    // The list entry that the actor's kept place names, when it still holds that actor.
    static engine::Ref<Agent>* ListedEntry(Agent* agent, const engine::Ref<Agent>& ref);
    // Sets the object's entry of the map, reusing a spare one when there is one; and its removal.
    static engine::Ref<Agent>* File(int key, const engine::Ref<Agent>& ref);
    static void Drop(ObjectMap::iterator found);
    // The map entry the actor kept, while no entry has left the map since; else nullptr.
    static engine::Ref<Agent>* KeptEntry(const Agent* agent);
    static void DropBlankEntries();

    // In the order of registration; a leaving actor leaves an empty entry until the list is read.
    // Each listed actor keeps its place in it.
    static inline std::vector<engine::Ref<Agent>> _list;
    static inline int _holes = 0;
    // By the object's instance id; an actor that was switched off leaves its entry blank.
    static inline ObjectMap _map;
    static inline int _blankEntries = 0;
    // Grows whenever an entry leaves the map (never 0, so that a kept entry of 0 is none).
    static inline std::uint64_t _drops = 1;
    // Entries of the map that actors left, taken again when actors come, so that a pooled actor's
    // return allocates nothing.
    static inline std::vector<ObjectMap::node_type> _spareEntries;
    static inline std::vector<AgentEvent> events;
};
