#include "game/data/TableDocument.h"

#include <vector>

#include <nlohmann/json.hpp>
#include <simdjson.h>

namespace json_record {

namespace dom = simdjson::dom;

static_assert(kTextPadding >= simdjson::SIMDJSON_PADDING);

namespace {

// A value as nlohmann holds it; an object's fields in the text's order, a repeated key's last value in
// its first place, as nlohmann's own parser leaves them.
template <class Json>
Json ToJson(const TableTape& tape, std::size_t at) {
    const TableValue value(tape, at);
    using Kind = detail::Scalar::Kind;
    switch (value.kind()) {
        case Kind::Array: {
            auto result = Json::array();
            const std::size_t end = static_cast<std::uint32_t>(tape.words[at]) - 1;
            for (std::size_t child = at + 1; child < end; child = tape.After(child)) {
                result.push_back(ToJson<Json>(tape, child));
            }
            return result;
        }
        case Kind::Object: {
            auto result = Json::object();
            const std::size_t end = static_cast<std::uint32_t>(tape.words[at]) - 1;
            for (std::size_t key = at + 1; key < end; key = tape.After(key + 1)) {
                result[std::string(tape.String(key))] = ToJson<Json>(tape, key + 1);
            }
            return result;
        }
        case Kind::Unsigned: return Json(value.UnsignedValue());
        case Kind::Integer: return Json(value.IntegerValue());
        case Kind::Float: return Json(value.FloatValue());
        case Kind::String: return Json(std::string(value.Text()));
        case Kind::Bool: return Json(value.BoolValue());
        case Kind::Null: break;
    }
    return Json();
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

nlohmann::json TableValue::ToJson() const { return json_record::ToJson<nlohmann::json>(*tape_, at_); }

nlohmann::ordered_json TableValue::ToOrderedJson() const {
    return json_record::ToJson<nlohmann::ordered_json>(*tape_, at_);
}

nlohmann::json TableValue::JsonOf(const void* value) { return static_cast<const TableValue*>(value)->ToJson(); }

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
    tape_ = {parser_->parser.doc.tape.get(), parser_->parser.doc.string_buf.get()};
    root_ = TableValue(tape_, kRootAt);
    return true;
}

bool TableDocument::Parse(PaddedText text) {
    dom::element element;
    if (parser_->parser.parse(text.text.data(), text.text.size(), false).get(element) != simdjson::SUCCESS) {
        return false;
    }
    tape_ = {parser_->parser.doc.tape.get(), parser_->parser.doc.string_buf.get()};
    root_ = TableValue(tape_, kRootAt);
    return true;
}

TableValue TableDocument::root() const { return root_; }

}  // namespace json_record
