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

// A callable passed down to a loop without a copy or an allocation.
template <class... Args>
class Visitor {
public:
    template <class F>
    Visitor(F& f) : target_(&f), call_([](void* target, Args... args) { (*static_cast<F*>(target))(args...); }) {}
    void operator()(Args... args) const { call_(target_, args...); }

private:
    void* target_;
    void (*call_)(void*, Args...);
};

// One value of a parsed document; valid while the document is. A scalar's value is taken when the view
// is made, so that reading it costs no call.
class TableValue {
public:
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

    std::size_t ArraySize() const;
    void ForEachElement(Visitor<const TableValue&> visit) const;
    void ForEachField(Visitor<std::string_view, const TableValue&> visit) const;

private:
    friend class TableDocument;
    friend struct TableValueAccess;
    static nlohmann::json JsonOf(const void* value);

    // The simdjson element's two words, kept apart: copied as one block the pair stalls on its way
    // from the registers it is built in.
    std::uint64_t element0_ = 0;
    std::uint64_t bits_ = 0;  // Bool, Unsigned, Integer: the value; Float: its bits; String: its length
    std::uint64_t element1_ = 0;
    const char* text_ = nullptr;  // String
    detail::Scalar::Kind kind_ = detail::Scalar::Kind::Null;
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

    // simdjson's parser and its buffers, kept between documents.
    struct Parser;

private:
    std::unique_ptr<Parser> parser_;
    TableValue root_;
};

}  // namespace json_record
