/*
 * Keeps the player's preferences in two places: the platform's PlayerPrefs and an ordered JSON
 * object, the mirror. Normally a getter reads PlayerPrefs and notes the result in the mirror, and
 * a setter writes both, so the mirror gathers the keys in use. With IsRestoreFromStore set the
 * direction turns: getters answer from the mirror, and setters copy the mirror's entry into
 * PlayerPrefs instead of the value passed. The mirror travels as gzip-packed JSON through
 * GetUserDatas and SetUserDatas, so a restored one must be loaded before restore mode is used.
 */
#include "game/player/UserPrefsX.h"

#include <zlib.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"

using engine::PlayerPrefs;
using Json = nlohmann::ordered_json;

SC_STATIC(UserPrefsX, IsRestoreFromStore, false);
// While true, HasKey answers false and the setters return before touching the mirror or
// PlayerPrefs. The single-value getters and the delete methods do not look at it.
SC_STATIC(UserPrefsX, IsDeleteUserData, false);
// Save raises this and Flush does not, which is the whole difference between the two.
SC_STATIC(UserPrefsX, IsSaveData, false);
// Not SC_STATIC: a braced JSON value would be an array holding the object.
Json UserPrefsX::currentUserStore = Json::object();
// Only the initializer matters: it hands the registry a function that puts the mirror back to an
// empty object. Nothing reads the bool itself.
[[maybe_unused]] static const bool kMirrorRegistered =
    StaticsRegistry::Register("UserPrefsX", [] { UserPrefsX::currentUserStore = Json::object(); });

namespace {

// The mirror's entry, or none.
const Json* Mirrored(std::string_view key) {
    // The pointer returned aims into the mirror. An ordered_json object keeps its entries in a
    // vector, so adding or erasing a key can move them; use the pointer before the next change.
    const Json& store = UserPrefsX::UserStore();
    auto it = store.find(key);
    return it == store.end() ? nullptr : &*it;
}

// The cast is well defined because currentUserStore itself is not const; UserStore only hands it
// out as const.
Json& Mirror() { return const_cast<Json&>(UserPrefsX::UserStore()); }

// Replaces the mirror's entry in place, so a key read again and again costs no allocation.
template <class V>
void Remember(std::string_view key, V&& value) {
    Json& store = Mirror();
    // A replaced value keeps its position and a new key goes to the end, so the text made from the
    // mirror lists keys in the order they were first noted.
    if (auto it = store.find(key); it != store.end()) {
        *it = std::forward<V>(value);
    } else {
        store.emplace(std::string(key), std::forward<V>(value));
    }
}

// to_chars ignores the locale and writes the shortest text that reads back to the same value, so
// the float 0.1 becomes "0.1" and 2 becomes "2".
template <class N>
void AppendNumber(std::string& out, N value) {
    // The longest shortest-form double takes 24 characters and a 64-bit integer at most 20, so the
    // conversion cannot run out of room and ec needs no test.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
}

// The number must fill the whole text apart from outer spaces: " 5 " and "+5" give 5, while "5x"
// and "" fail. On failure `value` may still have changed, as "5x" leaves 5 in it.
template <class N>
bool ParseNumber(std::string_view text, N& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars succeeds as soon as a leading part is a number; comparing the end pointer is what
    // refuses trailing characters.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A mirror value as the store's types; false (nothing set) when it has no such form.
bool AsText(const Json& value, std::string& text) {
    // Scalars have a text form, arrays and objects have none. A null entry gives an empty text and
    // still counts as converted.
    switch (value.type()) {
        case Json::value_t::null: text.clear(); return true;
        case Json::value_t::string: text = value.get_ref<const std::string&>(); return true;
        // Capitalized like the elements SetBoolArray writes; ParseBool reads them back in any
        // case.
        case Json::value_t::boolean: text = value.get<bool>() ? "True" : "False"; return true;
        case Json::value_t::number_integer: text = std::to_string(value.get<std::int64_t>()); return true;
        case Json::value_t::number_unsigned: text = std::to_string(value.get<std::uint64_t>()); return true;
        case Json::value_t::number_float:
            text.clear();
            AppendNumber(text, value.get<double>());
            return true;
        default: return false;
    }
}

// Takes null as 0, booleans as 0 or 1, and numbers or numeric texts that fit 32 bits. On false
// `out` may hold a partly read number ("12abc" leaves 12), so the caller must put its default
// back.
bool AsInt(const Json& value, std::int32_t& out) {
    double number = 0;
    switch (value.type()) {
        case Json::value_t::null: out = 0; return true;
        case Json::value_t::boolean: out = value.get<bool>() ? 1 : 0; return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // The unsigned value is tested before the signed read below: 18446744073709551615
            // would come out there as -1 and pass the range test.
            if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()) {
                return false;
            }
            const std::int64_t n = value.get<std::int64_t>();
            if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max()) return false;
            out = static_cast<std::int32_t>(n);
            return true;
        }
        case Json::value_t::number_float: number = value.get<double>(); break;
        case Json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            // Integer texts end here. "2.5" and "1e3" do not read whole as integers, so they go
            // through double and the rounding below, giving 2 and 1000.
            if (ParseNumber(text, out)) return true;
            if (!ParseNumber(text, number)) return false;
            break;
        }
        default: return false;
    }
    // Halves go to the even neighbour, as the platform's conversion does.
    const double rounded = std::nearbyint(number);
    // Written as a negated in-range test so that NaN, for which both comparisons are false, is
    // refused too. Casting a value outside the range would be undefined.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    out = static_cast<std::int32_t>(rounded);
    return true;
}

