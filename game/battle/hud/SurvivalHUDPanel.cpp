#include "game/battle/hud/SurvivalHUDPanel.h"

#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/DamageNumbers.h"

void SurvivalHUDPanel::Awake() {
    engine::Ref<SurvivalHUDPanel> self(this);
    MenuContext::BattleSkillGroup = [self]() -> engine::Transform* { return self ? self->groupSkills.Get() : nullptr; };
    GameWorld::links.SpawnHitTip = [self](engine::Vector3 position, int number) {
        if (self) self.Get()->SpawnHitTip(position, number);
    };
    GameWorld::links.InitImage = [self] {
        if (!self) return;
        self->gameObject()->SetActive(true);
        self.Get()->InitImage();
    };
    GameWorld::links.UpdatePlayerSlots = [self](const std::vector<std::shared_ptr<EquipInfo>>& slots, int slotType) {
        if (self) self.Get()->UpdatePlayerSlots(slots, slotType);
    };
}

void SurvivalHUDPanel::OnDestroy() {
    MenuContext::BattleSkillGroup = nullptr;
    GameWorld::links.SpawnHitTip = nullptr;
    GameWorld::links.InitImage = nullptr;
    GameWorld::links.UpdatePlayerSlots = nullptr;
}

void SurvivalHUDPanel::SpawnHitTip(engine::Vector3 position, int number) {
    if (DamageNumbers* numbers = DamageNumbers::Instance()) numbers->SpawnDamageNumber(position, static_cast<float>(number));
}
