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

bool ReadBool(const nlohmann::json& j) {
    if (!j.is_boolean()) Fail("expected bool, got " + Describe(j));
    return j.get<bool>();
}

namespace {

std::optional<double> ParseDouble(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

[[noreturn]] void OutOfRange(const nlohmann::json& j, std::string_view type) {
    Fail("value " + j.dump() + " out of range for " + std::string(type));
}

}  // namespace

std::int64_t ReadInteger(const nlohmann::json& j, std::int64_t min, std::int64_t max, std::string_view type) {
    std::int64_t value = 0;
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(max)) OutOfRange(j, type);
        value = static_cast<std::int64_t>(u);
    } else if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
    } else if (j.is_number_float()) {
        double d = j.get<double>();
        if (d != std::trunc(d)) Fail("expected " + std::string(type) + ", got " + Describe(j));
        if (d < static_cast<double>(min) || d > static_cast<double>(max)) OutOfRange(j, type);
        value = static_cast<std::int64_t>(d);
    } else if (j.is_string()) {
        auto parsed = ParseInteger(j.get_ref<const std::string&>());
        if (!parsed) Fail("expected " + std::string(type) + ", got " + Describe(j));
        value = *parsed;
    } else {
        Fail("expected " + std::string(type) + ", got " + Describe(j));
    }
    if (value < min || value > max) OutOfRange(j, type);
    return value;
}

std::uint64_t ReadUnsigned(const nlohmann::json& j, std::uint64_t max, std::string_view type) {
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > max) OutOfRange(j, type);
        return u;
    }
    auto signedValue = ReadInteger(j, 0, std::numeric_limits<std::int64_t>::max(), type);
    if (static_cast<std::uint64_t>(signedValue) > max) OutOfRange(j, type);
    return static_cast<std::uint64_t>(signedValue);
}

double ReadDouble(const nlohmann::json& j) {
    if (j.is_number()) return j.get<double>();
    if (j.is_string()) {
        if (auto parsed = ParseDouble(j.get_ref<const std::string&>())) return *parsed;
    }
    Fail("expected number, got " + Describe(j));
}

double FloatForJson(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = static_cast<double>(v);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

std::string ReadString(const nlohmann::json& j) {
    if (j.is_string()) return j.get<std::string>();
    if (j.is_number()) return j.dump();
    Fail("expected text, got " + Describe(j));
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
