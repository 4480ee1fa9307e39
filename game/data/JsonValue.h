#pragma once
// A JSON value kept as it came, for the record members that hold part of a reply or a save as JSON.
// Headers that declare such members need only this and nlohmann/json_fwd.hpp; the code that reads the
// value includes nlohmann/json.hpp. An empty holder is JSON null. Read and written as the value it holds.

#include <memory>

#include <nlohmann/json_fwd.hpp>

class JsonValue {
public:
    JsonValue() noexcept;
    JsonValue(const nlohmann::json& value);
    JsonValue(nlohmann::json&& value);
    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept;
    ~JsonValue();

    // The held value; null when empty.
    const nlohmann::json& Get() const;

private:
    std::unique_ptr<nlohmann::json> value_;
};

void ScJsonReadValue(const nlohmann::json& j, JsonValue& value);
void ScJsonWriteValue(nlohmann::json& j, const JsonValue& value);
