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

engine::Ref<Agent>* Agents::File(int key, const engine::Ref<Agent>& ref) {
    if (const auto found = _map.find(key); found != _map.end()) {
        if (found->second == engine::Ref<Agent>()) --_blankEntries;
        found->second = ref;
        return &found->second;
    }
    if (!_spareEntries.empty()) {
        auto entry = std::move(_spareEntries.back());
        _spareEntries.pop_back();
        entry.key() = key;
        entry.mapped() = ref;
        return &_map.insert(std::move(entry)).position->second;
    }
    return &_map.emplace(key, ref).first->second;
}

void Agents::KeepSpareEntry() {
    if (_spareEntries.size() >= kKeptEntries) return;
    ObjectMap made;
    made.emplace(0, engine::Ref<Agent>());
    _spareEntries.push_back(made.extract(made.begin()));
}

void Agents::Reserve(std::size_t live, std::size_t entries) {
    // Gaps are closed only once they are half the list: up to one beside each live actor.
    _list.reserve(2 * live + 1);
    _map.reserve(entries);
}

engine::Ref<Agent>* Agents::KeptEntry(const Agent* agent) {
    // Entries stay where they are in the map (a rehash moves none), and an actor's object keeps its id.
    return agent->registryEntry_.at == _drops ? agent->registryEntry_.entry : nullptr;
}

void Agents::Drop(ObjectMap::iterator found) {
    ++_drops;
    if (found->second == engine::Ref<Agent>()) --_blankEntries;
    if (_spareEntries.size() < kKeptEntries) {
        _spareEntries.push_back(_map.extract(found));
    } else {
        _map.erase(found);
    }
}

void Agents::DropBlankEntries() {
    for (auto it = _map.begin(); it != _map.end();) {
        const auto next = std::next(it);
        if (it->second == engine::Ref<Agent>()) Drop(it);
        it = next;
    }
}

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
    if (engine::Ref<Agent>* kept = KeptEntry(agent)) {
        if (*kept == engine::Ref<Agent>()) --_blankEntries;
        *kept = ref;
        return;
    }
    agent->registryEntry_.entry = File(agent->gameObject()->GetInstanceID(), ref);
    agent->registryEntry_.at = _drops;
}

void Agents::Unregister(Agent* agent) {
    if (!agent) return;
    if (engine::Ref<Agent>* entry = ListedEntry(agent, engine::Ref<Agent>(agent))) {
        *entry = {};
        ++_holes;
    }
    agent->registryPlace_ = -1;
    engine::GameObject* object = agent->gameObject();
    if (!object) return;
    const bool gone = !engine::IsAlive(static_cast<const engine::Object*>(agent)) || object->IsDestroyed();
    engine::Ref<Agent>* entry = gone ? nullptr : KeptEntry(agent);
    if (!entry) {
        const auto found = _map.find(object->GetInstanceID());
        if (found == _map.end()) return;
        if (gone) {
            Drop(found);
            return;
        }
        entry = &found->second;
    }
    // A pooled body comes back under the same object: its entry waits for it, blank. Blank entries
    // of objects that went while switched off are dropped once they outnumber the rest.
    if (*entry == engine::Ref<Agent>()) return;
    *entry = {};
    ++_blankEntries;
    if (_blankEntries > static_cast<int>(kKeptEntries) && 2 * static_cast<std::size_t>(_blankEntries) > _map.size()) {
        DropBlankEntries();
    }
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
