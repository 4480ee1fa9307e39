#pragma once
// A controller built in code: layers (the first, "Base Layer", is made with it at weight 1), states
// per layer with a clip or a length, and parameters with their defaults. States change only by
// Play and CrossFade; there are no transitions between them.

#include <string_view>

#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

class AnimatorController final : public RuntimeAnimatorController {
public:
    explicit AnimatorController(std::string name = "AnimatorController");

    // Returns the new layer's index.
    int AddLayer(std::string layerName, float defaultWeight = 0.0f);
    // A state on an existing layer; the first state of a layer becomes its default. A name used
    // twice on one layer, or a missing layer, is refused with an error and answers nullptr.
    AnimatorState* AddState(int layer, std::string stateName, AnimationClipPtr clip);
    AnimatorState* AddState(int layer, std::string stateName, float length, bool loop);
    bool SetDefaultState(int layer, std::string_view stateName);
    // A second parameter of the same name replaces the first.
    void AddParameter(AnimatorControllerParameter parameter);

    const std::deque<AnimatorControllerLayer>& layers() const override { return layers_; }
    const std::vector<AnimatorControllerParameter>& parameters() const override { return parameters_; }

private:
    AnimatorState* Add(int layer, AnimatorState state);

    std::deque<AnimatorControllerLayer> layers_;
    std::vector<AnimatorControllerParameter> parameters_;
};

}  // namespace engine
