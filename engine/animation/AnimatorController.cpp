/*
 * Builds the data of a controller: its layers, the states on each layer and the list of
 * parameters. Both ways of adding a state fill in a record and hand it to one shared step, which
 * checks the layer, hashes the name, refuses duplicates and appends it. A layer has to exist
 * before states can go on it, and a state before it can be named the default.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorHash.h"
#include "engine/base/Debug.h"

namespace engine {

AnimatorController::AnimatorController(std::string controllerName)
    : RuntimeAnimatorController(std::move(controllerName)) {
    AddLayer("Base Layer", 1.0f);
}

int AnimatorController::AddLayer(std::string layerName, float defaultWeight) {
    layers_.push_back({std::move(layerName), defaultWeight, {}, -1});
    Edited();
    return static_cast<int>(layers_.size()) - 1;
}

AnimatorState* AnimatorController::AddState(int layer, std::string stateName, AnimationClipPtr clip) {
    AnimatorState state;
    state.name = std::move(stateName);
    if (clip) {
        state.length = clip->length;
        // Length and looping are copied from the clip now, before the clip is moved into the
        // state; a later change to the clip's own values does not reach them. With a null clip the
        // state keeps its default values.
        state.loop = clip->isLooping;
    }
    state.motion = std::move(clip);
    return Add(layer, std::move(state));
}

AnimatorState* AnimatorController::AddState(int layer, std::string stateName, float length, bool loop) {
    AnimatorState state;
    state.name = std::move(stateName);
    state.length = length;
    state.loop = loop;
    return Add(layer, std::move(state));
}

AnimatorState* AnimatorController::Add(int layer, AnimatorState state) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        Debug::LogError("AnimatorController '" + name + "': no layer " + std::to_string(layer) + " for state '" +
                        state.name + "'");
        return nullptr;
    }
    AnimatorControllerLayer& target = layers_[static_cast<std::size_t>(layer)];
    state.nameHash = AnimatorNameHash(state.name);
    // Duplicates are found by hash, so a different name with the same hash is refused too.
    if (target.FindState(state.nameHash) >= 0) {
        Debug::LogError("AnimatorController '" + name + "': layer '" + target.name + "' already has a state '" +
                        state.name + "'");
        return nullptr;
    }
    target.states.push_back(std::move(state));
    // AddLayer leaves the default at -1, so the first state added claims index 0 and later ones
    // leave it alone.
    if (target.defaultState < 0) target.defaultState = 0;
    return &target.states.back();
}

bool AnimatorController::SetDefaultState(int layer, std::string_view stateName) {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return false;
    AnimatorControllerLayer& target = layers_[static_cast<std::size_t>(layer)];
    const int found = target.FindState(AnimatorNameHash(stateName));
    if (found < 0) return false;
    target.defaultState = found;
    return true;
}

// A replaced parameter keeps its position in the list.
void AnimatorController::AddParameter(AnimatorControllerParameter parameter) {
    for (auto& existing : parameters_) {
        if (existing.name == parameter.name) {
            existing = std::move(parameter);
            return;
        }
    }
    parameters_.push_back(std::move(parameter));
}

}  // namespace engine
