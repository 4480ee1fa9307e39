#pragma once
// The battle panel. For now: the skill group under which screen bullets are placed, offered to the
// bullet rules through MenuContext while the panel lives.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class SurvivalHUDPanel : public engine::MonoBehaviour {
public:
    SurvivalHUDPanel() = default;
    SurvivalHUDPanel(const SurvivalHUDPanel& other) = default;

    engine::Ref<engine::Transform> groupSkills;

protected:
    void Awake() override;
    void OnDestroy() override;
};