// Integers that a float cannot hold exactly are rounded: 16777217 reads as 16777216. As with
// AsInt, a text that fails may leave a partial number in `out`.
bool AsFloat(const Json& value, float& out) {
    switch (value.type()) {
        case Json::value_t::null: out = 0; return true;
        case Json::value_t::boolean: out = value.get<bool>() ? 1.0f : 0.0f; return true;
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float: out = value.get<float>(); return true;
        case Json::value_t::string: return ParseNumber(value.get_ref<const std::string&>(), out);
        default: return false;
    }
}

void LogConversionError(std::string_view key, std::string_view type, const Json& value) {
    engine::Debug::LogError("UserPrefsX: the restored value of " + std::string(key) + " is no " + std::string(type) +
                            ": " + UserPrefsX::ToJson(value));
}

// Gives at least one part: "" yields a single empty part, "a||b" yields a, an empty part and b.
// The parts are views into `text`, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for negative values, which a plain char above 127 can be; hence the
        // casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The stored array, each element read by `parse`; an element that does not read makes the entry
// unreadable: logged, and read as absent.
template <class T, class Parse>
std::optional<std::vector<T>> ReadArray(std::string_view key, char separator, Parse parse) {
    // Tested before GetString, which would otherwise note an empty text in the mirror for a key
    // that does not exist.
    if (!UserPrefsX::HasKey(key)) return std::nullopt;
    // This needs to be a named local, because the parts below point into it.
    const std::string text = UserPrefsX::GetString(key);
    std::vector<T> values;
    // A stored empty text still makes one empty part, which the number and bool parsers refuse, so
    // such an entry counts as unreadable, not as an empty array.
    for (std::string_view part : Split(text, separator)) {
        T value{};
        if (!parse(part, value)) {
            engine::Debug::LogError("UserPrefsX: the array " + std::string(key) + " holds an unreadable element \"" +
                                    std::string(part) + "\"");
            return std::nullopt;
        }
        values.push_back(value);
    }
    return values;
}

template <class T, class Write>
bool WriteArray(std::string_view key, char separator, const std::vector<T>& values, Write write) {
    // An empty list is refused and the old entry stays. Joined, it would be an empty text, which
    // does not read back as an empty list.
    if (values.empty() || UserPrefsX::IsDeleteUserData) return false;
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i) text += separator;
        write(text, values[i]);
    }
    // {1, 2, 3} arrives here as "1|2|3". In restore mode SetString puts the mirror's entry in
    // PlayerPrefs instead, and the result is still true.
    UserPrefsX::SetString(key, text);
    return true;
}

// Only the two words count, in any case; "1", "0" or a word with spaces around it is refused, and
// `value` then keeps what it had.
bool ParseBool(std::string_view text, bool& value) {
    if (EqualsIgnoreCase(text, "true")) {
        value = true;
    } else if (EqualsIgnoreCase(text, "false")) {
        value = false;
    } else {
        return false;
    }
    return true;
}

