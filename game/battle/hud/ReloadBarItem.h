#pragma once
// The reload bar over a reloading actor; the battle panel creates, moves and removes it.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

class Agent;

class ReloadBarItem : public engine::MonoBehaviour {
public:
    // Its fill shows the reload progress.
    engine::Ref<engine::ui::Image> Progress;
    engine::Ref<Agent> Holder;
};
