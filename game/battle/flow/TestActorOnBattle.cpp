/*
 * Reads a typed number and applies it around the current player's hero, either placing an enemy or
 * equipping a skill. Both handlers pass the same gates in turn: test mode, non-empty text, a
 * parsed id and a live hero. The spawn handler gives up silently at each gate, while the skill
 * handler shows a tip for the first two and for an id without an equip record.
 */
#include "game/battle/flow/TestActorOnBattle.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"

namespace {

bool IsTestMode() { return GameDataManager::SuperGame && GameDataManager::TestSkill; }

std::string Typed(const engine::Ref<engine::ui::InputField>& field) {
    const engine::ui::InputField* input = field.Get();
    return input ? input->text() : std::string();
}

void ShowTip(const std::string& text) { EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, text); }

}  // namespace

void TestActorOnBattle::OnClickBtnTestActor() {
    const std::string text = Typed(inputField);
    if (!IsTestMode() || text.empty()) return;
    const std::optional<int> id = Extensions::ConvertTo<std::optional<int>>(text);
    if (!id) return;
    Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!hero) return;
    // The offset is a random unit direction times the body radius plus 5, and its height is
    // dropped below so the enemy starts level with the hero's feet. With radius 1 and direction
    // (0.6, 0.8, 0) it is (3.6, 0, 0), so 6 is the farthest distance, not a fixed one.
    const engine::Vector3 v = engine::Random::onUnitSphere() * (hero->BodyRadius + 5);
    const engine::Vector3 position = hero->FeetPosition() + engine::Vector3{v.x, 0, v.z};
    GameWorld::AddAgentToWorld(*id, position, hero->transform()->rotation(), AgentUtils::GroupEnemyId,
                               EnemyGrade::None, true, -1, -1, {});
}

void TestSkillOnBattle::OnClickTestSkill() {
    if (!IsTestMode()) {
        ShowTip(TipNeedTestMode);
        return;
    }
    const std::string text = Typed(inputField);
    if (text.empty()) {
        ShowTip(TipNeedSkillId);
        return;
    }
    const std::optional<int> parsed = Extensions::ConvertTo<std::optional<int>>(text);
    if (!parsed) return;
    const int id = *parsed;
    if (!GameDataManager::IsEquipInfoExist(id)) {
        std::string tip = TipNoSuchSkill;
        // The tip text must keep its {0}: without it find gives npos and replace throws.
        tip.replace(tip.find("{0}"), 3, std::to_string(id));
        ShowTip(tip);
        return;
    }
    Agent* hero = GameWorld::CurrentPlayer.Get();
    if (!hero) return;
    const auto& bound = GameDataManager::EquipBindMainSkillIds;
    // An id from the bound list takes over from a different main weapon, which is removed first.
    if (bound && std::find(bound->begin(), bound->end(), id) != bound->end() && hero->MainWeaponId > 0 &&
        hero->MainWeaponId != id) {
        hero->UnequipWeapon(hero->MainWeaponId);
        hero->MainWeaponId = id;
    }
    // Collected first: unequipping changes the slots.
    std::vector<int> evolving;
    for (const auto& slot : hero->slotWeapons) {
        if (slot && slot->addEvolvedWeapon == id) evolving.push_back(slot->ID);
    }
    for (int weaponId : evolving) {
        // Tested before the removal, so the main weapon id follows the evolution.
        if (weaponId == hero->MainWeaponId) hero->MainWeaponId = id;
        hero->UnequipWeapon(weaponId);
    }
    hero->EquipWeapon(id, true);
}
