#pragma once
// A table's text parsed by simdjson, and a view of its values. Only TableDocument.cpp sees simdjson,
// so that the loaders' headers stay light.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "game/data/JsonRecordIO.h"

namespace json_record {

// A parsed document's values as its parser lays them out: one 64-bit word a value (two for a number),
// its kind in the top byte; an array or object word holds the index just past its end and its count,
// a string word the offset of its length and bytes in the string buffer. Read here so that the loaders
// walk the values without a call a field.
struct TableTape {
    const std::uint64_t* words = nullptr;
    const std::uint8_t* strings = nullptr;

    static constexpr std::uint64_t kPayload = 0x00FFFFFFFFFFFFFFull;
    static constexpr std::uint32_t kCountSaturated = 0xFFFFFF;

    char Type(std::size_t at) const { return static_cast<char>(words[at] >> 56); }
    // The index of the value that follows the one at `at`.
    std::size_t After(std::size_t at) const {
        switch (Type(at)) {
            case '[':
            case '{': return static_cast<std::uint32_t>(words[at]);
            case 'l':
            case 'u':
            case 'd': return at + 2;
            default: return at + 1;
        }
    }
    std::string_view String(std::size_t at) const {
        const std::uint8_t* entry = strings + (words[at] & kPayload);
        std::uint32_t length;
        std::memcpy(&length, entry, sizeof length);
        return {reinterpret_cast<const char*>(entry + sizeof length), length};
    }
    // A number's bits: the word after its tag.
    std::uint64_t Bits(std::size_t at) const { return words[at + 1]; }
    // The count an array or object word holds, or kCountSaturated when it is too large for it.
    std::uint32_t Count(std::size_t at) const {
        return static_cast<std::uint32_t>((words[at] >> 32) & kCountSaturated);
    }
};

// One value of a parsed document, as the shared rules and error texts take it; valid while the document
// is. The loaders walk the tape itself and make a view only where the rules decide.
class TableValue {
public:
    TableValue() = default;
    TableValue(const TableTape& tape, std::size_t at) : tape_(&tape), at_(static_cast<std::uint32_t>(at)) {
        using Kind = detail::Scalar::Kind;
        const std::uint64_t word = tape.words[at];
        next_ = at_ + 1;
        switch (static_cast<char>(word >> 56)) {
            case '[':
                kind_ = Kind::Array;
                next_ = static_cast<std::uint32_t>(word);
                break;
            case '{':
                kind_ = Kind::Object;
                next_ = static_cast<std::uint32_t>(word);
                break;
            case 'l': {
                // nlohmann holds every integer >= 0 as unsigned; the rules follow it.
                bits_ = tape.words[at + 1];
                kind_ = static_cast<std::int64_t>(bits_) >= 0 ? Kind::Unsigned : Kind::Integer;
                next_ = at_ + 2;
                break;
            }
            case 'u':
                kind_ = Kind::Unsigned;
                bits_ = tape.words[at + 1];
                next_ = at_ + 2;
                break;
            case 'd':
                kind_ = Kind::Float;
                bits_ = tape.words[at + 1];
                next_ = at_ + 2;
                break;
            case '"': {
                kind_ = Kind::String;
                const std::string_view text = tape.String(at);
                text_ = text.data();
                bits_ = text.size();
                break;
            }
            case 't':
                kind_ = Kind::Bool;
                bits_ = 1;
                break;
            case 'f': kind_ = Kind::Bool; break;
            default: break;
        }
    }

    const TableTape& tape() const { return *tape_; }
    std::size_t at() const { return at_; }
    detail::Scalar::Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == detail::Scalar::Kind::Null; }
    // Each for its kind only.
    bool BoolValue() const { return bits_ != 0; }
    std::uint64_t UnsignedValue() const { return bits_; }
    std::int64_t IntegerValue() const { return static_cast<std::int64_t>(bits_); }
    double FloatValue() const {
        double value;
        std::memcpy(&value, &bits_, sizeof value);
        return value;
    }
    std::string_view Text() const { return {text_, static_cast<std::size_t>(bits_)}; }

    // The value as the shared reading rules take it.
    detail::Scalar AsScalar() const {
        detail::Scalar v;
        v.kind = kind_;
        v.source = this;
        v.toJson = &JsonOf;
        switch (kind_) {
            case detail::Scalar::Kind::Bool: v.boolean = BoolValue(); break;
            case detail::Scalar::Kind::Unsigned: v.unsignedValue = UnsignedValue(); break;
            case detail::Scalar::Kind::Integer: v.integer = IntegerValue(); break;
            case detail::Scalar::Kind::Float: v.number = FloatValue(); break;
            case detail::Scalar::Kind::String: v.text = Text(); break;
            default: break;
        }
        return v;
    }
    // The same value as nlohmann holds it (for members of that type and for error texts).
    nlohmann::json ToJson() const;
    nlohmann::ordered_json ToOrderedJson() const;

private:
    static nlohmann::json JsonOf(const void* value);

    const TableTape* tape_ = nullptr;
    std::uint32_t at_ = 0;
    std::uint32_t next_ = 0;  // the value that follows this one
    detail::Scalar::Kind kind_ = detail::Scalar::Kind::Null;
    std::uint64_t bits_ = 0;  // Bool, Unsigned, Integer: the value; Float: its bits; String: its length
    const char* text_ = nullptr;  // String
};

// How many readable bytes must follow a text that is parsed where it lies (a read buffer's slack).
inline constexpr std::size_t kTextPadding = 64;

// A text followed by at least kTextPadding readable bytes: the parser reads it without a copy.
struct PaddedText {
    std::string_view text;
};

class TableDocument {
public:
    TableDocument();
    ~TableDocument();
    TableDocument(const TableDocument&) = delete;
    TableDocument& operator=(const TableDocument&) = delete;

    // False when simdjson does not take the text (malformed, or beyond what it reads exactly).
    bool Parse(std::string_view text);
    bool Parse(PaddedText text);
    TableValue root() const;
    // The parsed values; the root value sits at kRootAt.
    const TableTape& tape() const { return tape_; }
    static constexpr std::size_t kRootAt = 1;

    // simdjson's parser and its buffers, kept between documents.
    struct Parser;

private:
    std::unique_ptr<Parser> parser_;
    TableTape tape_;
    TableValue root_;
};

}  // namespace json_record
