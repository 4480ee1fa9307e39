#pragma once
// Plays the states of a base controller with some of their clips replaced, each replacement keyed
// by the name of the clip it stands in for. Changes show in every animator using it at their next
// update. Without a base it has no layers.

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/RuntimeAnimatorController.h"

namespace engine {

class AnimatorOverrideController final : public RuntimeAnimatorController {
public:
    explicit AnimatorOverrideController(RuntimeAnimatorControllerPtr base = nullptr,
                                        std::string name = "AnimatorOverrideController");

    const RuntimeAnimatorControllerPtr& runtimeAnimatorController() const { return base_; }
    // Overrides are kept when the base changes; those naming no clip of the new base do nothing.
    void SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr base);

    // Plays `clip` wherever the base plays the clip named `originalClipName`; a null clip removes it.
    void SetOverride(std::string_view originalClipName, AnimationClipPtr clip);
    // The replacement for that clip name, or nullptr.
    AnimationClipPtr GetOverride(std::string_view originalClipName) const;
    int overridesCount() const { return static_cast<int>(overrides_.size()); }
    void ClearOverrides() {
        overrides_.clear();
        Edited();
    }

    const std::deque<AnimatorControllerLayer>& layers() const override;
    const std::vector<AnimatorControllerParameter>& parameters() const override;
    AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const override;

private:
    RuntimeAnimatorControllerPtr base_;
    std::map<std::string, AnimationClipPtr, std::less<>> overrides_;
};

}  // namespace engine
