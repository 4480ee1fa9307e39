#pragma once
// The state-machine animator: plays the states of its controller, one per layer, and holds the
// parameters game code writes. Logical only: it tracks which state plays on each layer and how far,
// and tells state behaviours, listeners and event receivers; nothing is skinned. On a human rig it
// also writes the pose onto the bones and runs the IK pass (Humanoid.h).
//
// The engine advances it once a frame in the update pass, by scaled or real frame time (updateMode)
// times `speed`; Update(dt) advances it by hand. Play and CrossFade take effect at once: the state
// reports of the same call show the new state. State enter and exit notices of a Play go out at the
// next update, with that update's animation events and state updates after them.

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorParameterId.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/CallbackList.h"
#include "engine/animation/Humanoid.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class alignas(64) Animator : public MonoBehaviour {
public:
    // "Keep the current time" for Play and CrossFade: a state that already plays goes on where it is.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    explicit Animator(RuntimeAnimatorControllerPtr controller);

    static int StringToHash(std::string_view name) { return AnimatorNameHash(name); }

    float speed = 1.0f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Controller. Setting another one restarts every layer in its default state at its default
    // weight (leaving the old states with exit notices); parameter values carry over by name, and
    // parameters it declares that the animator lacks come in at their defaults. Setting the one it
    // already has changes nothing.
    const RuntimeAnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
    void SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr controller);

    // Parameters by name. Setting a name the controller does not declare adds it with the setter's
    // kind; setting one of another kind is refused with a warning. Unknown names read 0 / false.
    void SetFloat(std::string_view name, float value);
    // Moves the value toward `value` like a critically damped spring that takes about `dampTime`
    // seconds; `deltaTime` is the caller's frame time. A damp time of 0 sets it at once.
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    // Reads bools and triggers.
    bool GetBool(std::string_view name) const;
    // A trigger stays set until ResetTrigger: no transition consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;
    // Room for that many parameters beyond those there and for `notices` queued notices, so that a
    // body made ahead allocates nothing when its first life writes and plays them.
    void Reserve(std::size_t moreParameters, std::size_t notices);

    // The same by a precomputed id: after the first write of a parameter no lookup hashes its name
    // or allocates, and the writes a frame makes (floats and bools) find it inline. Names the
    // animator lacks are added, as by name.
    void SetFloat(const AnimatorParameterId& id, float value);
    void SetFloat(const AnimatorParameterId& id, float value, float dampTime, float deltaTime);
    float GetFloat(const AnimatorParameterId& id) const;
    void SetInteger(const AnimatorParameterId& id, int value);
    void SetBool(const AnimatorParameterId& id, bool value);
    bool GetBool(const AnimatorParameterId& id) const;
    void SetTrigger(const AnimatorParameterId& id);
    void ResetTrigger(const AnimatorParameterId& id);

    // A parameter's place, for a caller that writes the same ones every frame: -1 when the animator
    // lacks it with that kind (nothing is added). A place holds while parameterLayout() reads the
    // same; a new parameter or another controller changes it.
    int ParameterSlot(const AnimatorParameterId& id, AnimatorControllerParameterType type) {
        const Parameter* parameter = Known(id, type);
        return parameter ? static_cast<int>(parameter - parameters_.data()) : -1;
    }
    std::uint32_t parameterLayout() const { return parameterLayout_; }
    // Writes at a place from ParameterSlot, as the writes by id would.
    void SetFloatAt(int slot, float value) {
        Parameter& parameter = parameters_[static_cast<std::size_t>(slot)];
        parameter.floatValue = value;
        parameter.velocity = 0.0f;
    }
    void SetFloatAt(int slot, float value, float dampTime, float deltaTime) {
        Damp(parameters_[static_cast<std::size_t>(slot)], value, dampTime, deltaTime);
    }
    void SetBoolAt(int slot, bool value) { parameters_[static_cast<std::size_t>(slot)].boolValue = value; }

    // Layers of the controller.
    int layerCount() const;
    std::string GetLayerName(int layerIndex) const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    // Switches to the state at once. layer -1 takes the first layer that has the state. With
    // kKeepTime, a state that already plays there goes on and any other starts from 0; an explicit
    // time (in state lengths) starts the state over from there. A missing state is a warning.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    void Play(int stateNameHash, int layer = -1, float normalizedTime = kKeepTime);
    // Blends into the state over `normalizedTransitionDuration` lengths of the current state; the
    // current state stays the current one until the blend ends, the target is the next state. A
    // blend that is interrupted jumps to its target first. A duration of 0 is a Play.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = kKeepTime);

    // Empty reports (no name) for a layer that plays nothing or does not exist.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateNameHash) const;

    // Holds every layer where it is until the next Play or CrossFade.
    void StopPlayback();
    bool playbackStopped() const { return stopped_; }

    // Advances by `deltaTime` seconds (before `speed`), whether or not the engine updates it.
    void Update(float deltaTime);

