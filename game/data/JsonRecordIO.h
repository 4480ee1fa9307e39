#pragma once
// Reading and writing of the records that JsonRecord.h declares: loaders, writers and tests include this.

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecord.h"

// An id list reads and writes as a JSON array of its ids.
class IdList;

namespace json_record {
namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <>
struct IsVector<IdList> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};
template <class K, class V>
struct IsMap<InsertionMap<K, V>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T>
struct IsUniquePtr<std::unique_ptr<T>> : std::true_type {};

template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

std::string Describe(const nlohmann::json& j);
[[noreturn]] void Fail(std::string reason);
// Adds one step of the path in front of the failure being handled and throws it again.
[[noreturn]] void Rethrow(std::string_view step);
std::string KeyStep(std::string_view key);

// The reading rules for single values, shared by the nlohmann reader here and the table reader of
// JsonTableReader.h: a scalar as either parser sees it. `toJson` rebuilds the value for error texts.
struct Scalar {
    enum class Kind { Null, Bool, Unsigned, Integer, Float, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::uint64_t unsignedValue = 0;  // Unsigned: every integer >= 0
    std::int64_t integer = 0;         // Integer: the negative ones
    double number = 0;                // Float
    std::string_view text;            // String
    const void* source = nullptr;
    nlohmann::json (*toJson)(const void* source) = nullptr;

    bool IsNumber() const { return kind == Kind::Unsigned || kind == Kind::Integer || kind == Kind::Float; }
    nlohmann::json Json() const;
};

Scalar ScalarOf(const nlohmann::json& j);
std::string Describe(const Scalar& v);

bool ReadBool(const Scalar& v);
std::int64_t ReadInteger(const Scalar& v, std::int64_t min, std::int64_t max, std::string_view type);
std::uint64_t ReadUnsigned(const Scalar& v, std::uint64_t max, std::string_view type);
// A finite number no larger in magnitude than `max`; "nan" and "inf" texts are refused.
double ReadDouble(const Scalar& v, double max = std::numeric_limits<double>::max(), std::string_view type = "double");
// A number a float holds: one that rounds to the float's largest value (its shortest text, 3.4028235e+38, lies
// beyond that value) is read as it.
float ReadFloat(const Scalar& v);
std::string ReadString(const Scalar& v);
inline bool ReadBool(const nlohmann::json& j) { return ReadBool(ScalarOf(j)); }
inline std::int64_t ReadInteger(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::string_view type) {
    return ReadInteger(ScalarOf(j), min, max, type);
}
inline std::uint64_t ReadUnsigned(const nlohmann::json& j, std::uint64_t max, std::string_view type) {
    return ReadUnsigned(ScalarOf(j), max, type);
}
inline double ReadDouble(const nlohmann::json& j) { return ReadDouble(ScalarOf(j)); }
inline std::string ReadString(const nlohmann::json& j) { return ReadString(ScalarOf(j)); }
// The float as the shortest decimal that reads back to it, so 0.65f is written 0.65.
double FloatForJson(float v);

template <class E>
E ReadEnum(const Scalar& v) {
    using U = std::underlying_type_t<E>;
    if (v.kind == Scalar::Kind::String) {
        if (auto value = ParseEnumText<E>(v.text)) return *value;
        Fail("unknown " + std::string(EnumTypeName<E>()) + " \"" + std::string(v.text) + "\"");
    }
    if (v.IsNumber()) {
        E value{};
        if constexpr (std::is_signed_v<U>) {
            value = static_cast<E>(static_cast<U>(ReadInteger(v, std::numeric_limits<U>::min(),
                                                              std::numeric_limits<U>::max(), EnumTypeName<E>())));
        } else {
            value = static_cast<E>(static_cast<U>(ReadUnsigned(v, std::numeric_limits<U>::max(), EnumTypeName<E>())));
        }
        if constexpr (ClosedEnum<E>) {
            if (FindEnumName(value).empty()) {
                Fail("no " + std::string(EnumTypeName<E>()) + " has the number " + v.Json().dump());
            }
        }
        return value;
    }
    Fail("expected " + std::string(EnumTypeName<E>()) + " name or number, got " + Describe(v));
}

template <class E>
E ReadEnum(const nlohmann::json& j) {
    return ReadEnum<E>(ScalarOf(j));
}

template <class K>
K ReadKey(std::string_view key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return std::string(key);
    } else if constexpr (std::is_enum_v<K>) {
        if (auto v = ParseEnumText<K>(key)) return *v;
        Fail("unknown " + std::string(EnumTypeName<K>()) + " key \"" + std::string(key) + "\"");
    } else if constexpr (std::is_integral_v<K>) {
        auto n = ParseInteger(key);
        if (!n || *n < static_cast<std::int64_t>(std::numeric_limits<K>::min()) ||
            (*n > 0 && static_cast<std::uint64_t>(*n) > static_cast<std::uint64_t>(std::numeric_limits<K>::max()))) {
            Fail("key \"" + std::string(key) + "\" is not an integer of the key's range");
        }
        return static_cast<K>(*n);
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys are text, integers or enumerations");
    }
}