// Writes compact JSON by recursion, one call per nested value, and keeps the key order of objects.
void WriteJsonValue(std::string& out, const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
        case Json::value_t::discarded: out += "null"; break;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer: AppendNumber(out, value.get<std::int64_t>()); break;
        case Json::value_t::number_unsigned: AppendNumber(out, value.get<std::uint64_t>()); break;
        case Json::value_t::number_float: payload_json::detail::WriteFloat(out, value.get<double>()); break;
        case Json::value_t::string: payload_json::detail::WriteString(out, value.get_ref<const std::string&>()); break;
        // JSON has no binary type; null keeps the text parseable.
        case Json::value_t::binary: out += "null"; break;
        case Json::value_t::array: {
            out += '[';
            bool first = true;
            for (const Json& element : value) {
                if (!first) out += ',';
                first = false;
                WriteJsonValue(out, element);
            }
            out += ']';
            break;
        }
        case Json::value_t::object: {
            out += '{';
            bool first = true;
            for (auto it = value.begin(); it != value.end(); ++it) {
                if (!first) out += ',';
                first = false;
                payload_json::detail::WriteString(out, it.key());
                out += ':';
                WriteJsonValue(out, it.value());
            }
            out += '}';
            break;
        }
    }
}

// Numbers without a "." are 32-bit integers where they fit; the parser's own types otherwise.
void NarrowIntegers(Json& value) {
    // The parser types 5 as unsigned and -5 as signed. Here both end as signed 64-bit, the type a
    // noted int also has; a value above 9223372036854775807 does not fit and stays unsigned.
    if (value.is_structured()) {
        for (Json& element : value) NarrowIntegers(element);
    } else if (value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::int64_t>::max()) {
        value = value.get<std::int64_t>();
    }
}

}  // namespace

const Json& UserPrefsX::UserStore() { return currentUserStore; }

bool UserPrefsX::HasKey(std::string_view key, bool ignoreStore) {
    if (IsDeleteUserData) return false;
    if (IsRestoreFromStore && !ignoreStore) return Mirrored(key) != nullptr;
    // PlayerPrefs decides here, not the mirror, because a getter notes its default in the mirror
    // even for a key that was never stored.
    return PlayerPrefs::HasKey(key);
}

// The text of the key; false for an absent key (the text then empty).
bool UserPrefsX::ReadText(std::string_view key, bool ignoreStore, std::string& text) {
    text.clear();
    if (IsRestoreFromStore && !ignoreStore) {
        const Json* value = Mirrored(key);
        if (!value) return false;
        // A mirrored array or object is logged but still counts as present, so GetString with a
        // default then returns an empty text, not the default.
        if (!AsText(*value, text)) LogConversionError(key, "text", *value);
        return true;
    }
    const bool present = PlayerPrefs::HasKey(key);
    if (present) text = PlayerPrefs::GetString(key);
    return present;
}

std::string UserPrefsX::GetString(std::string_view key, bool ignoreStore) {
    std::string text;
    ReadText(key, ignoreStore, text);
    // In restore mode the mirror is the source and is left unchanged. Otherwise the result is
    // noted even for an absent key, which then stands in the mirror as an empty text.
    if (!IsRestoreFromStore && !ignoreStore) Remember(key, text);
    return text;
}

std::string UserPrefsX::GetString(std::string_view key, std::string_view defaultValue, bool ignoreStore) {
    std::string text;
    // The default reaches the mirror through the next line but not PlayerPrefs, so HasKey goes on
    // answering false for an absent key.
    if (!ReadText(key, ignoreStore, text)) text = defaultValue;
    if (!IsRestoreFromStore && !ignoreStore) Remember(key, text);
    return text;
}

std::int32_t UserPrefsX::GetInt(std::string_view key, std::int32_t defaultValue, bool ignoreStore) {
    if (IsRestoreFromStore && !ignoreStore) {
        const Json* value = Mirrored(key);
        std::int32_t result = defaultValue;
        if (value && !AsInt(*value, result)) {
            LogConversionError(key, "integer", *value);
            // AsInt may have left part of a number in `result` before it failed, so the default is
            // put back.
            result = defaultValue;
        }
        return result;
    }
    const std::int32_t result = PlayerPrefs::GetInt(key, defaultValue);
    Remember(key, result);
    return result;
}

float UserPrefsX::GetFloat(std::string_view key, float defaultValue) {
    if (IsRestoreFromStore) {
        const Json* value = Mirrored(key);
        float result = defaultValue;
        if (value && !AsFloat(*value, result)) {
            LogConversionError(key, "number", *value);
            result = defaultValue;
        }
        return result;
    }
    const float result = PlayerPrefs::GetFloat(key, defaultValue);
    // SetFloat and ReadRawUserData use the same conversion, so a float takes one form wherever it
    // enters the JSON.
    Remember(key, json_record::detail::FloatForJson(result));
    return result;
}

