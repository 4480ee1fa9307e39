#pragma once
// Lets the shaders of some screen images animate by real time: each frame their materials'
// "_UnscaleTime" is set to the real time since start-up.

#include <vector>

#include "engine/object/CloneMap.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"

class IgnoreTimeScaleImage : public engine::MonoBehaviour {
public:
    std::vector<engine::Ref<engine::ui::Image>> images;
    float time = 0.0f;

protected:
    void Update() override;
    void OnDisable() override;
    // A copy drives the copied images.
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
