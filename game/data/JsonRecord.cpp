#include "game/data/JsonRecordIO.h"

#include <cmath>
#include <system_error>

namespace json_record {
namespace detail {

std::string Describe(const nlohmann::json& j) {
    std::string text = j.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return std::string(j.type_name()) + " " + text;
}

void Fail(std::string reason) { throw DataError({}, std::move(reason)); }

void Rethrow(std::string_view step) {
    try {
        throw;
    } catch (const DataError& e) {
        throw DataError(std::string(step) + e.Path(), e.Reason());
    } catch (const nlohmann::json::exception& e) {
        throw DataError(std::string(step), e.what());
    }
}

std::string KeyStep(std::string_view key) { return "[\"" + std::string(key) + "\"]"; }

std::optional<std::int64_t> ParseInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

nlohmann::json Scalar::Json() const { return toJson ? toJson(source) : nlohmann::json(); }

Scalar ScalarOf(const nlohmann::json& j) {
    Scalar v;
    v.source = &j;
    v.toJson = [](const void* source) { return *static_cast<const nlohmann::json*>(source); };
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            v.kind = Scalar::Kind::Bool;
            v.boolean = j.get<bool>();
            break;
        case nlohmann::json::value_t::number_unsigned:
            v.kind = Scalar::Kind::Unsigned;
            v.unsignedValue = j.get<std::uint64_t>();
            break;
        case nlohmann::json::value_t::number_integer:
            v.kind = Scalar::Kind::Integer;
            v.integer = j.get<std::int64_t>();
            break;
        case nlohmann::json::value_t::number_float:
            v.kind = Scalar::Kind::Float;
            v.number = j.get<double>();
            break;
        case nlohmann::json::value_t::string:
            v.kind = Scalar::Kind::String;
            v.text = j.get_ref<const std::string&>();
            break;
        case nlohmann::json::value_t::array:
            v.kind = Scalar::Kind::Array;
            break;
        case nlohmann::json::value_t::object:
            v.kind = Scalar::Kind::Object;
            break;
        default:
            v.kind = Scalar::Kind::Null;
            break;
    }
    return v;
}

std::string Describe(const Scalar& v) { return Describe(v.Json()); }

bool ReadBool(const Scalar& v) {
    if (v.kind != Scalar::Kind::Bool) Fail("expected bool, got " + Describe(v));
    return v.boolean;
}

namespace {

std::optional<double> ParseDouble(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

[[noreturn]] void OutOfRange(const Scalar& v, std::string_view type) {
    Fail("value " + v.Json().dump() + " out of range for " + std::string(type));
}

}  // namespace

std::int64_t ReadInteger(const Scalar& v, std::int64_t min, std::int64_t max, std::string_view type) {
    std::int64_t value = 0;
    if (v.kind == Scalar::Kind::Unsigned) {
        if (v.unsignedValue > static_cast<std::uint64_t>(max)) OutOfRange(v, type);
        value = static_cast<std::int64_t>(v.unsignedValue);
    } else if (v.kind == Scalar::Kind::Integer) {
        value = v.integer;
    } else if (v.kind == Scalar::Kind::Float) {
        double d = v.number;
        if (d != std::trunc(d)) Fail("expected " + std::string(type) + ", got " + Describe(v));
        if (d < static_cast<double>(min) || d > static_cast<double>(max)) OutOfRange(v, type);
        value = static_cast<std::int64_t>(d);
    } else if (v.kind == Scalar::Kind::String) {
        auto parsed = ParseInteger(v.text);
        if (!parsed) Fail("expected " + std::string(type) + ", got " + Describe(v));
        value = *parsed;
    } else {
        Fail("expected " + std::string(type) + ", got " + Describe(v));
    }
    if (value < min || value > max) OutOfRange(v, type);
    return value;
}

std::uint64_t ReadUnsigned(const Scalar& v, std::uint64_t max, std::string_view type) {
    if (v.kind == Scalar::Kind::Unsigned) {
        if (v.unsignedValue > max) OutOfRange(v, type);
        return v.unsignedValue;
    }
    auto signedValue = ReadInteger(v, 0, std::numeric_limits<std::int64_t>::max(), type);
    if (static_cast<std::uint64_t>(signedValue) > max) OutOfRange(v, type);
    return static_cast<std::uint64_t>(signedValue);
}

double ReadDouble(const Scalar& v) {
    if (v.kind == Scalar::Kind::Unsigned) return static_cast<double>(v.unsignedValue);
    if (v.kind == Scalar::Kind::Integer) return static_cast<double>(v.integer);
    if (v.kind == Scalar::Kind::Float) return v.number;
    if (v.kind == Scalar::Kind::String) {
        if (auto parsed = ParseDouble(v.text)) return *parsed;
    }
    Fail("expected number, got " + Describe(v));
}

std::string ReadString(const Scalar& v) {
    if (v.kind == Scalar::Kind::String) return std::string(v.text);
    if (v.IsNumber()) return v.Json().dump();
    Fail("expected text, got " + Describe(v));
}

double FloatForJson(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = static_cast<double>(v);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

}  // namespace detail

nlohmann::json ParseJson(std::string_view text, std::string_view context) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(std::string(context), std::string("malformed JSON: ") + e.what());
    }
}

}  // namespace json_record
