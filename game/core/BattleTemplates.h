#pragma once
// Templates that a battle's spawns ask for again and again. A path found nowhere is searched for once a
// battle (each search reads the disk); a template that appears meanwhile is seen in the next battle.

#include <string_view>

namespace engine {
class GameObject;
}

struct BattleTemplates {
    // The template of the path, as Resources::LoadTemplate gives it; nullptr, without a search, for a
    // path already found nowhere in this battle.
    static engine::GameObject* Load(std::string_view path);
};
