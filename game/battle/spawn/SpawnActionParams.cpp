/*
 * Reads loosely typed JSON parameters as ints, floats, texts, positions and lists of ints. Find
 * first turns a missing map, key or null into a null pointer, which each reader answers with its
 * default, zero vector or empty list. The scalar readers then go through Read, which runs one
 * converter, catches its ConversionError, logs it and falls back to the default. GetVector3 reads
 * its axes through the same float reader, while GetList calls ToInt itself so that one bad element
 * costs only that element.
 */
#include "game/battle/spawn/SpawnActionParams.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/base/Debug.h"
#include "game/core/Format.h"

namespace {

// How a conversion failed, for the message.
enum class Failure { InvalidCast, Format, Other };

// Thrown by the converters and caught by Read and GetList. It does not derive from std::exception,
// so a handler for that type would miss it; a new caller of a converter has to catch this one by
// name.
struct ConversionError {
    Failure kind;
    std::string message;
};

std::string TypeName(const nlohmann::json& value) { return value.type_name(); }

// A text of nothing but blanks comes back empty, which the number converters reject instead of
// reading it as 0.
std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// The standard conversion of a plain value to an int.
int ToInt(const nlohmann::json& value) {
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        // Checked while the value is still 64 bits wide; after the narrowing cast an overflow
        // could no longer be seen.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            throw ConversionError{Failure::Other, "Value was either too large or too small for an Int32."};
        }
        return static_cast<int>(n);
    }
    if (value.is_number_float()) {
        // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives
        // 4.
        const double d = std::nearbyint(value.get<double>());
        // Written as a negated "inside the range" test so that NaN, which fails every comparison,
        // is rejected too. Casting such a value to int would be undefined.
        if (!(d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max())) {
            throw ConversionError{Failure::Other, "Value was either too large or too small for an Int32."};
        }
        return static_cast<int>(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) {
        const std::string text = Trimmed(value.get<std::string>());
        // strtoll sets errno on overflow but never clears it, so a value left by an earlier call
        // would look like an overflow here.
        errno = 0;
        char* end = nullptr;
        const long long n = text.empty() ? 0 : std::strtoll(text.c_str(), &end, 10);
        // The parse has to end exactly at the end of the text: "12abc" stops at the a and "3.5" at
        // the point, so both are format errors. This is why trailing blanks are trimmed first. The
        // empty test comes first because end is still null in that case.
        if (text.empty() || end != text.c_str() + text.size()) {
            throw ConversionError{Failure::Format, "The input string '" + value.get<std::string>() +
                                                       "' was not in a correct format."};
        }
        if (errno == ERANGE || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
            throw ConversionError{Failure::Other, "Value was either too large or too small for an Int32."};
        }
        return static_cast<int>(n);
    }
    throw ConversionError{Failure::InvalidCast, "Invalid cast from '" + TypeName(value) + "' to 'Int32'."};
}

float ToFloat(const nlohmann::json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0f : 0.0f;
    if (value.is_string()) {
        const std::string text = Trimmed(value.get<std::string>());
        char* end = nullptr;
        const float f = text.empty() ? 0.0f : std::strtof(text.c_str(), &end);
        // strtof accepts "inf" and "nan" and turns "1e50" into infinity; the finite test reports
        // all of these as format errors, so no text yields a non-finite number.
        if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(f)) {
            throw ConversionError{Failure::Format, "The input string '" + value.get<std::string>() +
                                                       "' was not in a correct format."};
        }
        return f;
    }
    throw ConversionError{Failure::InvalidCast, "Invalid cast from '" + TypeName(value) + "' to 'Single'."};
}

// Texts pass through untrimmed. Booleans become "True" or "False", unlike the lower-case form
// TextOf gives for the same value.
std::string ToText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    if (value.is_number()) return value.dump();
    throw ConversionError{Failure::InvalidCast, "Invalid cast from '" + TypeName(value) + "' to 'String'."};
}