protected:
    void Update() override;

private:
    struct Parameter {
        // Interned: one copy of each name serves every animator.
        const std::string* name = nullptr;
        int hash = 0;  // AnimatorNameHash of the name
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float floatValue = 0.0f;
        int intValue = 0;
        float velocity = 0.0f;  // of the damped setter
        bool boolValue = false;
    };
    // A playing state as looked up: kept while the controller's edit count stands, its clip also
    // while the state's own clip is the one it was resolved from (both held, so neither address is
    // taken by another clip while kept).
    struct LookedUp {
        int index = -1;
        std::uint64_t edits = 0;
        const AnimatorState* state = nullptr;
        AnimationClipPtr motion;
        AnimationClipPtr clip;
    };
    // Line-aligned, with what a step outside a blend reads (down to the current state's clip) in the
    // first line.
    struct alignas(64) LayerPlay {
        float weight = 0.0f;
        int current = -1;  // state index in the controller's layer
        float time = 0.0f;  // normalised
        int next = -1;      // target of a blend
        LookedUp currentState;
        float nextTime = 0.0f;
        float blendDuration = 0.0f;  // seconds
        float blendElapsed = 0.0f;
        LookedUp nextState;
    };
    enum class NoticeKind { Enter, Update, Exit, Event };
    struct Notice {
        NoticeKind kind;
        int layer;
        AnimatorStateInfo state;
        RuntimeAnimatorControllerPtr owner;  // keeps `source` alive until delivered
        const AnimatorState* source;         // for its behaviours
        AnimationEvent event;
    };
    // Notices in order, over records kept when the list is cleared: a later notice written into one
    // reuses the room of its state name, so that an animator played over and over copies its states'
    // names without allocating. Add hands a record as its last use left it: every field is written.
    class NoticeList {
    public:
        NoticeList() = default;
        NoticeList(const NoticeList&) = default;
        NoticeList& operator=(const NoticeList&) = default;
        NoticeList(NoticeList&& other) noexcept
            : items_(std::move(other.items_)), size_(std::exchange(other.size_, 0)) {}
        NoticeList& operator=(NoticeList&& other) noexcept {
            items_ = std::move(other.items_);
            size_ = std::exchange(other.size_, 0);
            return *this;
        }

        Notice& Add() {
            if (size_ == items_.size()) items_.emplace_back();
            return items_[size_++];
        }
        // Lets go of the controllers the notices hold; the records stay.
        void clear() {
            for (std::size_t i = 0; i < size_; ++i) items_[i].owner.reset();
            size_ = 0;
        }
        bool empty() const { return size_ == 0; }
        std::size_t size() const { return size_; }
        // Records for `count` notices beyond those held, each with room for a name of `nameRoom`; the
        // held ones get that room too, as their records serve later notices once the list is cleared.
        void Reserve(std::size_t count, std::size_t nameRoom) {
            items_.reserve(size_ + count);
            while (items_.size() < size_ + count) items_.emplace_back();
            for (std::size_t i = 0; i < size_ + count; ++i) items_[i].state.name.reserve(nameRoom);
        }
        void swap(NoticeList& other) noexcept {
            items_.swap(other.items_);
            std::swap(size_, other.size_);
        }
        const Notice* begin() const { return items_.data(); }
        const Notice* end() const { return items_.data() + size_; }

    private:
        std::vector<Notice> items_;
        std::size_t size_ = 0;
    };

    Parameter* Writable(std::string_view name, AnimatorControllerParameterType type);
    Parameter* Writable(std::string_view name, int hash, AnimatorControllerParameterType type);
    Parameter* Writable(const AnimatorParameterId& id, AnimatorControllerParameterType type);
    // The id's parameter when it exists with that kind, else nullptr.
    Parameter* Known(const AnimatorParameterId& id, AnimatorControllerParameterType type);
    // A damped write eases toward the value; no damp time sets it at once (inline: the common case) and
    // stops the easing.
    static void Damp(Parameter& parameter, float value, float dampTime, float deltaTime) {
        if (!(dampTime > 0.0f)) {
            parameter.floatValue = value;
            parameter.velocity = 0.0f;
            return;
        }
        DampSmoothly(parameter, value, dampTime, deltaTime);
    }
    static void DampSmoothly(Parameter& parameter, float value, float dampTime, float deltaTime);
    // The position in parameters_, or -1.
    int IndexOf(std::string_view name, int hash) const;
    static std::size_t Slot(int hash, std::size_t mask);
    static bool SameName(const std::string& kept, std::string_view name);
    const Parameter* Find(const AnimatorParameterId& id) const;
    const Parameter* Find(std::string_view name) const;
    Parameter& AddParameter(std::string_view name, int hash);
    // The index table at `slots` (a power of two), filled from the records.
    void Reindex(std::size_t slots);
    void AddDeclaredParameters();
    // Adds play records for layers it has not seen yet, each in its default state.
    void SyncLayers();
    void AddNewLayers(std::uint64_t edits);
    const AnimatorState* StateAt(int layer, int index) const;
    // The state at `index` on the layer and its clip, through the kept look-up.
    const LookedUp& LookUp(int layer, int index, LookedUp& kept) const;
    const LookedUp& LookUpAgain(int layer, int index, LookedUp& kept, std::uint64_t edits) const;
    AnimatorStateInfo Info(int layer, int index, float time) const;
    // Info written over `info`, in the room its name has.
    void InfoInto(AnimatorStateInfo& info, int layer, int index, float time) const;
    // The layer and state for a request, or false after a warning.
    bool Resolve(int stateNameHash, std::string_view label, int layer, const char* call, int& outLayer,
                 int& outState);
    void JumpTo(int layer, int state, float normalizedTime);
    void BlendTo(int layer, int state, float normalizedDuration, float normalizedTimeOffset);
    void AddNotice(NoticeList& notices, NoticeKind kind, int layer, int state, float time) const;
    void Queue(NoticeKind kind, int layer, int state, float time);
    // Whether the state has behaviours.
    bool Advance(int layer, int state, LookedUp& kept, float& time, float delta, NoticeList& out);
    // Advances the layers and adds their notices, before the pose.
    void Step(float deltaTime, NoticeList& notices);
    void Deliver(const NoticeList& notices);
    std::string Describe() const;

    // What a frame reads (the update, the pose and the frame's parameter writes by place) comes first,
    // beside the public speed and update mode, and ends with the rig's head: on a line-aligned animator
    // a steady frame reads the object's first five lines.
    bool stopped_ = false;
    bool layersSynced_ = false;
    // Bumped by every parameter added and every controller set (which may change kinds).
    std::uint32_t parameterLayout_ = 0;
    // The controller edit count when the layers were last matched to the controller's.
    std::uint64_t layersSyncedAt_ = 0;
    RuntimeAnimatorControllerPtr controller_;
    std::vector<LayerPlay> layers_;
    NoticeList pending_;
    // Storage of delivered notices, reused by the next update.
    NoticeList spare_;
    // In the order they came in.
    std::vector<Parameter> parameters_;
    mutable HumanoidState humanoid_;
    // The parameters by name hash, open-addressed and kept at most half full (each slot the position
    // plus one, 0 when free), so a lookup reads a slot or two and one record, and a copied animator's
    // index is right for its copied records.
    std::vector<std::uint32_t> parameterIndex_;
    std::vector<AnimationEvent> scratchEvents_;