std::vector<std::int32_t> UserPrefsX::GetIntArray(std::string_view key) {
    return ReadArray<std::int32_t>(key, '|', ParseNumber<std::int32_t>).value_or(std::vector<std::int32_t>{});
}
std::vector<std::int32_t> UserPrefsX::GetIntArray(std::string_view key, std::int32_t defaultValue, int defaultSize) {
    auto values = ReadArray<std::int32_t>(key, '|', ParseNumber<std::int32_t>);
    // The default list replaces an absent entry and an unreadable one alike. max keeps a negative
    // size from turning into a huge unsigned count.
    return values ? *values : std::vector<std::int32_t>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}
std::vector<float> UserPrefsX::GetFloatArray(std::string_view key) {
    return ReadArray<float>(key, '|', ParseNumber<float>).value_or(std::vector<float>{});
}
std::vector<float> UserPrefsX::GetFloatArray(std::string_view key, float defaultValue, int defaultSize) {
    auto values = ReadArray<float>(key, '|', ParseNumber<float>);
    return values ? *values : std::vector<float>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
}
std::vector<bool> UserPrefsX::GetBoolArray(std::string_view key) {
    // "True|false" gives true and false; a single element such as "1" makes the whole array
    // unreadable, and the result is then empty.
    auto values = ReadArray<char>(key, '|', [](std::string_view text, char& value) {
        bool b = false;
        if (!ParseBool(text, b)) return false;
        value = b;
        return true;
    });
    return values ? std::vector<bool>(values->begin(), values->end()) : std::vector<bool>{};
}
std::vector<bool> UserPrefsX::GetBoolArray(std::string_view key, bool defaultValue, int defaultSize) {
    // The default list is for an absent key only; a stored array that does not read comes back
    // empty.
    if (!HasKey(key)) return std::vector<bool>(static_cast<std::size_t>(std::max(defaultSize, 0)), defaultValue);
    return GetBoolArray(key);
}
std::vector<std::string> UserPrefsX::GetStringArray(std::string_view key, char separator) {
    // Without this test an absent key would read as an empty text and come back as a list of one
    // empty string.
    if (!HasKey(key)) return {};
    const std::string text = GetString(key);
    std::vector<std::string> values;
    for (std::string_view part : Split(text, separator)) values.emplace_back(part);
    return values;
}
std::vector<std::string> UserPrefsX::GetStringArray(std::string_view key, char separator, std::string_view defaultValue,
                                                    int defaultSize) {
    if (!HasKey(key)) return std::vector<std::string>(static_cast<std::size_t>(std::max(defaultSize, 0)), std::string(defaultValue));
    return GetStringArray(key, separator);
}

engine::Vector3 UserPrefsX::GetVector3(std::string_view key) {
    const std::vector<float> values = GetFloatArray(key);
    // An absent or unreadable array arrives here empty and gives the default vector; elements
    // after the third are ignored.
    if (values.size() < 3) return {};
    return {values[0], values[1], values[2]};
}

void UserPrefsX::SetString(std::string_view key, std::string_view value, bool ignoreStore) {
    if (IsDeleteUserData) return;
    // While restoring, `value` is not used: the mirror's entry is what reaches PlayerPrefs. A key
    // the mirror lacks is deleted, so a local leftover does not mix with the restored data.
    if (IsRestoreFromStore && !ignoreStore) {
        const Json* mirrored = Mirrored(key);
        std::string text;
        if (!mirrored) {
            PlayerPrefs::DeleteKey(key);
        } else if (AsText(*mirrored, text)) {
            PlayerPrefs::SetString(key, text);
        } else {
            // An array or object has no text form; PlayerPrefs then keeps what it had for this
            // key.
            LogConversionError(key, "text", *mirrored);
        }
        return;
    }
    // With ignoreStore the value goes to PlayerPrefs alone, in either mode, and this call leaves
    // the mirror as it was.
    if (!ignoreStore) Remember(key, std::string(value));
    PlayerPrefs::SetString(key, value);
}

