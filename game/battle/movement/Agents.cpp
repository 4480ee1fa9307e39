#include "game/battle/movement/Agents.h"

#include <algorithm>
#include <string>

#include "engine/base/Debug.h"
#include "engine/navigation/NavMesh.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/movement/navigation/CustomNavMesh.h"

namespace {

// Entries of the object map that actors left, taken again when actors come, so that a pooled
// actor's return allocates nothing. Main thread only.
using ObjectMap = std::unordered_map<int, engine::Ref<Agent>>;
std::vector<ObjectMap::node_type>& SpareEntries() {
    static std::vector<ObjectMap::node_type> spare;
    return spare;
}
constexpr std::size_t kKeptEntries = 4096;

}  // namespace

void Agents::Register(Agent* agent) {
    if (!agent || !agent->gameObject()) return;
    const engine::Ref<Agent> ref(agent);
    if (std::find(_list.begin(), _list.end(), ref) == _list.end()) _list.push_back(ref);
    const int id = agent->gameObject()->GetInstanceID();
    if (auto found = _map.find(id); found != _map.end()) {
        found->second = ref;
    } else if (std::vector<ObjectMap::node_type>& spare = SpareEntries(); !spare.empty()) {
        ObjectMap::node_type entry = std::move(spare.back());
        spare.pop_back();
        entry.key() = id;
        entry.mapped() = ref;
        _map.insert(std::move(entry));
    } else {
        _map.emplace(id, ref);
    }
}

void Agents::Unregister(Agent* agent) {
    if (!agent) return;
    std::erase(_list, engine::Ref<Agent>(agent));
    if (!agent->gameObject()) return;
    const auto found = _map.find(agent->gameObject()->GetInstanceID());
    if (found == _map.end()) return;
    if (SpareEntries().size() < kKeptEntries) {
        SpareEntries().push_back(_map.extract(found));
    } else {
        _map.erase(found);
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
