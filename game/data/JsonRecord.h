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
//
// This header only declares: record headers include it and stay light. The reading and writing code is
// in JsonRecordIO.h, which only loaders, writers and tests include.

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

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
#define SC_JSON_RECORD_CONVERSIONS(Type)                                   \
    template <class BasicJson>                                               \
    void to_json(BasicJson& j, const Type& v) {                              \
        ::json_record::detail::WriteInto(j, v);                              \
    }                                                                        \
    template <class BasicJson>                                               \
    void from_json(const BasicJson& j, Type& v) {                            \
        ::json_record::detail::ReadValue(j, v);                              \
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
    template <class BasicJson>                                                              \
    void to_json(BasicJson& j, Type v) {                                                    \
        j = static_cast<std::underlying_type_t<Type>>(v);                                   \
    }                                                                                       \
    template <class BasicJson>                                                              \
    void from_json(const BasicJson& j, Type& v) {                                           \
        ::json_record::detail::ReadValue(j, v);                                             \
    }

// An enumeration whose declared values are the only valid ones: a number that names none is refused
// as a name that names none is.
#define SC_JSON_CLOSED_ENUM(Type, ...)                                              \
    SC_JSON_ENUM(Type, __VA_ARGS__)                                                 \
    [[maybe_unused]] constexpr bool ScJsonEnumClosed(const Type*) { return true; }

namespace json_record {

// Names of one length mostly differ in their last character: it is looked at before the whole.
inline bool SameName(std::string_view name, std::string_view wanted) {
    return name.size() == wanted.size() && (wanted.empty() || name.back() == wanted.back()) && name == wanted;
}

// A dictionary of a few entries in one flat array, in the order they were first added (the order
// replies and payloads write them in), searched from the front. Also for small per-object tables
// that are read and refilled often: the entries share a few adjacent lines instead of one
// allocation each, and a refill that sets the same keys allocates nothing. Adding may move entries;
// erasing keeps the order of the rest.
template <class K, class V>
class InsertionMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionMap() = default;
    // A key given twice keeps its first value, as a map built from a list does.
    InsertionMap(std::initializer_list<value_type> entries) {
        entries_.reserve(entries.size());
        for (const auto& [key, value] : entries) emplace(key, value);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    void reserve(std::size_t count) { entries_.reserve(count); }

    // A plain loop: for a dozen entries an unrolled search only makes every caller bigger.
    template <class Q>
    iterator find(const Q& key) {
        auto entry = entries_.begin();
        if constexpr (std::is_same_v<K, std::string>) {
            const std::string_view wanted(key);
            while (entry != entries_.end() && !SameName(entry->first, wanted)) ++entry;
        } else {
            while (entry != entries_.end() && !(entry->first == key)) ++entry;
        }
        return entry;
    }
    template <class Q>
    const_iterator find(const Q& key) const {
        return const_cast<InsertionMap*>(this)->find(key);
    }
    template <class Q>
    bool contains(const Q& key) const {
        return find(key) != end();
    }

    template <class Q>
    V& operator[](const Q& key) {
        auto found = find(key);
        if (found != entries_.end()) return found->second;
        return entries_.emplace_back(K(key), V{}).second;
    }
    template <class Q>
    V& at(const Q& key) {
        auto found = find(key);
        if (found == entries_.end()) throw std::out_of_range("InsertionMap::at: no such key");
        return found->second;
    }
    template <class Q>
    const V& at(const Q& key) const {
        return const_cast<InsertionMap*>(this)->at(key);
    }

    // The entry of the key, added at the end when there is none; true when it was added.
    template <class Q>
    std::pair<iterator, bool> emplace(const Q& key, V value) {
        auto found = find(key);
        if (found != entries_.end()) return {found, false};
        entries_.emplace_back(K(key), std::move(value));
        return {entries_.end() - 1, true};
    }

    template <class Q>
    std::size_t erase(const Q& key) {
        auto found = find(key);
        if (found == entries_.end()) return 0;
        entries_.erase(found);
        return 1;
    }
    template <class Pred>
    friend std::size_t erase_if(InsertionMap& map, Pred pred) {
        return std::erase_if(map.entries_, pred);
    }
    void insert_or_assign(K key, V value) { (*this)[key] = std::move(value); }
    friend bool operator==(const InsertionMap&, const InsertionMap&) = default;

private:
    std::vector<value_type> entries_;
};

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
[[maybe_unused]] inline engine::Vector3* ScJsonRecordTag(const engine::Vector3*) { return nullptr; }
template <class Visit>
void ScJsonVisitMembers(const engine::Vector3*, Visit&& visit) {
    visit("x", &engine::Vector3::x);
    visit("y", &engine::Vector3::y);
    visit("z", &engine::Vector3::z);
}
[[maybe_unused]] inline engine::Keyframe* ScJsonRecordTag(const engine::Keyframe*) { return nullptr; }
template <class Visit>
void ScJsonVisitMembers(const engine::Keyframe*, Visit&& visit) {
    visit("time", &engine::Keyframe::time);
    visit("value", &engine::Keyframe::value);
    visit("inTangent", &engine::Keyframe::inTangent);
    visit("outTangent", &engine::Keyframe::outTangent);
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

// A record that declares `void ScJsonCheck(const Type&)` beside its member list refuses values its
// members read but the game cannot hold: the check throws DataError(".Member", reason) after a read.
template <class T>
concept CheckedRecord = Record<T> && requires(const T& record) { ScJsonCheck(record); };

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires(const T* p) {
    { ScJsonEnumNames(p) } -> std::same_as<const EnumNames<T>&>;
};

template <class T>
concept ClosedEnum = NamedEnum<T> && requires(const T* p) {
    { ScJsonEnumClosed(p) } -> std::same_as<bool>;
};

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

// A number as the enumeration: none beyond the underlying type's range, nor (for a closed enumeration)
// one that no declared value has.
template <class E>
std::optional<E> EnumFromNumber(std::int64_t n) {
    using U = std::underlying_type_t<E>;
    if constexpr (std::is_signed_v<U>) {
        if (n < static_cast<std::int64_t>(std::numeric_limits<U>::min()) ||
            n > static_cast<std::int64_t>(std::numeric_limits<U>::max())) {
            return std::nullopt;
        }
    } else {
        if (n < 0 || static_cast<std::uint64_t>(n) > static_cast<std::uint64_t>(std::numeric_limits<U>::max())) {
            return std::nullopt;
        }
    }
    const E value = static_cast<E>(static_cast<U>(n));
    if constexpr (ClosedEnum<E>) {
        if (FindEnumName(value).empty()) return std::nullopt;
    }
    return value;
}

template <class E>
std::optional<E> ParseEnumText(std::string_view text) {
    if constexpr (NamedEnum<E>) {
        for (const auto& entry : ScJsonEnumNames(static_cast<const E*>(nullptr)).entries) {
            if (entry.name == text) return entry.value;
        }
    }
    if (auto n = ParseInteger(text)) return EnumFromNumber<E>(*n);
    return std::nullopt;
}

template <class T>
void ReadValue(const nlohmann::json& j, T& out);
template <class J, class T>
void WriteInto(J& j, const T& v);

}  // namespace detail

template <class T>
nlohmann::json WriteRecord(const T& record);
// A deep copy through the JSON form (defined with the reading code).
template <class T>
T Clone(const T& record);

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