void UserPrefsX::SetInt(std::string_view key, std::int32_t value, bool ignoreStore) {
    if (IsDeleteUserData) return;
    // The restore rule of SetString with a conversion to 32 bits: a mirrored text "7" is stored as
    // the integer 7.
    if (IsRestoreFromStore && !ignoreStore) {
        const Json* mirrored = Mirrored(key);
        std::int32_t number = 0;
        if (!mirrored) {
            PlayerPrefs::DeleteKey(key);
        } else if (AsInt(*mirrored, number)) {
            PlayerPrefs::SetInt(key, number);
        } else {
            LogConversionError(key, "integer", *mirrored);
        }
        return;
    }
    if (!ignoreStore) Remember(key, value);
    PlayerPrefs::SetInt(key, value);
}

void UserPrefsX::SetFloat(std::string_view key, float value) {
    // A wipe stops this setter too: a float written after it would outlive the deleted account.
    if (IsDeleteUserData) return;
    // There is no ignoreStore here, so in restore mode a float comes from the mirror without
    // exception.
    if (IsRestoreFromStore) {
        const Json* mirrored = Mirrored(key);
        float number = 0;
        if (!mirrored) {
            PlayerPrefs::DeleteKey(key);
        } else if (AsFloat(*mirrored, number)) {
            PlayerPrefs::SetFloat(key, number);
        } else {
            LogConversionError(key, "number", *mirrored);
        }
        return;
    }
    Remember(key, json_record::detail::FloatForJson(value));
    PlayerPrefs::SetFloat(key, value);
}

bool UserPrefsX::SetIntArray(std::string_view key, const std::vector<std::int32_t>& values) {
    return WriteArray(key, '|', values, [](std::string& out, std::int32_t v) { AppendNumber(out, v); });
}
bool UserPrefsX::SetFloatArray(std::string_view key, const std::vector<float>& values) {
    return WriteArray(key, '|', values, [](std::string& out, float v) { AppendNumber(out, v); });
}
bool UserPrefsX::SetBoolArray(std::string_view key, const std::vector<bool>& values) {
    return WriteArray(key, '|', values, [](std::string& out, bool v) { out += v ? "True" : "False"; });
}
bool UserPrefsX::SetStringArray(std::string_view key, char separator, const std::vector<std::string>& values) {
    // Elements are written unescaped, so none may contain the separator: with '|', the element
    // "a|b" would read back as two. Reading needs the same separator.
    return WriteArray(key, separator, values, [](std::string& out, const std::string& v) { out += v; });
}
// Stored as a float array of three, the form GetVector3 expects: (1, 2.5, 0) becomes "1|2.5|0".
void UserPrefsX::SetVector3(std::string_view key, engine::Vector3 value) { SetFloatArray(key, {value.x, value.y, value.z}); }

// Works the same in each mode. In restore mode the lost mirror entry also makes a later setter for
// this key delete it again instead of writing.
void UserPrefsX::DeleteKey(std::string_view key) {
    Json& store = Mirror();
    if (auto it = store.find(key); it != store.end()) store.erase(it);
    PlayerPrefs::DeleteKey(key);
}

void UserPrefsX::DeleteAll() {
    Mirror() = Json::object();
    PlayerPrefs::DeleteAll();
}

void UserPrefsX::Save() {
    PlayerPrefs::Save();
    IsSaveData = true;
}

void UserPrefsX::Flush() { PlayerPrefs::Save(); }

void UserPrefsX::Load(std::optional<std::string_view> data) {
    // Filled only after a whole parse, so absent, empty and unparseable text all end in an empty
    // mirror; the earlier entries are not kept.
    Json store = Json::object();
    if (data && !data->empty()) {
        try {
            Json parsed = json_record::ParseOrderedJson(*data, "UserPrefsX");
            if (!parsed.is_object()) throw json_record::DataError("UserPrefsX", "expected object, got " + std::string(parsed.type_name()));
            NarrowIntegers(parsed);
            store = std::move(parsed);
        } catch (const std::exception& error) {
            engine::Debug::LogError(std::string("UserPrefsX: the store does not load: ") + error.what());
        }
    }
    currentUserStore = std::move(store);
}

void UserPrefsX::Reset() { currentUserStore = Json::object(); }

// The second argument has no effect; the output is compact either way.
std::string UserPrefsX::ToJson(const Json& value, bool /*pretty*/) {
    std::string out;
    WriteJsonValue(out, value);
    return out;
}

std::vector<std::uint8_t> UserPrefsX::Compress(std::string_view text) {
    z_stream stream{};
    // 15 window bits + 16: a gzip header and trailer around the deflate stream.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("gzip: could not start packing");
    }
    // deflateBound gives the worst-case size for this stream's settings, so one deflate call with
    // Z_FINISH can take all the input. It must come after deflateInit2.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(text.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    // Z_STREAM_END alone means the trailer was written. The stream has already been released, so
    // throwing here leaks no zlib state.
    if (result != Z_STREAM_END) throw std::runtime_error("gzip: packing failed");
    return out;
}

