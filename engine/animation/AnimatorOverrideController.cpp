/*
 * Forwards layer, parameter and clip queries to a base controller, replacing clips by name on the
 * way back. The base may itself be an override controller, so a query can run down a chain, which
 * must never loop or the forwarding would recurse without end.
 */
#include "engine/animation/AnimatorOverrideController.h"

#include "engine/base/Debug.h"

namespace engine {

AnimatorOverrideController::AnimatorOverrideController(RuntimeAnimatorControllerPtr base, std::string controllerName)
    : RuntimeAnimatorController(std::move(controllerName)), base_(std::move(base)) {}

void AnimatorOverrideController::SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr base) {
    // With A already based on B, giving B the base A walks A, then B, meets this object and leaves
    // the old base in place.
    for (const RuntimeAnimatorController* link = base.get(); link;) {
        if (link == this) {
            Debug::LogError("AnimatorOverrideController '" + name + "' cannot be its own base");
            return;
        }
        const auto* over = dynamic_cast<const AnimatorOverrideController*>(link);
        link = over ? over->base_.get() : nullptr;
    }
    base_ = std::move(base);
    Edited();
}

void AnimatorOverrideController::SetOverride(std::string_view originalClipName, AnimationClipPtr clip) {
    if (!clip) {
        if (auto found = overrides_.find(originalClipName); found != overrides_.end()) overrides_.erase(found);
    } else {
        // The key is copied into a string, so the caller's view need not outlive the call; an
        // earlier replacement is overwritten.
        overrides_.insert_or_assign(std::string(originalClipName), std::move(clip));
    }
    Edited();
}

AnimationClipPtr AnimatorOverrideController::GetOverride(std::string_view originalClipName) const {
    auto found = overrides_.find(originalClipName);
    return found == overrides_.end() ? nullptr : found->second;
}

const std::deque<AnimatorControllerLayer>& AnimatorOverrideController::layers() const {
    // Returned by reference, so the empty list must outlive the call.
    static const std::deque<AnimatorControllerLayer> none;
    return base_ ? base_->layers() : none;
}

const std::vector<AnimatorControllerParameter>& AnimatorOverrideController::parameters() const {
    static const std::vector<AnimatorControllerParameter> none;
    return base_ ? base_->parameters() : none;
}

AnimationClipPtr AnimatorOverrideController::ResolveClip(const AnimationClipPtr& original) const {
    if (!original) return original;
    // Over another override, this one's replacements win.
    AnimationClipPtr inner = base_ ? base_->ResolveClip(original) : original;
    // Looked up by the original's name, not the inner result's: if the base turns Walk into Run,
    // an override here for Run leaves Walk playing Run, while one for Walk wins.
    if (auto found = overrides_.find(original->name); found != overrides_.end()) return found->second;
    return inner;
}

}  // namespace engine