template <class T>
void ReadScalarValue(const Scalar& v, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(v);
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadEnum<T>(v);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadInteger(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                         sizeof(T) > 4 ? "long" : "int"));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(ReadUnsigned(v, std::numeric_limits<T>::max(), "unsigned"));
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(v, std::numeric_limits<T>::max(), "double"));
    } else {
        static_assert(std::is_same_v<T, std::string>);
        out = ReadString(v);
    }
}

template <class T>
inline constexpr bool kScalarValue = std::is_same_v<T, bool> || std::is_enum_v<T> || std::is_integral_v<T> ||
                                     std::is_floating_point_v<T> || std::is_same_v<T, std::string>;

template <class K>
std::string WriteKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto name = FindEnumName(key); !name.empty()) return std::string(name);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    } else {
        return std::to_string(key);
    }
}

template <class T>
nlohmann::json WriteValue(const T& v);

// Empty optionals and null pointers are left out of a written record.
template <class T>
bool IsAbsent(const T& v) {
    if constexpr (IsOptional<T>::value) {
        return !v.has_value();
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        return v == nullptr;
    } else {
        return false;
    }
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;
    } else if constexpr (requires { ScJsonReadValue(j, out); }) {
        // A value type that reads itself (dates), found by argument-dependent lookup.
        ScJsonReadValue(j, out);
    } else if constexpr (kScalarValue<T>) {
        ReadScalarValue(ScalarOf(j), out);
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return;
        }
        typename T::value_type value{};
        ReadValue(j, value);
        out = std::move(value);
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        using V = typename T::element_type;
        if (j.is_null()) {
            out = nullptr;
            return;
        }
        T fresh{new V()};
        ReadValue(j, *fresh);
        out = std::move(fresh);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Fail("expected array, got " + Describe(j));
        T result;
        result.reserve(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            try {
                typename T::value_type element{};
                if (!j[i].is_null()) ReadValue(j[i], element);
                result.push_back(std::move(element));
            } catch (...) {
                Rethrow("[" + std::to_string(i) + "]");
            }
        }
        out = std::move(result);
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) Fail("expected object, got " + Describe(j));
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            try {
                auto key = ReadKey<typename T::key_type>(it.key());
                typename T::mapped_type value{};
                if (!it.value().is_null()) ReadValue(it.value(), value);
                result.insert_or_assign(std::move(key), std::move(value));
            } catch (...) {
                Rethrow(KeyStep(it.key()));
            }
        }
        out = std::move(result);
    } else if constexpr (IsPair<T>::value) {
        // The wire form of a key-value pair: {"Key": ..., "Value": ...}.
        if (!j.is_object()) Fail("expected object, got " + Describe(j));
        if (auto it = j.find("Key"); it != j.end() && !it->is_null()) {
            try {
                ReadValue(*it, out.first);
            } catch (...) {
                Rethrow(".Key");
            }
        }
        if (auto it = j.find("Value"); it != j.end() && !it->is_null()) {
            try {
                ReadValue(*it, out.second);
            } catch (...) {
                Rethrow(".Value");
            }
        }
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        // {"keys": [{"time", "value", "inTangent", "outTangent"}, ...]}; the keys end up in time order
        // whatever order the text gives them in.
        if (!j.is_object()) Fail("expected object, got " + Describe(j));
        engine::AnimationCurve curve;
        if (auto it = j.find("keys"); it != j.end() && !it->is_null()) {
            try {
                ReadValue(*it, curve.keys);
            } catch (...) {
                Rethrow(".keys");
            }
        }
        curve.SortKeys();
        out = std::move(curve);
    } else if constexpr (Record<T>) {
        if (!j.is_object()) Fail("expected object, got " + Describe(j));
        ScJsonVisitMembers(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
            auto it = j.find(name);
            if (it == j.end() || it->is_null()) return;
            try {
                ReadValue(*it, out.*member);
            } catch (...) {
                Rethrow(std::string(".") + name);
            }
        });
        if constexpr (CheckedRecord<T>) ScJsonCheck(out);
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with SC_JSON_RECORD or SC_JSON_ENUM");
    }
}