std::string UserPrefsX::Decompress(const std::vector<std::uint8_t>& bytes) {
    z_stream stream{};
    // With 16 added to the window bits inflate accepts the gzip format only, matching Compress.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) throw std::runtime_error("gzip: could not start unpacking");
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[16384];
    int result = Z_OK;
    // The unpacked size is not known in advance, so the output is collected in pieces of up to
    // 16384 bytes until the gzip trailer has been checked.
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // Z_BUF_ERROR, a call that made no progress, lands here too, so empty input throws instead
        // of looping forever.
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            throw std::runtime_error("gzip: the data do not unpack");
        }
        out.append(buffer, sizeof buffer - stream.avail_out);
        // No input left while the buffer still has room means inflate is waiting for bytes that
        // will not come. A full buffer proves nothing, since more output may be pending, so the
        // loop goes on.
        if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) {
            inflateEnd(&stream);
            throw std::runtime_error("gzip: the data are cut short");
        }
    }
    inflateEnd(&stream);
    return out;
}

std::vector<std::uint8_t> UserPrefsX::GetUserDatas(const Json* store) {
    // Null means the mirror itself; another store can be packed without touching it.
    const std::string text = ToJson(store ? *store : currentUserStore);
    std::vector<std::uint8_t> bytes = Compress(text);
    engine::Debug::Log("Compress:" + std::to_string(text.size()) + " => " + std::to_string(bytes.size()));
    return bytes;
}

void UserPrefsX::SetUserDatas(const std::vector<std::uint8_t>& bytes) {
    const std::string text = Decompress(bytes);
    Json parsed = json_record::ParseOrderedJson(text, "UserPrefsX");
    if (!parsed.is_object()) throw json_record::DataError("UserPrefsX", "expected object, got " + std::string(parsed.type_name()));
    NarrowIntegers(parsed);
    engine::Debug::Log("Decompress:" + std::to_string(bytes.size()) + " => " + std::to_string(text.size()));
    // Assigned only after unpacking and parsing have succeeded, so a throw leaves the old mirror
    // in place; unlike Load, the error reaches the caller. The mode is not changed: until
    // IsRestoreFromStore is set, getters still read PlayerPrefs and overwrite these entries.
    currentUserStore = std::move(parsed);
    engine::Debug::Log(ToJson(currentUserStore));
}

std::string UserPrefsX::ReadRawUserData() {
    // Works on a copy, so the listed keys show up in the returned text without entering the
    // mirror.
    Json copy = currentUserStore;
    const std::optional<std::string> list = engine::Resources::LoadText("PlayerPrefs");
    if (!list) {
        engine::Debug::LogError("UserPrefsX: the key list \"PlayerPrefs\" is missing");
        return ToJson(copy);
    }
    try {
        const Json entries = json_record::ParseOrderedJson(*list, "PlayerPrefs");
        if (!entries.is_array()) throw json_record::DataError("PlayerPrefs", "expected array");
        for (const Json& entry : entries) {
            const auto key = entry.find("Key");
            const auto type = entry.find("Value");
            // find on an entry that is no object gives end, so such entries and those without two
            // text fields are passed over silently.
            if (key == entry.end() || !key->is_string() || type == entry.end() || !type->is_string()) continue;
            const std::string& name = key->get_ref<const std::string&>();
            const std::string& typeName = type->get_ref<const std::string&>();
            // The type name picks the getter. PlayerPrefs is asked directly, so restore mode plays
            // no part and the current local value replaces the mirror's in the copy.
            if (typeName == "Int32") {
                copy[name] = PlayerPrefs::GetInt(name);
            } else if (typeName == "String") {
                copy[name] = PlayerPrefs::GetString(name);
            } else if (typeName == "Single") {
                copy[name] = json_record::detail::FloatForJson(PlayerPrefs::GetFloat(name));
            } else {
                engine::Debug::LogError("Unknown type: " + typeName);
            }
        }
    } catch (const std::exception& error) {
        // Keys copied before the error stay, so the caller still gets the mirror and whatever was
        // added.
        engine::Debug::LogError(std::string("UserPrefsX: the key list does not load: ") + error.what());
    }
    return ToJson(copy);
}
