#include "engine/animation/Animator.h"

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

std::size_t Slot(int hash, std::size_t mask) { return static_cast<std::size_t>(static_cast<unsigned>(hash)) & mask; }

// A damped write eases toward the value; no damp time sets it at once and stops the easing.
template <class Parameter>
void DampFloat(Parameter* parameter, float value, float dampTime, float deltaTime) {
    if (!parameter) return;
    if (!(dampTime > 0.0f)) {
        parameter->floatValue = value;
        parameter->velocity = 0.0f;
        return;
    }
    parameter->floatValue =
        Mathf::SmoothDamp(parameter->floatValue, value, parameter->velocity, dampTime, Mathf::Infinity, deltaTime);
}

}  // namespace

Animator::ParameterMap::value_type* Animator::IdCache::Find(int hash) const {
    if (slots.empty()) return nullptr;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = Slot(hash, mask);; i = (i + 1) & mask) {
        const Entry& entry = slots[i];
        if (!entry.parameter) return nullptr;
        if (entry.hash == hash) return entry.parameter;
    }
}

void Animator::IdCache::Add(int hash, ParameterMap::value_type* parameter) {
    if ((count + 1) * 2 > slots.size()) {
        std::vector<Entry> old = std::move(slots);
        slots.assign(old.empty() ? 32 : old.size() * 2, Entry{});
        count = 0;
        for (const Entry& entry : old) {
            if (entry.parameter) Add(entry.hash, entry.parameter);
        }
    }
    const std::size_t mask = slots.size() - 1;
    std::size_t i = Slot(hash, mask);
    while (slots[i].parameter) i = (i + 1) & mask;
    slots[i] = Entry{hash, parameter};
    ++count;
}

void Animator::AddDeclaredParameters() {
    if (!controller_) return;
    for (const AnimatorControllerParameter& declared : controller_->parameters()) {
        auto found = parameters_.find(declared.name);
        if (found != parameters_.end() && found->second.type == declared.type) continue;
        Parameter value;
        value.type = declared.type;
        value.floatValue = declared.defaultFloat;
        value.intValue = declared.defaultInt;
        value.boolValue = declared.defaultBool;
        parameters_.insert_or_assign(declared.name, value);
    }
}

Animator::Parameter* Animator::Writable(std::string_view name, AnimatorControllerParameterType type) {
    auto found = parameters_.find(name);
    if (found == parameters_.end()) {
        Parameter added;
        added.type = type;
        return &parameters_.emplace(std::string(name), added).first->second;
    }
    if (found->second.type != type) {
        Debug::LogWarning(Describe() + ": parameter '" + std::string(name) + "' is a " + KindName(found->second.type) +
                          ", not a " + KindName(type));
        return nullptr;
    }
    return &found->second;
}

const Animator::Parameter* Animator::Find(std::string_view name) const {
    auto found = parameters_.find(name);
    return found == parameters_.end() ? nullptr : &found->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Float)) {
        parameter->floatValue = value;
        parameter->velocity = 0.0f;
    }
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
    DampFloat(Writable(name, AnimatorControllerParameterType::Float), value, dampTime, deltaTime);
}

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

bool Animator::GetBool(std::string_view name) const {
    const Parameter* parameter = Find(name);
    if (!parameter) return false;
    return (parameter->type == AnimatorControllerParameterType::Bool ||
            parameter->type == AnimatorControllerParameterType::Trigger) &&
           parameter->boolValue;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Trigger)) parameter->boolValue = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* parameter = Writable(name, AnimatorControllerParameterType::Trigger)) parameter->boolValue = false;
}

bool Animator::HasParameter(std::string_view name) const { return Find(name) != nullptr; }

Animator::Parameter* Animator::Writable(const AnimatorParameterId& id, AnimatorControllerParameterType type) {
    auto* cached = byId_.Find(id.hash);
    // Two names of one hash: the later one goes by name every time.
    if (cached && cached->first == id.name) {
        Parameter& parameter = cached->second;
        if (parameter.type == type) return &parameter;
        return Writable(id.name, type);  // warns
    }
    Parameter* parameter = Writable(id.name, type);
    if (parameter && !cached) byId_.Add(id.hash, &*parameters_.find(id.name));
    return parameter;
}

const Animator::Parameter* Animator::Find(const AnimatorParameterId& id) const {
    const auto* cached = byId_.Find(id.hash);
    if (cached && cached->first == id.name) return &cached->second;
    return Find(id.name);
}

void Animator::SetFloat(const AnimatorParameterId& id, float value) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Float)) {
        parameter->floatValue = value;
        parameter->velocity = 0.0f;
    }
}

void Animator::SetFloat(const AnimatorParameterId& id, float value, float dampTime, float deltaTime) {
    DampFloat(Writable(id, AnimatorControllerParameterType::Float), value, dampTime, deltaTime);
}

float Animator::GetFloat(const AnimatorParameterId& id) const {
    const Parameter* parameter = Find(id);
    return parameter && parameter->type == AnimatorControllerParameterType::Float ? parameter->floatValue : 0.0f;
}

void Animator::SetInteger(const AnimatorParameterId& id, int value) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Int)) parameter->intValue = value;
}

void Animator::SetBool(const AnimatorParameterId& id, bool value) {
    if (Parameter* parameter = Writable(id, AnimatorControllerParameterType::Bool)) parameter->boolValue = value;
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

int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers().size()) : 0; }

std::string Animator::GetLayerName(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount()) return {};
    return controller_->layers()[static_cast<std::size_t>(layerIndex)].name;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    for (int i = 0; i < layerCount(); ++i) {
        if (controller_->layers()[static_cast<std::size_t>(i)].name == layerName) return i;
    }
    return -1;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    SyncLayers();
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) {
        Debug::LogWarning(Describe() + ": no layer " + std::to_string(layerIndex) + " to weigh");
        return;
    }
    layers_[static_cast<std::size_t>(layerIndex)].weight = weight;
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return 0.0f;
    return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

}  // namespace engine