template <class T>
nlohmann::json WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return v;
    } else if constexpr (requires(nlohmann::json& j) { ScJsonWriteValue(j, v); }) {
        nlohmann::json j;
        ScJsonWriteValue(j, v);
        return j;
    } else if constexpr (std::is_same_v<T, bool>) {
        return v;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(v);
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatForJson(v);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return v;
    } else if constexpr (IsOptional<T>::value) {
        return v ? WriteValue(*v) : nlohmann::json();
    } else if constexpr (IsSharedPtr<T>::value || IsUniquePtr<T>::value) {
        return v ? WriteValue(*v) : nlohmann::json();
    } else if constexpr (IsVector<T>::value) {
        auto result = nlohmann::json::array();
        for (const auto& element : v) result.push_back(WriteValue(element));
        return result;
    } else if constexpr (IsMap<T>::value) {
        auto result = nlohmann::json::object();
        for (const auto& [key, value] : v) result[WriteKey(key)] = WriteValue(value);
        return result;
    } else if constexpr (IsPair<T>::value) {
        return nlohmann::json{{"Key", WriteValue(v.first)}, {"Value", WriteValue(v.second)}};
    } else if constexpr (std::is_same_v<T, engine::AnimationCurve>) {
        return nlohmann::json{{"keys", WriteValue(v.keys)}};
    } else if constexpr (Record<T>) {
        auto result = nlohmann::json::object();
        ScJsonVisitMembers(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
            const auto& field = v.*member;
            if (!IsAbsent(field)) result[name] = WriteValue(field);
        });
        return result;
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with SC_JSON_RECORD or SC_JSON_ENUM");
    }
}

template <class J, class T>
void WriteInto(J& j, const T& v) {
    j = WriteValue(v);
}

template <class T>
T ReadWithContext(const nlohmann::json& j, std::string_view context) {
    T result{};
    try {
        if (!j.is_null()) ReadValue(j, result);
    } catch (...) {
        Rethrow(context);
    }
    return result;
}

}  // namespace detail

// One record (or any value of a JSON form) from JSON; `context` names the source, e.g. the table.
template <class T>
T ReadRecord(const nlohmann::json& j, std::string_view context) {
    return detail::ReadWithContext<T>(j, context);
}

// A table that is a JSON array of records.
template <class T>
std::vector<T> ReadTable(const nlohmann::json& j, std::string_view context) {
    if (!j.is_array()) throw DataError(std::string(context), "expected array, got " + detail::Describe(j));
    return detail::ReadWithContext<std::vector<T>>(j, context);
}

// The deepest nesting of arrays and objects that a reader accepts: far beyond any table, save or reply,
// and far below what would exhaust the stack of code that walks a value.
inline constexpr std::size_t kMaxDepth = 128;

// Parses text first. Malformed JSON, nesting deeper than kMaxDepth and a number beyond double range are
// DataErrors too, naming the context and the path inside the text (e.g. `Datas/X[3].Damage`).
nlohmann::json ParseJson(std::string_view text, std::string_view context);
// The same, keeping every object's member order.
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view context);

template <class T>
nlohmann::json WriteRecord(const T& record) {
    return detail::WriteValue(record);
}

// A deep copy through the JSON form: pointers are copied as new objects.
template <class T>
T Clone(const T& record) {
    return ReadRecord<T>(WriteRecord(record), "Clone");
}

}  // namespace json_record