// Runs one converter over a value found by Find, where a null pointer means absent and gives the
// default without a log. The target name serves only the messages.
template <class T, class Convert>
T Read(const nlohmann::json* value, const std::string& key, T defaultValue, const char* target, Convert convert) {
    if (!value) return defaultValue;
    if (value->is_object() || value->is_array()) {
        // A whole object or array has no value of that type; the general conversion is still tried.
        engine::Debug::LogError(Format("SpawnActionParams: cannot read {0} \"{1}\" from the node {2}", target, key,
                                       value->dump()));
    }
    try {
        // The three converters all throw InvalidCast for an object or array, so such a value logs
        // a second error below and ends with the default.
        return convert(*value);
    } catch (const ConversionError& error) {
        const char* what = error.kind == Failure::InvalidCast ? "无效的类型转换"
                           : error.kind == Failure::Format    ? "格式错误"
                                                              : "未知错误";
        engine::Debug::LogError(Format("参数转换失败: key={0}, value type={1}, target type={2}, {3}: {4}", key,
                                       TypeName(*value), target, what, error.message));
        return defaultValue;
    }
}

}  // namespace

// The pointer refers into the caller's map, so it must not be kept beyond the entry it points to.
const nlohmann::json* SpawnActionParams::Find(const Map* map, const std::string& key) {
    if (!map) return nullptr;
    const auto found = map->find(key);
    if (found == map->end() || found->second.is_null()) return nullptr;
    return &found->second;
}

// Takes a text without the quotes dump would put round it, so that GetEnum can match it against a
// name; the number 2 becomes "2".
std::string SpawnActionParams::TextOf(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Get has a body only for int, float and std::string; a call with another type compiles but does
// not link.
template <>
int SpawnActionParams::Get<int>(const Map* map, const std::string& key, int defaultValue) {
    return Read(Find(map, key), key, defaultValue, "Int32", ToInt);
}

template <>
float SpawnActionParams::Get<float>(const Map* map, const std::string& key, float defaultValue) {
    return Read(Find(map, key), key, defaultValue, "Single", ToFloat);
}

template <>
std::string SpawnActionParams::Get<std::string>(const Map* map, const std::string& key, std::string defaultValue) {
    return Read(Find(map, key), key, std::move(defaultValue), "String", ToText);
}

// The text {"x": 1, "z": "2"} and the equal object both give (1, 0, 2).
engine::Vector3 SpawnActionParams::GetVector3(const Map* map, const std::string& key) {
    const nlohmann::json* value = Find(map, key);
    if (!value) return engine::Vector3::zero;
    auto fromObject = [](const nlohmann::json& object) {
        Map members;
        for (const char* axis : {"x", "y", "z"}) {
            // The contains test is required: operator[] on a const JSON object must not be given a
            // key that is absent.
            if (object.contains(axis)) members[axis] = object[axis];
        }
        // Each axis converts separately, so a bad one is logged under its own letter and counts as
        // 0 while the others keep their values.
        return engine::Vector3(Get<float>(&members, "x", 0.0f), Get<float>(&members, "y", 0.0f),
                               Get<float>(&members, "z", 0.0f));
    };
    if (value->is_object()) return fromObject(*value);
    if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // With exceptions switched off, malformed text gives a discarded value instead of
        // throwing. Valid JSON that is no object, such as "5", is turned away by the same test
        // below.
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_object()) {
            engine::Debug::LogWarning(
                Format("SpawnActionParams: \"{0}\" is not a position: '{1}' is no JSON object", key, text));
            return engine::Vector3::zero;
        }
        return fromObject(parsed);
    }
    engine::Debug::LogWarning(Format("SpawnActionParams: \"{0}\" is not a position: a {1}", key, TypeName(*value)));
    return engine::Vector3::zero;
}

std::vector<int> SpawnActionParams::GetList(const Map* map, const std::string& key) {
    std::vector<int> list;
    const nlohmann::json* value = Find(map, key);
    if (!value || !value->is_array()) return list;
    list.reserve(value->size());
    for (const nlohmann::json& element : *value) {
        try {
            // Skipping shortens the list, so positions may differ from the array's: [1, "x", "3",
            // 2.5] gives {1, 3, 2}. Going through Get would put a default in the place of "x".
            list.push_back(ToInt(element));
        } catch (const ConversionError& error) {
            engine::Debug::LogWarning(Format("SpawnActionParams: \"{0}\" skips {1}: {2}", key, element.dump(),
                                             error.message));
        }
    }
    return list;
}