public:
    // ---- Humanoid rig (Humanoid.h) ----
    // Maps the rig's bones by name under this object; their local rotations at this call become the
    // pose. A rig that lacks a required bone is not human, and an error names the bone.
    void SetAvatar(HumanAvatarPtr avatar);
    const HumanAvatarPtr& avatar() const { return humanoid_.avatar; }
    bool isHuman() const;
    // The bone's transform; nullptr when the rig lacks it or the animator is not human.
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    // The pose every evaluation writes, as each bone's local rotation; what a clip would give.
    void SetBoneLocalRotation(HumanBodyBones bone, Quaternion localRotation);
    Quaternion GetBoneLocalRotation(HumanBodyBones bone) const;
    // Writes the pose and runs the IK pass; an update that plays a controller does it after
    // advancing the states.
    void Evaluate();
    // Hand and foot goals, taken only inside the IK pass (a warning otherwise); applied once the
    // receivers have run and then cleared. Weights clamp to [0, 1]; a goal with a not-a-number
    // part is refused with a warning.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const;
    Quaternion GetIKRotation(AvatarIKGoal goal) const;

private:
    bool ResolveBones() const;
    HumanoidState::Goal* TakeGoal(AvatarIKGoal goal, const char* call);
    void RunIKPass();
    void ApplyIKGoals();

