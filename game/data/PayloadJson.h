/*
 * Turns a value into text with one recursive template: ToJson starts from an empty string, and
 * Write picks its branch from the static type at compile time and appends to that same string,
 * calling itself for elements, dictionary values and members. Kind tells it which container or
 * pointer it has, and KeyText turns dictionary keys into text. The form is passed down unchanged,
 * so nested records follow the same rules as the outer one.
 */
#pragma once
// The compact JSON text of a record as requests and saves send it: no whitespace; members in their
// declared order; floats in the shortest form that reads back the same; dictionaries with string,
// integer or enumeration keys as objects in their own iteration order (other keys: an empty object and
// a warning). Two forms:
//  - Request: members whose value is none are left out, enumerations by name.
//  - Full:    none is written as null, enumerations as numbers (the battle record's form).
// Non-finite numbers have no JSON form and are written as null.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "game/data/JsonRecord.h"

namespace payload_json {

enum class Form { Request, Full };

namespace detail {

// The flags are all false for an unlisted type, and each specialization turns on one. A new
// container needs its own specialization; without one, and without a record declaration or a
// ScPayloadWrite, it ends at the static_assert in Write.
template <class T>
struct Kind {
    static constexpr bool vector = false, map = false, optional = false, pointer = false;
};
template <class T, class A>
struct Kind<std::vector<T, A>> {
    static constexpr bool vector = true, map = false, optional = false, pointer = false;
};
template <class K, class V, class C, class A>
struct Kind<std::map<K, V, C, A>> {
    static constexpr bool vector = false, map = true, optional = false, pointer = false;
};
template <class K, class V, class H, class E, class A>
struct Kind<std::unordered_map<K, V, H, E, A>> {
    static constexpr bool vector = false, map = true, optional = false, pointer = false;
};
template <class K, class V>
struct Kind<json_record::InsertionMap<K, V>> {
    static constexpr bool vector = false, map = true, optional = false, pointer = false;
};
template <class T>
struct Kind<std::optional<T>> {
    static constexpr bool vector = false, map = false, optional = true, pointer = false;
};
template <class T>
struct Kind<std::shared_ptr<T>> {
    static constexpr bool vector = false, map = false, optional = false, pointer = true;
};
template <class T>
struct Kind<std::unique_ptr<T>> {
    static constexpr bool vector = false, map = false, optional = false, pointer = true;
};

void WriteString(std::string& out, std::string_view text);

template <class F>
void WriteFloat(std::string& out, F value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Large enough that the error code needs no check for a double: its shortest form takes at
    // most 24 characters, as in -2.2250738585072014e-308.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes a lower-case exponent; the payload uses upper case, so 1e+20 becomes 1E+20.
    for (char* c = buffer; c != end; ++c) out += *c == 'e' ? 'E' : *c;
}

// True only for an empty optional or a null pointer. Empty strings, empty lists and zeros are
// values, so a request still carries them.
template <class T>
bool IsNone(const T& v) {
    if constexpr (Kind<T>::optional || Kind<T>::pointer) {
        return !v;
    } else {
        return false;
    }
}

// Whether a key has a text depends on its type alone, never on its value, which lets Write test
// the type once with a default key. Enumeration keys go by name in both forms, and by number when
// they have no name.
template <class K>
bool KeyText(const K& key, std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        text = key;
        return true;
    } else if constexpr (std::is_enum_v<K>) {
        const std::string_view name = json_record::EnumName(key);
        text = name.empty() ? std::to_string(static_cast<std::underlying_type_t<K>>(key)) : std::string(name);
        return true;
    } else if constexpr (std::is_integral_v<K> && !std::is_same_v<K, bool>) {
        text = std::to_string(key);
        return true;
    } else {
        return false;
    }
}

// The order of the branches matters: bool is also an integral type and would come out as 1 or 0 if
// it were tested later. ScPayloadWrite is tried before the container and record branches, so a
// type that has both uses its own text, but enumerations, numbers and strings never reach it.
template <class T>
void Write(std::string& out, const T& v, Form form) {
    using json_record::detail::ScJsonVisitMembers;
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        const std::string_view name = form == Form::Request ? json_record::EnumName(v) : std::string_view();
        if (name.empty()) {
            out += std::to_string(static_cast<std::underlying_type_t<T>>(v));
        } else {
            WriteString(out, name);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        WriteFloat(out, v);
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        WriteString(out, v);
    } else if constexpr (requires { ScPayloadWrite(out, v); }) {
        // A value type that declares its own text (dates), found by argument-dependent lookup.
        ScPayloadWrite(out, v);
    } else if constexpr (Kind<T>::optional || Kind<T>::pointer) {
        if (v) {
            Write(out, *v, form);
        } else {
            // Reached in the request form too, for elements of lists and dictionaries: a list of
            // none and 3 gives [null,3], so positions are kept.
            out += "null";
        }
    } else if constexpr (Kind<T>::vector) {
        out += '[';
        bool first = true;
        for (const auto& element : v) {
            if (!first) out += ',';
            first = false;
            Write(out, element, form);
        }
        out += ']';
    } else if constexpr (Kind<T>::map) {
        using Key = std::remove_cvref_t<decltype(v.begin()->first)>;
        out += '{';
        std::string key;
        // Tests the key type before the loop, so that an unsupported one is reported even when the
        // dictionary is empty, and once per dictionary instead of once per entry.
        if (!KeyText(Key{}, key)) {
            engine::Debug::LogWarning(std::string("Refusing to serialize dictionary with key type ") + typeid(Key).name());
        } else {
            bool first = true;
            for (const auto& [k, value] : v) {
                if (!first) out += ',';
                first = false;
                KeyText(k, key);
                WriteString(out, key);
                out += ':';
                Write(out, value, form);
            }
        }
        out += '}';
    } else if constexpr (json_record::detail::Record<T>) {
        out += '{';
        bool first = true;
        ScJsonVisitMembers(static_cast<const T*>(nullptr), [&](const char* name, auto member) {
            const auto& field = v.*member;
            // Returns before the comma is written and before first is cleared, so a skipped member
            // leaves no stray comma, even at the start.
            if (form == Form::Request && IsNone(field)) return;
            if (!first) out += ',';
            first = false;
            WriteString(out, name);
            out += ':';
            Write(out, field, form);
        });
        out += '}';
    } else {
        static_assert(sizeof(T) == 0, "type has no JSON form: declare it with SC_JSON_RECORD or SC_JSON_ENUM");
    }
}

}  // namespace detail

template <class T>
std::string ToJson(const T& value, Form form = Form::Request) {
    std::string out;
    detail::Write(out, value, form);
    return out;
}

}  // namespace payload_json
