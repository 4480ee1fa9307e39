#pragma once
// JSON form of the game's records: tables, server replies and saved files.
//
// A record declares its members once, after the struct and in its namespace:
//     SC_JSON_RECORD(TroopInfo, Id, Prefab, Info, ...)
//     SC_JSON_RECORD_DERIVED(BossInfo, TroopInfo, Phase, ...)
//     SC_JSON_ENUM(TroopMoveType, None, FollowPlayer, ...)
// The JSON member names are the field names. Reading: a member left out or null keeps the record's
// default, unknown members are ignored, an enumeration is read by name or by number, a dictionary key
// is an integer's decimal text, an enumeration name or number, or plain text. Writing: every member,
// except empty optionals and null pointers; enumerations as numbers, enumeration keys by name.
// A read failure throws DataError naming the path, e.g. `Datas/Actors/Troops[3].TroopMoveType: ...`.

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

// ---- for-each over a macro argument list (C++20 __VA_OPT__, up to 1024 members) ----
#define SC_JSON_PARENS ()
#define SC_JSON_EXPAND(...) SC_JSON_EXPAND4(SC_JSON_EXPAND4(SC_JSON_EXPAND4(SC_JSON_EXPAND4(__VA_ARGS__))))
#define SC_JSON_EXPAND4(...) SC_JSON_EXPAND3(SC_JSON_EXPAND3(SC_JSON_EXPAND3(SC_JSON_EXPAND3(__VA_ARGS__))))
#define SC_JSON_EXPAND3(...) SC_JSON_EXPAND2(SC_JSON_EXPAND2(SC_JSON_EXPAND2(SC_JSON_EXPAND2(__VA_ARGS__))))
#define SC_JSON_EXPAND2(...) SC_JSON_EXPAND1(SC_JSON_EXPAND1(SC_JSON_EXPAND1(SC_JSON_EXPAND1(__VA_ARGS__))))
#define SC_JSON_EXPAND1(...) __VA_ARGS__
#define SC_JSON_FOR_EACH(macro, data, ...) \
    __VA_OPT__(SC_JSON_EXPAND(SC_JSON_FOR_EACH_STEP(macro, data, __VA_ARGS__)))
#define SC_JSON_FOR_EACH_STEP(macro, data, first, ...) \
    macro(data, first) __VA_OPT__(SC_JSON_FOR_EACH_AGAIN SC_JSON_PARENS(macro, data, __VA_ARGS__))
#define SC_JSON_FOR_EACH_AGAIN() SC_JSON_FOR_EACH_STEP

#define SC_JSON_VISIT_MEMBER(Type, member) visit(#member, &Type::member);
#define SC_JSON_ENUM_ENTRY(Type, name) {Type::name, #name},

// nlohmann's own conversions (`json(record)`, `j.get<Type>()`) take the same form.
#define SC_JSON_RECORD_CONVERSIONS(Type)                                      \
    [[maybe_unused]] inline void to_json(nlohmann::json& j, const Type& v) {   \
        j = ::json_record::WriteRecord(v);                                     \
    }                                                                          \
    [[maybe_unused]] inline void from_json(const nlohmann::json& j, Type& v) { \
        ::json_record::detail::ReadValue(j, v);                                \
    }

// The record's member list; the functions are found by argument-dependent lookup.
#define SC_JSON_RECORD(Type, ...)                                                  \
    [[maybe_unused]] inline Type* ScJsonRecordTag(const Type*) { return nullptr; } \
    template <class Visit>                                                         \
    void ScJsonVisitMembers(const Type*, Visit&& visit) {                          \
        SC_JSON_FOR_EACH(SC_JSON_VISIT_MEMBER, Type, __VA_ARGS__)                  \
    }                                                                              \
    SC_JSON_RECORD_CONVERSIONS(Type)

// A record that extends another: the base's members come first.
#define SC_JSON_RECORD_DERIVED(Type, Base, ...)                                       \
    [[maybe_unused]] inline Type* ScJsonRecordTag(const Type*) { return nullptr; }    \
    template <class Visit>                                                            \
    void ScJsonVisitMembers(const Type*, Visit&& visit) {                             \
        ScJsonVisitMembers(static_cast<const Base*>(nullptr), visit);                 \
        SC_JSON_FOR_EACH(SC_JSON_VISIT_MEMBER, Type, __VA_ARGS__)                     \
    }                                                                                 \
    SC_JSON_RECORD_CONVERSIONS(Type)

