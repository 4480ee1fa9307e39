#pragma once
// What an Animator plays: layers of states and the declared parameters. Built in code as an
// AnimatorController; an AnimatorOverrideController plays the same states with some clips swapped.
// Controllers are assets shared by pointer among animators.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace engine {

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    // The clip it plays; without one the state runs for `length` seconds and loops by `loop`.
    AnimationClipPtr motion;
    float length = 1.0f;
    bool loop = false;
    float speed = 1.0f;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 0.0f;
    std::deque<AnimatorState> states;  // a deque, so a state's address survives later additions
    int defaultState = -1;             // the first state added unless set

    int FindState(int nameHash) const;
};

class RuntimeAnimatorController {
public:
    virtual ~RuntimeAnimatorController() = default;

    std::string name;

    virtual const std::deque<AnimatorControllerLayer>& layers() const = 0;
    virtual const std::vector<AnimatorControllerParameter>& parameters() const = 0;
    // The clip that plays in place of a state's clip (the clip itself unless overridden). Its answer
    // for a clip changes only with EditCount().
    virtual AnimationClipPtr ResolveClip(const AnimationClipPtr& original) const { return original; }

    // Grows with every change of any controller's layers or of what its clips resolve to (a layer
    // added, an override set or cleared, a base swapped): animators keep the states and clips they
    // looked up until it moves. A state's own fields are read afresh every time.
    static std::uint64_t EditCount() { return edits_.load(std::memory_order_relaxed); }

protected:
    explicit RuntimeAnimatorController(std::string controllerName) : name(std::move(controllerName)) {}
    static void Edited() { edits_.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> edits_{0};
};

using RuntimeAnimatorControllerPtr = std::shared_ptr<RuntimeAnimatorController>;

}  // namespace engine
