#pragma once
// The battle panel. For now: the skill group under which screen bullets are placed, offered to the
// bullet rules through MenuContext while the panel lives, and what the battle asks of it when the hero
// is hurt or revived, installed as the battle world's links.

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/data/EquipInfo.h"

class SurvivalHUDPanel : public engine::MonoBehaviour {
public:
    SurvivalHUDPanel() = default;
    SurvivalHUDPanel(const SurvivalHUDPanel& other) = default;

    engine::Ref<engine::Transform> groupSkills;

    // A damage number at the world position.
    void SpawnHitTip(engine::Vector3 position, int number);
    // The panel's pictures of the hero; they come with the panel's widgets.
    void InitImage() {}
    // The skill slots of one type (0 equipment, 1 weapons); they come with the panel's slot widgets.
    void UpdatePlayerSlots(const std::vector<std::shared_ptr<EquipInfo>>& /*slots*/, int /*slotType*/) {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
