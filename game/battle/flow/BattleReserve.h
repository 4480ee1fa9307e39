#pragma once
// Bodies and drops made ahead in the battle's pool, asleep until spawned, so that a battle's growing
// waves take warm instances instead of copying templates mid-battle.

#include <functional>
#include <string_view>

namespace engine {
class GameObject;
}

namespace battlereserve {

// Up to `count` instances of the battle pool's template of that name.
// `prepare` is called on each instance made (see engine::SpawnPool::Reserve).
void Template(std::string_view name, int count, const std::function<void(engine::GameObject&)>& prepare = {});

// Up to `count` bodies of the troop in all; nothing for a troop without a pooled template.
void Troop(int actorId, int count);
// Up to `count` of each gem an ordinary enemy's death drops.
void EnemyDrops(int count);
// Up to what may lie at once of each chest and each prop of the drop lists: an elite's or boss's
// death drops a chest and one prop of each of the two drop lists, a boss's one of the health list
// too, and each of the map's drop points holds one prop of the drop list. A template that several
// lists (or rows) share is made for all of them.
void GroundDrops(int eliteDeaths, int bossDeaths, int dropPoints);

}  // namespace battlereserve