public:
    // Notices, in the order they happen. Events go out for layers with a weight above 0.
    CallbackList<const AnimatorStateInfo&, int> onStateEnter;  // state, layer
    CallbackList<const AnimatorStateInfo&, int> onStateExit;
    CallbackList<const AnimationEvent&> onAnimationEvent;
};

// A frame's writes by id: the found parameter's path, inline where they are made.

// The hash's high bits folded in: short names that differ in their last letters differ there.
inline std::size_t Animator::Slot(int hash, std::size_t mask) {
    const auto bits = static_cast<std::uint32_t>(hash);
    return static_cast<std::size_t>(bits ^ (bits >> 16)) & mask;
}

// Names are short: compared a word at a time, the last word overlapping the one before, without a call.
[[gnu::always_inline]] inline bool Animator::SameName(const std::string& kept, std::string_view name) {
    const std::size_t size = name.size();
    if (kept.size() != size) return false;
    const char* a = kept.data();
    const char* b = name.data();
    const auto word8 = [](const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    const auto word4 = [](const char* at) {
        std::uint32_t word;
        std::memcpy(&word, at, sizeof word);
        return word;
    };
    if (size >= 8) {
        for (std::size_t i = 0; i + 8 < size; i += 8) {
            if (word8(a + i) != word8(b + i)) return false;
        }
        return word8(a + size - 8) == word8(b + size - 8);
    }
    if (size >= 4) return word4(a) == word4(b) && word4(a + size - 4) == word4(b + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

[[gnu::always_inline]] inline int Animator::IndexOf(std::string_view name, int hash) const {
    if (parameterIndex_.empty()) return -1;
    const std::size_t mask = parameterIndex_.size() - 1;
    for (std::size_t i = Slot(hash, mask);; i = (i + 1) & mask) {
        const std::uint32_t slot = parameterIndex_[i];
        if (slot == 0) return -1;
        const Parameter& parameter = parameters_[slot - 1];
        if (parameter.hash == hash && SameName(*parameter.name, name)) return static_cast<int>(slot - 1);
    }
}

[[gnu::always_inline]] inline Animator::Parameter* Animator::Known(const AnimatorParameterId& id,
                                                                   AnimatorControllerParameterType type) {
    const int found = IndexOf(id.name, id.hash);
    if (found < 0) return nullptr;
    Parameter& parameter = parameters_[static_cast<std::size_t>(found)];
    return parameter.type == type ? &parameter : nullptr;
}

// New, of another kind (which warns), or an id whose hash is not its name's: as by name.
[[gnu::always_inline]] inline void Animator::SetFloat(const AnimatorParameterId& id, float value) {
    Parameter* parameter = Known(id, AnimatorControllerParameterType::Float);
    if (!parameter) parameter = Writable(id.name, AnimatorControllerParameterType::Float);
    if (!parameter) return;
    parameter->floatValue = value;
    parameter->velocity = 0.0f;
}

[[gnu::always_inline]] inline void Animator::SetFloat(const AnimatorParameterId& id, float value, float dampTime,
                                                      float deltaTime) {
    Parameter* parameter = Known(id, AnimatorControllerParameterType::Float);
    if (!parameter) parameter = Writable(id.name, AnimatorControllerParameterType::Float);
    if (parameter) Damp(*parameter, value, dampTime, deltaTime);
}

[[gnu::always_inline]] inline void Animator::SetBool(const AnimatorParameterId& id, bool value) {
    Parameter* parameter = Known(id, AnimatorControllerParameterType::Bool);
    if (!parameter) parameter = Writable(id.name, AnimatorControllerParameterType::Bool);
    if (parameter) parameter->boolValue = value;
}

}  // namespace engine
