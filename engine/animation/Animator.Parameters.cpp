/*
 * Keeps an animator's parameter values in a vector, finds them by name hash through a table of
 * positions, and lets callers read and write them by name or by prepared id. Setters go through
 * Writable, which adds an unknown name with the setter's type and refuses a parameter of another
 * type with a warning. Getters go through Find, which adds nothing, and answer zero or false when
 * the name or type does not fit. A controller's declared parameters are merged into the same
 * store. Layer names and weights are served here too, along with a call that reserves room ahead
 * of play.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <unordered_set>

#include "engine/animation/AnimatorHash.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

const char* KindName(AnimatorControllerParameterType type) {
    switch (type) {
        case AnimatorControllerParameterType::Float: return "Float";
        case AnimatorControllerParameterType::Int: return "Int";
        case AnimatorControllerParameterType::Bool: return "Bool";
        case AnimatorControllerParameterType::Trigger: return "Trigger";
    }
    return "?";
}

// Parameter names are few and the same across animators: each is kept once, for the process.
const std::string* Intern(std::string_view name) {
    // The transparent hash and std::equal_to<> let find take the string_view itself, so a name
    // already kept is found without building a std::string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    static std::mutex lock;
    // Allocated once and not freed, so the pointers handed out stay good even during static
    // destruction. Growth does not move them either: an unordered_set keeps its elements in place
    // when it rehashes.
    static auto* names = new std::unordered_set<std::string, Hash, std::equal_to<>>();
    const std::lock_guard<std::mutex> guard(lock);
    auto found = names->find(name);
    if (found == names->end()) found = names->emplace(name).first;
    return &*found;
}

}  // namespace

// The speed of the approach is carried from call to call in the parameter itself, which is why the
// plain SetFloat zeroes it. Infinity means the speed has no cap.
void Animator::DampSmoothly(Parameter& parameter, float value, float dampTime, float deltaTime) {
    parameter.floatValue =
        Mathf::SmoothDamp(parameter.floatValue, value, parameter.velocity, dampTime, Mathf::Infinity, deltaTime);
}

// `slots` must be a power of two, since the mask is slots - 1, and larger than the parameter
// count, or the search for a free slot would not end.
void Animator::Reindex(std::size_t slots) {
    parameterIndex_.assign(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t at = 0; at < parameters_.size(); ++at) {
        // A taken slot sends the search to the next one, wrapping at the end: with 32 slots, 31 is
        // followed by 0.
        std::size_t i = Slot(parameters_[at].hash, mask);
        while (parameterIndex_[i] != 0) i = (i + 1) & mask;
        // Positions are stored plus one because 0 marks a free slot: parameter 0 is stored as 1.
        parameterIndex_[i] = static_cast<std::uint32_t>(at + 1);
    }
}

void Animator::Reserve(std::size_t moreParameters, std::size_t notices) {
    const std::size_t count = parameters_.size() + moreParameters;
    parameters_.reserve(count);
    // Doubles until the table is at most half full, the limit AddParameter keeps, so the reserved
    // parameters cause no rebuild later. For 20 parameters, 40 > 32 gives 64 slots; 16 still fit
    // in 32.
    std::size_t slots = parameterIndex_.empty() ? 32 : parameterIndex_.size();
    while (count * 2 > slots) slots *= 2;
    if (slots != parameterIndex_.size()) Reindex(slots);
    // Beyond those waiting: a new animator holds the entries of its layers' first states until its
    // first update. Each with room for the longest of its states' names, which a notice copies.
    std::size_t nameRoom = 0;
    if (controller_) {
        for (const AnimatorControllerLayer& layer : controller_->layers()) {
            for (const AnimatorState& state : layer.states) nameRoom = std::max(nameRoom, state.name.size());
        }
    }
    // Both lists get the same room because Update swaps their storage, so either may be the one
    // that fills.
    pending_.Reserve(notices, nameRoom);
    spare_.Reserve(notices, nameRoom);
}

// The caller must have checked that the name is missing, as no duplicate is looked for here, and
// must set the type itself. The reference holds until the next parameter is added, which may move
// the vector.
Animator::Parameter& Animator::AddParameter(std::string_view name, int hash) {
    // Growing before the insert keeps at least half the slots free, so probing ends. With 32 slots
    // the 17th parameter gives 34 > 32 and the table grows to 64.
    if ((parameters_.size() + 1) * 2 > parameterIndex_.size()) {
        Reindex(parameterIndex_.empty() ? 32 : parameterIndex_.size() * 2);
    }
    // Taken after a possible Reindex, because a larger table changes both the mask and the slot.
    const std::size_t mask = parameterIndex_.size() - 1;
    std::size_t i = Slot(hash, mask);
    while (parameterIndex_[i] != 0) i = (i + 1) & mask;
    Parameter& added = parameters_.emplace_back();
    ++parameterLayout_;
    added.name = Intern(name);
    added.hash = hash;
    // The size after the append is the new position plus one, the form the table stores.
    parameterIndex_[i] = static_cast<std::uint32_t>(parameters_.size());
    return added;
}

// Merges the controller's declarations into the present parameters without removing those it does
// not declare, so values written before a controller change survive it.
void Animator::AddDeclaredParameters() {
    if (!controller_) return;
    // Counted even when no parameter is added, because the loop may change the type of an existing
    // one in place.
    ++parameterLayout_;
    for (const AnimatorControllerParameter& declared : controller_->parameters()) {
        const int hash = AnimatorNameHash(declared.name);
        const int found = IndexOf(declared.name, hash);
        // Same name and type: the current value wins over the declared default. With another type
        // the entry is reused, but its values are reset to the defaults below.
        if (found >= 0 && parameters_[static_cast<std::size_t>(found)].type == declared.type) continue;
        Parameter& value = found >= 0 ? parameters_[static_cast<std::size_t>(found)] : AddParameter(declared.name, hash);
        value.type = declared.type;
        value.floatValue = declared.defaultFloat;
        value.intValue = declared.defaultInt;
        value.velocity = 0.0f;
        value.boolValue = declared.defaultBool;
    }
}

// Gives the parameter to write to, or null when the name exists with another type; setters then
// leave the value as it was. The pointer holds until the next parameter is added.
Animator::Parameter* Animator::Writable(std::string_view name, int hash, AnimatorControllerParameterType type) {
    const int found = IndexOf(name, hash);
    if (found < 0) {
        Parameter& added = AddParameter(name, hash);
        added.type = type;
        return &added;
    }
    Parameter& parameter = parameters_[static_cast<std::size_t>(found)];
    if (parameter.type != type) {
        Debug::LogWarning(Describe() + ": parameter '" + std::string(name) + "' is a " + KindName(parameter.type) +
                          ", not a " + KindName(type));
        return nullptr;
    }
    return &parameter;
}

// Out of line: by id it is the way in of a new name, not of a frame's writes.
[[gnu::noinline]] Animator::Parameter* Animator::Writable(std::string_view name, AnimatorControllerParameterType type) {
    return Writable(name, AnimatorNameHash(name), type);
}

// Null for an unknown name. Unlike Writable it does not add one, so reading leaves the store
// unchanged.
[[gnu::noinline]] const Animator::Parameter* Animator::Find(std::string_view name) const {
    const int found = IndexOf(name, AnimatorNameHash(name));
    return found < 0 ? nullptr : &parameters_[static_cast<std::size_t>(found)];
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Float)) {
        parameter->floatValue = value;
        // A jump to a new value ends any damping under way; with the old velocity kept, the next
        // damped call would start with a speed that belongs to the earlier movement.
        parameter->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Float)) {
        Damp(*parameter, value, dampTime, deltaTime);
    }
}

// A missing parameter and one of another type both read as 0, without the warning a setter gives.
float Animator::GetFloat(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter && parameter->type == AnimatorControllerParameterType::Float ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Int)) parameter->intValue = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* parameter = Find(name);
    return parameter && parameter->type == AnimatorControllerParameterType::Int ? parameter->intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Bool)) parameter->boolValue = value;
}

// Reads a trigger as well as a bool, though SetBool refuses a trigger: reading is more lenient
// than writing.
bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Find(name);
    if (!parameter) return false;
    return (parameter->type == AnimatorControllerParameterType::Bool ||
            parameter->type == AnimatorControllerParameterType::Trigger) &&
           parameter->boolValue;
}

// A trigger is a flag, not a count: setting it twice before a reset is the same as setting it
// once.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Trigger)) parameter->boolValue = true;
}

// On an unknown name this adds the trigger, unset.
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Trigger)) parameter->boolValue = false;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

[[gnu::always_inline]] inline Animator::Parameter* Animator::Writable(const AnimatorParameterId& id,
                                                                      AnimatorControllerParameterType type) {
    const int found = IndexOf(id.name, id.hash);
    if (found >= 0) {
        Parameter& parameter = parameters_[static_cast<std::size_t>(found)];
        // A type mismatch falls through to the call by name, which finds the parameter again and
        // gives the warning, so the inlined path carries no message code.
        if (parameter.type == type) return &parameter;
    }
    // New, of another kind (which warns), or an id whose hash is not its name's: as by name.
    return Writable(id.name, type);
}

[[gnu::always_inline]] inline const Animator::Parameter* Animator::Find(const AnimatorParameterId& id) const {
    const int found = IndexOf(id.name, id.hash);
    // A miss is searched again with a hash computed from the name, so an id with a wrong hash
    // still finds its parameter.
    return found >= 0 ? &parameters_[static_cast<std::size_t>(found)] : Find(id.name);
}

float Animator::GetFloat(const AnimatorParameterId& id) const {
    const Parameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorControllerParameterType::Float ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(const AnimatorParameterId& id, int value) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Int)) parameter->intValue = value;
}

bool Animator::GetBool(const AnimatorParameterId& id) const {
    const Parameter* parameter = Find(id);
    if (!parameter) return false;
    return (parameter->type == AnimatorControllerParameterType::Bool ||
            parameter->type == AnimatorControllerParameterType::Trigger) &&
           parameter->boolValue;
}

void Animator::SetTrigger(const AnimatorParameterId& id) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Trigger)) parameter->boolValue = true;
}

void Animator::ResetTrigger(const AnimatorParameterId& id) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Trigger)) parameter->boolValue = false;
}

// Counts the controller's layers, which can be more than layers_ holds until the next SyncLayers.
int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

std::string Animator::GetLayerName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return controller_->layers()[static_cast<std::size_t>(layerIndex)].name;
}

// The first layer of that name wins; -1 when there is none or no controller is set.
int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (controller_->layers()[static_cast<std::size_t>(i)].name == layerName) return i;
    }
    return -1;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    // Lets a layer just added to the controller take a weight before the next update. The weight
    // is stored as given, without clamping.
    SyncLayers();
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
        Debug::LogWarning(Describe() + ": no layer " + std::to_string(layerIndex) + " to weigh");
        return;
    }
    layers_[static_cast<std::size_t>(layerIndex)].weight = weight;
}

// Does not sync, being const: a layer the animator has not taken in yet reads 0 rather than its
// default weight.
float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

}  // namespace engine
