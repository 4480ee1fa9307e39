/*
 * Keeps a JSON value behind an owning pointer, so a copy is deep, while a move hands the pointer
 * over and leaves the source empty. The special members are defined here because destroying the
 * pointer needs the complete nlohmann::json type, which the header only forward-declares.
 */
#include "game/data/JsonValue.h"

#include <utility>

#include <nlohmann/json.hpp>

JsonValue::JsonValue() noexcept = default;
JsonValue::JsonValue(const nlohmann::json& value) : value_(std::make_unique<nlohmann::json>(value)) {}
JsonValue::JsonValue(nlohmann::json&& value) : value_(std::make_unique<nlohmann::json>(std::move(value))) {}
JsonValue::JsonValue(const JsonValue& other)
    : value_(other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr) {}
JsonValue::JsonValue(JsonValue&& other) noexcept = default;
JsonValue& JsonValue::operator=(const JsonValue& other) {
    if (this != &other) value_ = other.value_ ? std::make_unique<nlohmann::json>(*other.value_) : nullptr;
    return *this;
}
JsonValue& JsonValue::operator=(JsonValue&& other) noexcept = default;
JsonValue::~JsonValue() = default;

const nlohmann::json& JsonValue::Get() const {
    // One shared null, so that an empty holder can still return a reference.
    static const nlohmann::json null;
    return value_ ? *value_ : null;
}

void ScJsonReadValue(const nlohmann::json& j, JsonValue& value) { value = JsonValue(j); }
void ScJsonWriteValue(nlohmann::json& j, const JsonValue& value) { j = value.Get(); }
