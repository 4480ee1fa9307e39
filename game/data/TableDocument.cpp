#include "game/data/TableDocument.h"

#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace json_record {

namespace dom = simdjson::dom;

static_assert(kTextPadding >= simdjson::SIMDJSON_PADDING);
static_assert(sizeof(dom::element) == 16 && alignof(dom::element) <= 8);
static_assert(std::is_trivially_copyable_v<dom::element> && std::is_trivially_destructible_v<dom::element>);

struct TableValueAccess {
    static dom::element Get(const TableValue& value) {
        return std::bit_cast<dom::element>(std::array<std::uint64_t, 2>{value.element0_, value.element1_});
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

}  // namespace

struct TableDocument::Parser {
    dom::parser parser;
};

namespace {

// Parsers keep their buffers between tables.
std::vector<std::unique_ptr<TableDocument::Parser>>& SpareParsers() {
    thread_local std::vector<std::unique_ptr<TableDocument::Parser>> spare;
    return spare;
}

}  // namespace

TableValue TableValueAccess::Make(dom::element element) {
    TableValue value;
    const auto words = std::bit_cast<std::array<std::uint64_t, 2>>(element);
    value.element0_ = words[0];
    value.element1_ = words[1];
    using Kind = detail::Scalar::Kind;
    switch (element.type()) {
        case dom::element_type::ARRAY: value.kind_ = Kind::Array; break;
        case dom::element_type::OBJECT: value.kind_ = Kind::Object; break;
        case dom::element_type::INT64: {
            // nlohmann holds every integer >= 0 as unsigned; the rules follow it.
            const std::int64_t n = int64_t(element);
            value.kind_ = n >= 0 ? Kind::Unsigned : Kind::Integer;
            value.bits_ = static_cast<std::uint64_t>(n);
            break;
        }
        case dom::element_type::UINT64:
            value.kind_ = Kind::Unsigned;
            value.bits_ = uint64_t(element);
            break;
        case dom::element_type::DOUBLE: {
            value.kind_ = Kind::Float;
            const double number = double(element);
            std::memcpy(&value.bits_, &number, sizeof number);
            break;
        }
        case dom::element_type::STRING: {
            value.kind_ = Kind::String;
            const std::string_view text(element);
            value.text_ = text.data();
            value.bits_ = text.size();
            break;
        }
        case dom::element_type::BOOL:
            value.kind_ = Kind::Bool;
            value.bits_ = bool(element) ? 1 : 0;
            break;
        case dom::element_type::NULL_VALUE: break;
    }
    return value;
}

nlohmann::json TableValue::ToJson() const { return json_record::ToJson(Access::Get(*this)); }

nlohmann::json TableValue::JsonOf(const void* value) { return static_cast<const TableValue*>(value)->ToJson(); }

std::size_t TableValue::ArraySize() const { return dom::array(Access::Get(*this)).size(); }

void TableValue::ForEachElement(Visitor<const TableValue&> visit) const {
    for (dom::element child : dom::array(Access::Get(*this))) visit(Access::Make(child));
}

void TableValue::ForEachField(Visitor<std::string_view, const TableValue&> visit) const {
    for (dom::key_value_pair field : dom::object(Access::Get(*this))) visit(field.key, Access::Make(field.value));
}

TableDocument::TableDocument() {
    auto& spare = SpareParsers();
    if (spare.empty()) {
        parser_ = std::make_unique<Parser>();
        // The readers' one depth bound: deeper text goes to the nlohmann reader, which names the error.
        if (parser_->parser.allocate(dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth) != simdjson::SUCCESS) {
            parser_ = std::make_unique<Parser>();
        }
    } else {
        parser_ = std::move(spare.back());
        spare.pop_back();
    }
}

TableDocument::~TableDocument() { SpareParsers().push_back(std::move(parser_)); }

bool TableDocument::Parse(std::string_view text) {
    // simdjson reads a little past the end: it copies the text into its own padded buffer, kept with
    // the parser.
    dom::element element;
    if (parser_->parser.parse(text.data(), text.size(), true).get(element) != simdjson::SUCCESS) return false;
    root_ = Access::Make(element);
    return true;
}

bool TableDocument::Parse(PaddedText text) {
    dom::element element;
    if (parser_->parser.parse(text.text.data(), text.text.size(), false).get(element) != simdjson::SUCCESS) {
        return false;
    }
    root_ = Access::Make(element);
    return true;
}

TableValue TableDocument::root() const { return root_; }

}  // namespace json_record
