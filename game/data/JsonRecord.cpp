/*
 * Turns JSON text and JSON values into the numbers, texts and flags that records hold, and reports
 * a misfit as a DataError with a path and a reason. Text goes through ParseJson or
 * ParseOrderedJson, whose shared builder tracks the open containers to name the path and bound the
 * nesting. A value is wrapped as a Scalar, then a Read function converts it or calls Fail, which
 * leaves the path empty. Rethrow, called from a catch block, puts one outer step in front of that
 * path.
 */
#include "game/data/JsonRecordIO.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>
#include <vector>

namespace json_record {
namespace detail {

namespace {

// Bytes of a value's text that a message shows; a longer one is cut to at most 37 and ends in
// "...".
constexpr std::size_t kDescribed = 40;

// At most `size` bytes of the text, never ending inside a UTF-8 character.
std::string_view CutText(std::string_view text, std::size_t size) {
    // Past this line text[size] exists, so the loop can look at the first byte dropped. "aé" is
    // three bytes: cut at 2, that byte is the second half of é, so the cut steps back to 1 and
    // leaves "a".
    if (text.size() <= size) return text;
    while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80) --size;
    return text.substr(0, size);
}

std::string Quoted(std::string_view text) {
    // With the default handler dump throws on invalid UTF-8; replacing the bad bytes lets the
    // message about a broken text still be built.
    return nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Writes the start of the value's text until `out` holds more than kDescribed characters. Each level
// adds a bracket before it goes deeper, so the walk stops within kDescribed levels however deep the
// value is, and a long text is cut before it is copied.
void DescribeInto(const nlohmann::json& j, std::string& out) {
    if (out.size() > kDescribed) return;
    if (j.is_array() || j.is_object()) {
        out.push_back(j.is_array() ? '[' : '{');
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= kDescribed; ++it) {
            if (!first) out.push_back(',');
            first = false;
            if (j.is_object()) out += Quoted(CutText(it.key(), kDescribed)) + ":";
            DescribeInto(*it, out);
        }
        // A text already over the limit gets no closing bracket, as Describe cuts its end off
        // anyway.
        if (out.size() <= kDescribed) out.push_back(j.is_array() ? ']' : '}');
    } else if (j.is_string()) {
        const auto& text = j.get_ref<const std::string&>();
        out += Quoted(CutText(text, kDescribed + 1));
    } else {
        out += j.dump();
    }
}

}  // namespace

std::string Describe(const nlohmann::json& j) {
    std::string text;
    DescribeInto(j, text);
    if (text.size() > kDescribed) text = std::string(CutText(text, kDescribed - 3)) + "...";
    return std::string(j.type_name()) + " " + text;
}


void Fail(std::string reason) { throw DataError({}, std::move(reason)); }

// Needs an exception in flight, since the bare throw raises the current one again to sort it by
// type. A step ["7"] in front of the path .Id gives ["7"].Id; an exception of another type passes
// through unchanged.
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
    // from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be the number: "12" gives 12, while "12.5", "12 " and a value beyond
    // 64 bits give none.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

nlohmann::json Scalar::Json() const { return toJson ? toJson(source) : nlohmann::json(); }

Scalar ScalarOf(const nlohmann::json& j) {
    Scalar v;
    // The Scalar points at j instead of copying it, so j must outlive it. The JSON copy is made
    // when Json() is called, which the readers do for a message or for a number read as text.
    v.source = &j;
    v.toJson = [](const void* source) { return *static_cast<const nlohmann::json*>(source); };
    switch (j.type()) {
        case nlohmann::json::value_t::boolean:
            v.kind = Scalar::Kind::Bool;
            v.boolean = j.get<bool>();
            break;
        // The library's parser stores 5 as unsigned and -5 as a signed integer, so one field can
        // arrive as either kind.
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
        // Binary and discarded values end here as well and count as Null.
        default:
            v.kind = Scalar::Kind::Null;
            break;
    }
    return v;
}

std::string Describe(const Scalar& v) { return Describe(v.Json()); }

// Stricter than the number readers: 1 and "true" are refused.
bool ReadBool(const Scalar& v) {
    if (v.kind != Scalar::Kind::Bool) Fail("expected bool, got " + Describe(v));
    return v.boolean;
}

namespace {

// A number text; "nan", "inf" and "infinity" are texts, not numbers, and a number beyond double range
// is none either.
std::optional<double> ParseDouble(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

[[noreturn]] void OutOfRange(const Scalar& v, std::string_view type) {
    const nlohmann::json j = v.Json();
    // Describe gives "number 300"; dropping the type name and the space after it leaves "value 300
    // out of range for" and the type.
    Fail("value " + Describe(j).substr(std::string_view(j.type_name()).size() + 1) + " out of range for " +
         std::string(type));
}

}  // namespace

std::int64_t ReadInteger(const Scalar& v, std::int64_t min, std::int64_t max, std::string_view type) {
    std::int64_t value = 0;
    if (v.kind == Scalar::Kind::Unsigned) {
        // Tested before the cast, which would turn 2^63 and above into negative numbers.
        if (v.unsignedValue > static_cast<std::uint64_t>(max)) OutOfRange(v, type);
        value = static_cast<std::int64_t>(v.unsignedValue);
    } else if (v.kind == Scalar::Kind::Integer) {
        value = v.integer;
    } else if (v.kind == Scalar::Kind::Float) {
        double d = v.number;
        // 3.0 reads as 3 and 3.5 fails. NaN fails here too, as it differs from itself; infinity
        // equals its own trunc and is stopped by the range test.
        if (d != std::trunc(d)) Fail("expected " + std::string(type) + ", got " + Describe(v));
        // The first double above the range: a long's maximum rounds up to 2^63 as a double, which no
        // converted value may reach.
        const double above = static_cast<double>(max) + 1.0;
        // Has to precede the cast: converting a double that the 64-bit type cannot hold is
        // undefined.
        if (!(d >= static_cast<double>(min) && d < above)) OutOfRange(v, type);
        value = static_cast<std::int64_t>(d);
    } else if (v.kind == Scalar::Kind::String) {
        auto parsed = ParseInteger(v.text);
        if (!parsed) Fail("expected " + std::string(type) + ", got " + Describe(v));
        value = *parsed;
    } else {
        Fail("expected " + std::string(type) + ", got " + Describe(v));
    }
    // The first range test for signed and text values: with a max of 255, "300" parses and is
    // refused here.
    if (value < min || value > max) OutOfRange(v, type);
    return value;
}

std::uint64_t ReadUnsigned(const Scalar& v, std::uint64_t max, std::string_view type) {
    if (v.kind == Scalar::Kind::Unsigned) {
        if (v.unsignedValue > max) OutOfRange(v, type);
        return v.unsignedValue;
    }
    // A minimum of 0 refuses negatives, which makes the casts below exact. Texts and floats come
    // this way and so reach at most 2^63 - 1; larger values have to arrive as the Unsigned kind.
    auto signedValue = ReadInteger(v, 0, std::numeric_limits<std::int64_t>::max(), type);
    if (static_cast<std::uint64_t>(signedValue) > max) OutOfRange(v, type);
    return static_cast<std::uint64_t>(signedValue);
}

double ReadDouble(const Scalar& v, double max, std::string_view type) {
    std::optional<double> value;
    if (v.kind == Scalar::Kind::Unsigned) {
        value = static_cast<double>(v.unsignedValue);
    } else if (v.kind == Scalar::Kind::Integer) {
        value = static_cast<double>(v.integer);
    } else if (v.kind == Scalar::Kind::Float) {
        value = v.number;
    } else if (v.kind == Scalar::Kind::String) {
        value = ParseDouble(v.text);
    }
    // Bool, null, array and object set no value and fail here, together with texts that
    // ParseDouble refuses.
    if (!value || !std::isfinite(*value)) Fail("expected number, got " + Describe(v));
    if (std::fabs(*value) > max) OutOfRange(v, type);
    return *value;
}

float ReadFloat(const Scalar& v) {
    // Half a unit in the last place above the largest float: what lies below rounds down to it.
    constexpr double kLargest = static_cast<double>(std::numeric_limits<float>::max());
    // Floats near the top are 2^104 apart, so half a unit is 2^103. That midpoint itself would
    // round up to infinity, hence the next double below it.
    const double rounding = std::nextafter(kLargest + 0x1p103, 0.0);
    const double value = ReadDouble(v, rounding, "float");
    // 3.4028235e38, the short form of the largest float, lies slightly above it as a double; it
    // passes the test and the clamp brings it to the largest float before the cast.
    return static_cast<float>(std::clamp(value, -kLargest, kLargest));
}

std::string ReadString(const Scalar& v) {
    if (v.kind == Scalar::Kind::String) return std::string(v.text);
    // A number is accepted as its JSON text: 7 gives "7".
    if (v.IsNumber()) return v.Json().dump();
    Fail("expected text, got " + Describe(v));
}

// Widening 0.1f directly gives 0.10000000149011612. Writing the shortest text that identifies the
// float, "0.1", and reading that as a double gives 0.1, so the JSON stays short and reads back to
// the same float. Infinities and NaN are returned as they are.
double FloatForJson(float v) {
    if (!std::isfinite(v)) return static_cast<double>(v);
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    double shortest = static_cast<double>(v);
    if (ec == std::errc()) std::from_chars(buffer, end, shortest);
    return shortest;
}

}  // namespace detail

namespace {

// Decides how Where writes a key: Id becomes .Id, while 7 or a-b takes the bracket form of
// KeyStep.
bool IsIdentifier(std::string_view key) {
    if (key.empty() || std::isdigit(static_cast<unsigned char>(key[0]))) return false;
    return std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// Builds the value as the library's own parser does, but knows where in the text it is: a failure names
// the path to it, and nesting is bounded before it can reach code that walks a value recursively.
template <class Json>
class BoundedBuilder final : public nlohmann::json_sax<Json> {
public:
    using Int = typename Json::number_integer_t;
    using UInt = typename Json::number_unsigned_t;
    using Float = typename Json::number_float_t;
    using String = typename Json::string_t;
    using Binary = typename Json::binary_t;

    explicit BoundedBuilder(std::string_view context) : context_(context) {}
    Json Take() { return std::move(root_); }

    // Returning true tells the parser to go on; the builder reports failures by throwing, so no
    // callback returns false.
    bool null() override { return Put(Json(nullptr)); }
    bool boolean(bool value) override { return Put(Json(value)); }
    bool number_integer(Int value) override { return Put(Json(value)); }
    bool number_unsigned(UInt value) override { return Put(Json(value)); }
    bool number_float(Float value, const String&) override { return Put(Json(value)); }
    bool string(String& value) override { return Put(Json(std::move(value))); }
    bool binary(Binary& value) override { return Put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(String& key) override {
        frames_.back().key = std::move(key);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string& token, const nlohmann::json::exception& error) override {
        // 406: a number the text writes but a double cannot hold (1e400).
        if (error.id == 406) throw DataError(Where(), "number " + token.substr(0, 40) + " is out of range");
        throw DataError(Where(), std::string("malformed JSON: ") + error.what());
    }

private:
    struct Frame {
        // Points into root_. Only the innermost container gains elements, and the elements that
        // its growth may move have no frame of their own then, so the stored pointers stay valid.
        Json* value;
        String key;
    };

    Json* Place(Json&& value) {
        if (frames_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Frame& frame = frames_.back();
        if (frame.value->is_array()) {
            frame.value->push_back(std::move(value));
            return &frame.value->back();
        }
        // A repeated key finds the slot of the first one, and the later value replaces it.
        Json& slot = (*frame.value)[frame.key];
        slot = std::move(value);
        return &slot;
    }
    bool Put(Json&& value) {
        Place(std::move(value));
        // A member read: until the next key, a failure is the object's.
        if (!frames_.empty() && frames_.back().value->is_object()) frames_.back().key.clear();
        return true;
    }
    bool Open(Json&& container) {
        // Checked before the container is placed, so Where still names the position it would have
        // taken. kMaxDepth open containers are allowed; one more throws.
        if (frames_.size() >= kMaxDepth) throw DataError(Where(), "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        // Placed in its parent first, so that the frame points at the container's final position
        // and not at the argument.
        Json* placed = Place(std::move(container));
        frames_.push_back({placed, {}});
        return true;
    }
    bool Close() {
        frames_.pop_back();
        // The closed container was the value of the parent's current key; that member is done, so
        // a later failure must not name it.
        if (!frames_.empty() && frames_.back().value->is_object()) frames_.back().key.clear();
        return true;
    }
    // The path to the value being read: an open container's last element, the innermost one's next.
    std::string Where() const {
        // With context T and the text {"rows":[{"Id":1},{"Id": broken off there, the frames add
        // .rows, then [1], then .Id, giving T.rows[1].Id.
        std::string path(context_);
        for (std::size_t i = 0; i < frames_.size(); ++i) {
            const Frame& frame = frames_[i];
            const bool innermost = i + 1 == frames_.size();
            if (frame.value->is_array()) {
                const std::size_t size = frame.value->size();
                // An outer array already holds the element that is open inside it, so size - 1 is
                // its index and cannot wrap. The innermost array is waiting for its next element,
                // whose index is size.
                path += "[" + std::to_string(innermost ? size : size - 1) + "]";
            } else if (IsIdentifier(frame.key)) {
                path += "." + frame.key;
            } else if (!frame.key.empty()) {
                path += detail::KeyStep(frame.key.substr(0, 40));
            }
        }
        return path;
    }

    // A view: the caller's context text must outlive the builder.
    std::string_view context_;
    Json root_;
    std::vector<Frame> frames_;
};

template <class Json>
Json ParseBounded(std::string_view text, std::string_view context) {
    BoundedBuilder<Json> builder(context);
    try {
        // The flags make text after the value an error and refuse comments. The result needs no
        // test, because parse_error throws.
        Json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
    } catch (const DataError&) {
        // Already carries the path from Where, so it must not fall into a wrapper that knows just
        // the context.
        throw;
    } catch (const nlohmann::json::exception& error) {
        throw DataError(std::string(context), std::string("malformed JSON: ") + error.what());
    }
    return builder.Take();
}

}  // namespace

nlohmann::json ParseJson(std::string_view text, std::string_view context) {
    return ParseBounded<nlohmann::json>(text, context);
}

// Members keep the order of the text, while those of ParseJson come sorted by key.
nlohmann::ordered_json ParseOrderedJson(std::string_view text, std::string_view context) {
    return ParseBounded<nlohmann::ordered_json>(text, context);
}

}  // namespace json_record
