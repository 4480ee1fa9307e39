#include "game/battle/movement/Agents.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"

namespace {

constexpr std::size_t kKeptEntries = 4096;

}  // namespace

void Agents::CloseHoles() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (_list[i] == engine::Ref<Agent>()) continue;
        if (kept != i) _list[kept] = _list[i];
        // A listed actor that is gone can no longer be looked up by its place.
        if (Agent* agent = _list[kept].Get()) agent->registryPlace_ = static_cast<int>(kept);
        ++kept;
    }
    _list.resize(kept);
    _holes = 0;
}

engine::Ref<Agent>* Agents::ListedEntry(Agent* agent, const engine::Ref<Agent>& ref) {
    const int place = agent->registryPlace_;
    if (place < 0 || static_cast<std::size_t>(place) >= _list.size()) return nullptr;
    engine::Ref<Agent>& entry = _list[static_cast<std::size_t>(place)];
    return entry == ref ? &entry : nullptr;
}

namespace {

// Files `value` under `key`, reusing a spare entry when there is one.
template <class Map>
void Put(Map& map, std::vector<typename Map::node_type>& spare, int key, typename Map::mapped_type value) {
    if (const auto found = map.find(key); found != map.end()) {
        found->second = std::move(value);
    } else if (!spare.empty()) {
        auto entry = std::move(spare.back());
        spare.pop_back();
        entry.key() = key;
        entry.mapped() = std::move(value);
        map.insert(std::move(entry));
    } else {
        map.emplace(key, std::move(value));
    }
}

template <class Map>
void Drop(Map& map, std::vector<typename Map::node_type>& spare, typename Map::iterator found) {
    if (spare.size() < kKeptEntries) {
        spare.push_back(map.extract(found));
    } else {
        map.erase(found);
    }
}

}  // namespace

void Agents::Register(Agent* agent) {
    if (!agent || !agent->gameObject()) return;
    const engine::Ref<Agent> ref(agent);
    if (!ListedEntry(agent, ref)) {
        // Appending after the gaps keeps the order closing them would give; they are closed before
        // they outnumber the actors.
        if (_holes > 0 && 2 * _holes >= static_cast<int>(_list.size())) CloseHoles();
        agent->registryPlace_ = static_cast<int>(_list.size());
        _list.push_back(ref);
    }
    Put(_map, _spareEntries, agent->gameObject()->GetInstanceID(), ref);
}

void Agents::Unregister(Agent* agent) {
    if (!agent) return;
    if (engine::Ref<Agent>* entry = ListedEntry(agent, engine::Ref<Agent>(agent))) {
        *entry = {};
        ++_holes;
    }
    agent->registryPlace_ = -1;
    if (!agent->gameObject()) return;
    const auto found = _map.find(agent->gameObject()->GetInstanceID());
    if (found != _map.end()) Drop(_map, _spareEntries, found);
}

Agent* Agents::Get(const engine::GameObject* object) {
    if (!object) return nullptr;
    const auto found = _map.find(object->GetInstanceID());
    if (found == _map.end()) return nullptr;
    Agent* agent = found->second.Get();
    return engine::IsAlive(agent) ? agent : nullptr;
}

Agent* Agents::Get(int index) {
    Compact();
    if (index < 0 || index >= Count()) {
        engine::Debug::LogError("Agents.Get: index " + std::to_string(index) + " is outside the registry (0.." +
                                std::to_string(Count() - 1) + ")");
        return nullptr;
    }
    return _list[static_cast<std::size_t>(index)].Get();
}

bool Agents::IsOverlapping(engine::Vector3 position, float radius) {
    for (const engine::Ref<Agent>& ref : _list) {
        const Agent* agent = ref.Get();
        if (!agent) continue;
        if (engine::Vector3::Distance(position, agent->FeetPosition()) < agent->BodyRadius + radius) return true;
    }
    return false;
}

engine::Vector3 Agents::FindNonOverlappingPosition(engine::Vector3 start, float radius, float /*maxDistance*/) {
    if (!IsOverlapping(start, radius)) return start;
    for (int dx = -2; dx < 2; ++dx) {
        for (int dz = -2; dz < 2; ++dz) {
            const engine::Vector3 candidate =
                start + engine::Vector3(static_cast<float>(dx) * radius, 0, static_cast<float>(dz) * radius);
            if (IsOverlapping(candidate, radius)) continue;
            // The mesh lies at the hidden translation: the translated query answers in visible places.
            engine::NavMeshHit hit;
            if (CustomNavMesh::SamplePosition(candidate, hit, radius, engine::NavMesh::AllAreas)) return hit.position;
        }
    }
    return start;
}

void Agents::Schedule(Agent* agent, std::function<void()> action, float delay) {
    AgentEvent event;
    event.ExecuteTime = delay;
    event.Event = std::move(action);
    event.Owner = agent;
    events.push_back(std::move(event));
}

void Agents::DoUpdate(float deltaTime) {
    // Last to first, so that of two actions due together the later scheduled runs first; actions
    // scheduled by an action land behind the walk and wait for the next call.
    for (int i = static_cast<int>(events.size()) - 1; i >= 0; --i) {
        AgentEvent& event = events[static_cast<std::size_t>(i)];
        if (!event.Owner) {
            events.erase(events.begin() + i);
            continue;
        }
        event.ExecuteTime -= deltaTime;
        if (event.ExecuteTime > 0) continue;
        std::function<void()> action = std::move(event.Event);
        events.erase(events.begin() + i);
        if (!action) continue;
        try {
            action();
        } catch (...) {
            engine::Debug::LogCurrentException();
        }
    }
}
