/*
 * Remembers the paths whose template load found nothing and answers them with nullptr until the
 * battle owner's instance id changes; found templates are not kept here, so each request for one
 * goes to the loader again.
 */
#include "game/core/BattleTemplates.h"

#include <set>
#include <string>

#include "engine/platform/Resources.h"
#include "game/core/BattleContext.h"
#include "game/core/StaticsRegistry.h"

namespace {

struct Misses {
    int battle = 0;  // the battle owner's instance id
    std::set<std::string, std::less<>> paths;
};
Misses misses;
[[maybe_unused]] const bool registered = StaticsRegistry::Register("BattleTemplates", [] { misses = {}; });

}  // namespace

engine::GameObject* BattleTemplates::Load(std::string_view path) {
    const engine::Object* owner = BattleContext::Owner.Get();
    // Without an owner the id is 0.
    const int battle = owner ? owner->GetInstanceID() : 0;
    if (misses.battle != battle) {
        misses.battle = battle;
        misses.paths.clear();
    }
    if (misses.paths.contains(path)) return nullptr;
    engine::GameObject* found = engine::Resources::LoadTemplate(path);
    if (!found) misses.paths.emplace(path);
    return found;
}