// The names of an enumeration (enum class or plain enum with explicit values).
#define SC_JSON_ENUM(Type, ...)                                                             \
    [[maybe_unused]] inline const ::json_record::EnumNames<Type>& ScJsonEnumNames(const Type*) { \
        static const ::json_record::EnumNames<Type> names{                                  \
            #Type, {SC_JSON_FOR_EACH(SC_JSON_ENUM_ENTRY, Type, __VA_ARGS__)}};               \
        return names;                                                                       \
    }                                                                                       \
    [[maybe_unused]] inline void to_json(nlohmann::json& j, Type v) {                       \
        j = static_cast<std::underlying_type_t<Type>>(v);                                   \
    }                                                                                       \
    [[maybe_unused]] inline void from_json(const nlohmann::json& j, Type& v) {              \
        ::json_record::detail::ReadValue(j, v);                                             \
    }

namespace json_record {

// A table, reply or saved file that does not fit its record. The message is "<path>: <reason>".
class DataError : public std::runtime_error {
public:
    DataError(std::string path, std::string reason)
        : std::runtime_error(path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

    const std::string& Path() const { return path_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

template <class E>
struct EnumNames {
    struct Entry {
        E value;
        std::string_view name;
    };
    std::string_view typeName;
    std::vector<Entry> entries;
};

namespace detail {

// The engine's value types that records carry, as objects of their components.
[[maybe_unused]] inline engine::Vector2* ScJsonRecordTag(const engine::Vector2*) { return nullptr; }
template <class Visit>
void ScJsonVisitMembers(const engine::Vector2*, Visit&& visit) {
    visit("x", &engine::Vector2::x);
    visit("y", &engine::Vector2::y);
}
[[maybe_unused]] inline engine::Color* ScJsonRecordTag(const engine::Color*) { return nullptr; }
template <class Visit>
void ScJsonVisitMembers(const engine::Color*, Visit&& visit) {
    visit("r", &engine::Color::r);
    visit("g", &engine::Color::g);
    visit("b", &engine::Color::b);
    visit("a", &engine::Color::a);
}

template <class T>
concept Record = requires(const T* p) {
    { ScJsonRecordTag(p) } -> std::same_as<T*>;
};

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const T* p) {
    { ScJsonEnumNames(p) } -> std::same_as<const EnumNames<T>&>;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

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

bool ReadBool(const nlohmann::json& j);
std::int64_t ReadInteger(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::string_view type);
std::uint64_t ReadUnsigned(const nlohmann::json& j, std::uint64_t max, std::string_view type);
double ReadDouble(const nlohmann::json& j);
// The float as the shortest decimal that reads back to it, so 0.65f is written 0.65.
double FloatForJson(float v);
std::string ReadString(const nlohmann::json& j);
std::optional<std::int64_t> ParseInteger(std::string_view text);

template <class E>
std::string_view EnumTypeName() {
    if constexpr (NamedEnum<E>) {
        return ScJsonEnumNames(static_cast<const E*>(nullptr)).typeName;
    } else {
        return "enumeration";
    }
}

template <class E>
std::string_view FindEnumName(E value) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : ScJsonEnumNames(static_cast<const E*>(nullptr)).entries) {
            if (entry.value == value) return entry.name;
        }
    }
    return {};
}

template <class E>
std::optional<E> ParseEnumText(std::string_view text) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : ScJsonEnumNames(static_cast<const E*>(nullptr)).entries) {
            if (entry.name == text) return entry.value;
        }
    }
    if (auto n = ParseInteger(text)) return static_cast<E>(*n);
    return std::nullopt;
}

template <class E>
E ReadEnum(const nlohmann::json& j) {
    using U = std::underlying_type_t<E>;
    if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        if (auto v = ParseEnumText<E>(text)) return *v;
        Fail("unknown " + std::string(EnumTypeName<E>()) + " \"" + text + "\"");
    }
    if (j.is_number()) {
        if constexpr (std::is_signed_v<U>) {
            return static_cast<E>(ReadInteger(j, std::numeric_limits<U>::min(), std::numeric_limits<U>::max(),
                                              EnumTypeName<E>()));
        } else {
            return static_cast<E>(ReadUnsigned(j, std::numeric_limits<U>::max(), EnumTypeName<E>()));
        }
    }
    Fail("expected " + std::string(EnumTypeName<E>()) + " name or number, got " + Describe(j));
}

template <class K>
K ReadKey(const std::string& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        if (auto v = ParseEnumText<K>(key)) return *v;
        Fail("unknown " + std::string(EnumTypeName<K>()) + " key \"" + key + "\"");
    } else if constexpr (std::is_integral_v<K>) {
        auto n = ParseInteger(key);
        if (!n || *n < static_cast<std::int64_t>(std::numeric_limits<K>::min()) ||
            (*n > 0 && static_cast<std::uint64_t>(*n) > static_cast<std::uint64_t>(std::numeric_limits<K>::max()))) {
            Fail("key \"" + key + "\" is not an integer of the key's range");
        }
        return static_cast<K>(*n);
    } else {
        static_assert(sizeof(K) == 0, "dictionary keys are text, integers or enumerations");
    }
}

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
void ReadValue(const nlohmann::json& j, T& out);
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
    } else if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(j);
    } else if constexpr (std::is_enum_v<T>) {
        out = ReadEnum<T>(j);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        out = static_cast<T>(ReadInteger(j, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                         sizeof(T) > 4 ? "long" : "int"));
    } else if constexpr (std::is_integral_v<T>) {
        out = static_cast<T>(ReadUnsigned(j, std::numeric_limits<T>::max(), "unsigned"));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(j));
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = ReadString(j);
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
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with SC_JSON_RECORD or SC_JSON_ENUM");
    }
}

template <class T>
nlohmann::json WriteValue(const T& v) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return v;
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

// Parses text first; malformed JSON is a DataError too.
nlohmann::json ParseJson(std::string_view text, std::string_view context);

template <class T>
nlohmann::json WriteRecord(const T& record) {
    return detail::WriteValue(record);
}

// A deep copy through the JSON form: pointers are copied as new objects.
template <class T>
T Clone(const T& record) {
    return ReadRecord<T>(WriteRecord(record), "Clone");
}

// The declared name of an enumeration value; empty when it has none.
template <class E>
std::string_view EnumName(E value) {
    return detail::FindEnumName(value);
}

// An enumeration value from its name or its number text.
template <class E>
std::optional<E> ParseEnum(std::string_view text) {
    return detail::ParseEnumText<E>(text);
}

}  // namespace json_record
