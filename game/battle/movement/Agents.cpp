#include "game/battle/movement/Agents.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/battle/actor/Agent.h"

void Agents::Register(Agent* agent) {
    if (!agent || !agent->gameObject()) return;
    const engine::Ref<Agent> ref(agent);
    if (std::find(_list.begin(), _list.end(), ref) == _list.end()) _list.push_back(ref);
    _map[agent->gameObject()->GetInstanceID()] = ref;
}

void Agents::Unregister(Agent* agent) {
    if (!agent) return;
    std::erase(_list, engine::Ref<Agent>(agent));
    if (agent->gameObject()) _map.erase(agent->gameObject()->GetInstanceID());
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
        throw std::out_of_range("Agents index " + std::to_string(index) + " outside 0.." + std::to_string(Count() - 1));
    }
    return _list[static_cast<std::size_t>(index)].Get();
}
