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

int Agents::IndexOf(const engine::Ref<Agent>& agent, const Slot* slot) {
    if (slot && slot->agent == agent && slot->index >= 0) return slot->index;
    // Only when the object's entry names another actor (two on one object) or none.
    const auto found = std::find(_list.begin(), _list.end(), agent);
    return found == _list.end() ? -1 : static_cast<int>(found - _list.begin());
}

void Agents::CloseHoles() {
    std::vector<int>& places = _places;
    places.resize(_list.size());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _list.size(); ++i) {
        if (_list[i] == engine::Ref<Agent>()) {
            places[i] = -1;
            continue;
        }
        places[i] = static_cast<int>(kept);
        if (kept != i) _list[kept] = _list[i];
        ++kept;
    }
    _list.resize(kept);
    _holes = 0;
    for (auto& [id, slot] : _map) {
        if (slot.index >= 0) slot.index = places[static_cast<std::size_t>(slot.index)];
    }
}

void Agents::Register(Agent* agent) {
    if (!agent || !agent->gameObject()) return;
    const engine::Ref<Agent> ref(agent);
    const int id = agent->gameObject()->GetInstanceID();
    auto found = _map.find(id);
    int index = IndexOf(ref, found == _map.end() ? nullptr : &found->second);
    if (index < 0) {
        // Appending after the gaps keeps the order closing them would give; they are closed before
        // they outnumber the actors.
        if (_holes > 0 && 2 * _holes >= static_cast<int>(_list.size())) CloseHoles();
        index = static_cast<int>(_list.size());
        _list.push_back(ref);
    }
    if (found != _map.end()) {
        found->second = {ref, index};
    } else if (!_spareEntries.empty()) {
        auto entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
        entry.key() = id;
        entry.mapped() = {ref, index};
        _map.insert(std::move(entry));
    } else {
        _map.emplace(id, Slot{ref, index});
    }
}

void Agents::Unregister(Agent* agent) {
    if (!agent) return;
    const engine::Ref<Agent> ref(agent);
    const auto found = agent->gameObject() ? _map.find(agent->gameObject()->GetInstanceID()) : _map.end();
    if (const int index = IndexOf(ref, found == _map.end() ? nullptr : &found->second); index >= 0) {
        _list[static_cast<std::size_t>(index)] = {};
        ++_holes;
    }
    if (found == _map.end()) return;
    if (_spareEntries.size() < kKeptEntries) {
        _spareEntries.push_back(_map.extract(found));
    } else {
        _map.erase(found);
    }
}

Agent* Agents::Get(const engine::GameObject* object) {
    if (!object) return nullptr;
    const auto found = _map.find(object->GetInstanceID());
    if (found == _map.end()) return nullptr;
    Agent* agent = found->second.agent.Get();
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
