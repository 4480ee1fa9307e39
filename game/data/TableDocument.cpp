#include "game/data/TableDocument.h"

#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace json_record {

namespace dom = simdjson::dom;

static_assert(kTextPadding >= simdjson::SIMDJSON_PADDING);
static_assert(sizeof(dom::element) <= 16 && alignof(dom::element) <= 8);
static_assert(std::is_trivially_copyable_v<dom::element> && std::is_trivially_destructible_v<dom::element>);

struct TableValueAccess {
    static dom::element Get(const TableValue& value) {
        dom::element element;
        std::memcpy(static_cast<void*>(&element), value.storage_, sizeof element);
        return element;
    }
    static TableValue Make(dom::element element);
};

namespace {

using Access = TableValueAccess;

nlohmann::json ToJson(dom::element element) {
    switch (element.type()) {
        case dom::element_type::ARRAY: {
            auto result = nlohmann::json::array();
            for (dom::element child : dom::array(element)) result.push_back(ToJson(child));
            return result;
        }
        case dom::element_type::OBJECT: {
            auto result = nlohmann::json::object();
            for (dom::key_value_pair field : dom::object(element)) result[std::string(field.key)] = ToJson(field.value);
            return result;
        }
        case dom::element_type::INT64: {
            // nlohmann holds every integer >= 0 as unsigned.
            const std::int64_t n = int64_t(element);
            if (n >= 0) return nlohmann::json(static_cast<std::uint64_t>(n));
            return nlohmann::json(n);
        }
        case dom::element_type::UINT64:
            return nlohmann::json(uint64_t(element));
        case dom::element_type::DOUBLE:
            return nlohmann::json(double(element));
        case dom::element_type::STRING:
            return nlohmann::json(std::string(std::string_view(element)));
        case dom::element_type::BOOL:
            return nlohmann::json(bool(element));
        case dom::element_type::NULL_VALUE:
            break;
    }
    return nlohmann::json();
}

// Parsers keep their buffers between tables.
std::vector<std::unique_ptr<dom::parser>>& SpareParsers() {
    thread_local std::vector<std::unique_ptr<dom::parser>> spare;
    return spare;
}

}  // namespace

struct TableDocument::Parser {
    std::unique_ptr<dom::parser> parser;
};

namespace {

detail::Scalar::Kind KindOf(dom::element element) {
    switch (element.type()) {
        case dom::element_type::ARRAY: return detail::Scalar::Kind::Array;
        case dom::element_type::OBJECT: return detail::Scalar::Kind::Object;
        case dom::element_type::INT64:
            return int64_t(element) >= 0 ? detail::Scalar::Kind::Unsigned : detail::Scalar::Kind::Integer;
        case dom::element_type::UINT64: return detail::Scalar::Kind::Unsigned;
        case dom::element_type::DOUBLE: return detail::Scalar::Kind::Float;
        case dom::element_type::STRING: return detail::Scalar::Kind::String;
        case dom::element_type::BOOL: return detail::Scalar::Kind::Bool;
        case dom::element_type::NULL_VALUE: break;
    }
    return detail::Scalar::Kind::Null;
}

}  // namespace

TableValue TableValueAccess::Make(dom::element element) {
    TableValue value;
    std::memcpy(value.storage_, static_cast<const void*>(&element), sizeof element);
    value.kind_ = KindOf(element);
    return value;
}

detail::Scalar TableValue::AsScalar() const {
    const dom::element element = Access::Get(*this);
    detail::Scalar v;
    v.source = this;
    v.toJson = [](const void* source) { return static_cast<const TableValue*>(source)->ToJson(); };
    switch (element.type()) {
        case dom::element_type::ARRAY: v.kind = detail::Scalar::Kind::Array; break;
        case dom::element_type::OBJECT: v.kind = detail::Scalar::Kind::Object; break;
        case dom::element_type::INT64: {
            const std::int64_t n = int64_t(element);
            if (n >= 0) {
                v.kind = detail::Scalar::Kind::Unsigned;
                v.unsignedValue = static_cast<std::uint64_t>(n);
            } else {
                v.kind = detail::Scalar::Kind::Integer;
                v.integer = n;
            }
            break;
        }
        case dom::element_type::UINT64:
            v.kind = detail::Scalar::Kind::Unsigned;
            v.unsignedValue = uint64_t(element);
            break;
        case dom::element_type::DOUBLE:
            v.kind = detail::Scalar::Kind::Float;
            v.number = double(element);
            break;
        case dom::element_type::STRING:
            v.kind = detail::Scalar::Kind::String;
            v.text = std::string_view(element);
            break;
        case dom::element_type::BOOL:
            v.kind = detail::Scalar::Kind::Bool;
            v.boolean = bool(element);
            break;
        case dom::element_type::NULL_VALUE: break;
    }
    return v;
}

nlohmann::json TableValue::ToJson() const { return json_record::ToJson(Access::Get(*this)); }

std::size_t TableValue::ArraySize() const { return dom::array(Access::Get(*this)).size(); }

void TableValue::ForEachElement(Visitor<const TableValue&> visit) const {
    for (dom::element child : dom::array(Access::Get(*this))) visit(Access::Make(child));
}

void TableValue::ForEachField(Visitor<std::string_view, const TableValue&> visit) const {
    for (dom::key_value_pair field : dom::object(Access::Get(*this))) visit(field.key, Access::Make(field.value));
}

TableDocument::TableDocument() : parser_(std::make_unique<Parser>()) {
    auto& spare = SpareParsers();
    if (spare.empty()) {
        parser_->parser = std::make_unique<dom::parser>();
        // The readers' one depth bound: deeper text goes to the nlohmann reader, which names the error.
        if (parser_->parser->allocate(dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth) != simdjson::SUCCESS) {
            parser_->parser = std::make_unique<dom::parser>();
        }
    } else {
        parser_->parser = std::move(spare.back());
        spare.pop_back();
    }
}

TableDocument::~TableDocument() { SpareParsers().push_back(std::move(parser_->parser)); }

bool TableDocument::Parse(std::string_view text) {
    // simdjson reads a little past the end: it copies the text into its own padded buffer, kept with
    // the parser.
    dom::element element;
    if (parser_->parser->parse(text.data(), text.size(), true).get(element) != simdjson::SUCCESS) return false;
    root_ = Access::Make(element);
    return true;
}

bool TableDocument::Parse(PaddedText text) {
    dom::element element;
    if (parser_->parser->parse(text.text.data(), text.text.size(), false).get(element) != simdjson::SUCCESS) {
        return false;
    }
    root_ = Access::Make(element);
    return true;
}

TableValue TableDocument::root() const { return root_; }

}  // namespace json_record
