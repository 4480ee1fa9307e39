#pragma once
// Each time it is enabled, hides each of its objects and shows it again after its own delay.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class DelayActive : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Gos;
    // Seconds of game time, by the same positions; an object without one shows at once.
    std::vector<float> Delays;

protected:
    void OnEnable() override;
};
