#pragma once
// The health bar the spawn events hang over an actor, under the battle panel's tip root.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Agent;

class HPBar : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::Slider> slider;
    engine::Ref<engine::ui::Text> text;
    engine::Ref<Agent> cacheTarget;

    // The target exists and is alive.
    bool IsTargetValid() const;
    // Slider = hp / max hp (0 for a maximum of 0 or less); text = hp as a decimal number.
    void SetHP(Agent* actor, float hp, float maxHp);
    // Over the target's top anchor, as the battle camera sees it; nothing without a valid target, an
    // anchor or a battle camera. Not hidden off screen.
    void DoUpdate();
};
