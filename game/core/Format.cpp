/*
 * Builds a finished string from a text with placeholders and a list of arguments. AppendFormatArgs
 * scans the text once, copies literals and parses each placeholder, then FormatOne picks a
 * standard format by its letter or passes the specifier to Custom. Apart from hexadecimal, numbers
 * become a Decimal, are rounded in decimal and only then laid out. That order matters because
 * Fixed simply cuts off digits beyond those it is asked for. An empty optional from FormatOne
 * makes the whole text fall back to its unformatted form.
 */
#include "game/core/Format.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Debug.h"

namespace {

// Limits beyond which a placeholder is refused rather than allowed to build a huge text. Texts come from
// servers too (merged translations), so a short text must not be able to ask for megabytes: a width is
// at most what a screen line can hold, and all the padding and number digits of one text together stay
// below kMaxGenerated (literal text and string arguments are the caller's and count for nothing).
constexpr int kMaxIndex = 1000000;
constexpr int kMaxWidth = 1000;
constexpr int kMaxPrecision = 99;
constexpr std::size_t kMaxGenerated = 64 * 1024;

// value = 0.d1 d2 d3 ... x 10^exponent; `digits` has no leading or trailing zeros and is empty for zero.
struct Decimal {
    // Stays set when the number is zero, as for -0.0 or a value rounded away, so a sign is written
    // only after testing `digits` too.
    bool negative = false;
    std::string digits;
    // 1234.5 is digits "12345" with exponent 4, and 0.05 is digits "5" with exponent -1.
    int exponent = 0;
};

// Restores the rules of Decimal after its digits were set or cut. Each leading zero dropped lowers
// the exponent by one, which keeps the value: "0050" with exponent 1 becomes "5" with exponent -1,
// both 0.05. Dropping trailing zeros leaves the exponent alone.
void Normalise(Decimal& number) {
    std::size_t first = number.digits.find_first_not_of('0');
    if (first == std::string::npos) {
        number.digits.clear();
        number.exponent = 0;
        return;
    }
    number.digits.erase(0, first);
    number.exponent -= static_cast<int>(first);
    number.digits.erase(number.digits.find_last_not_of('0') + 1);
}

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
    Decimal number;
    number.negative = negative;
    number.digits = std::to_string(magnitude);
    number.exponent = static_cast<int>(number.digits.size());
    Normalise(number);
    return number;
}

// Every digit of the binary value.
Decimal ExactDigits(double value) {
    Decimal number;
    number.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0) return number;
    int binaryExponent = 0;
    std::frexp(magnitude, &binaryExponent);
    // A double has 53 significant bits, so the value is a multiple of 2^(binaryExponent - 53) and
    // its decimals end within 53 - binaryExponent places. 0.1 has binaryExponent -3 and gets 56
    // places; the smallest subnormal, 2^-1074, needs 1074.
    const int fractionDigits = std::clamp(53 - binaryExponent, 0, 1074);
    char buffer[1500];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, fractionDigits);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    number.digits.assign(integer);
    if (point != std::string_view::npos) number.digits.append(text.substr(point + 1));
    number.exponent = static_cast<int>(integer.size());
    Normalise(number);
    return number;
}

// The fewest digits that read back as the same value.
template <class T>
Decimal ShortestDigits(T value) {
    // T must stay the argument's own type: a float 0.1 yields "1" here, but widened to double it
    // would yield the digits of 0.10000000149011612.
    Decimal number;
    number.negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    if (magnitude == 0) return number;
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') number.digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a minus but no plus, so the plus is stepped over. Scientific form has one
    // digit before the point and Decimal has none, hence the + 1 below: 1.5e+00 becomes "15" with
    // exponent 1.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    number.exponent = exponent + 1;
    Normalise(number);
    return number;
}

// Keeps the first `keep` digits, rounding half away from zero.
void RoundDigits(Decimal& number, int keep) {
    if (keep >= static_cast<int>(number.digits.size())) return;
    // The cut lies left of a zero that precedes the first digit, so the value is below half a unit
    // and becomes zero: 0.04 to no decimals has keep -1.
    if (keep < 0) {
        number.digits.clear();
        Normalise(number);
        return;
    }
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        // Carries over nines: 9.96 kept to two digits goes from "99" to "00", gets a '1' in front
        // and exponent 2, and Normalise leaves "1", which is 10.
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++number.digits[static_cast<std::size_t>(i)];
        } else {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        }
    }
    Normalise(number);
}

// Decimals count from the point but `keep` counts from the first digit, and the exponent is the
// distance between them: 12.345 to one decimal keeps 2 + 1 digits.
void RoundToDecimals(Decimal& number, int decimals) { RoundDigits(number, number.exponent + decimals); }

// Returns an empty string, not "0", for a value below one; the callers decide whether a zero is
// shown. Digits "12" with exponent 4 are filled up to "1200".
std::string IntegerDigits(const Decimal& number) {
    if (number.exponent <= 0 || number.digits.empty()) return {};
    std::string digits = number.digits.substr(0, static_cast<std::size_t>(number.exponent));
    digits.resize(static_cast<std::size_t>(number.exponent), '0');
    return digits;
}

// Index 0 is the first decimal. Places outside the stored digits read as '0': for 0.05, index 0
// falls at position -1 and index 1 finds the '5'.
char FractionDigit(const Decimal& number, int index) {
    const int position = number.exponent + index;
    if (position < 0 || position >= static_cast<int>(number.digits.size())) return '0';
    return number.digits[static_cast<std::size_t>(position)];
}

std::string Grouped(const std::string& digits) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Expects a number already rounded to `decimals`. A negative value that rounded to zero gets no
// sign, so -0.001 with two decimals is 0.00.
std::string Fixed(const Decimal& number, int decimals, bool grouping) {
    std::string integer = IntegerDigits(number);
    if (integer.empty()) integer = "0";
    std::string out = (number.negative && !number.digits.empty()) ? "-" : "";
    out += grouping ? Grouped(integer) : integer;
    if (decimals > 0) {
        out.push_back('.');
        for (int i = 0; i < decimals; ++i) out.push_back(FractionDigit(number, i));
    }
    return out;
}

// The general form: fixed while the decimal exponent lies in (-5, limit), else scientific ("1.5E+15").
std::string General(const Decimal& number, int limit, char exponentChar) {
    if (number.digits.empty()) return "0";
    std::string out = number.negative ? "-" : "";
    // The exponent as written, with one digit before the point. With limit 15, 1E+14 is written
    // out in full and 1E+15 is not; 0.0001 has -4 and stays fixed, while 0.00001 becomes 1E-05.
    const int exponent = number.exponent - 1;
    if (exponent > -5 && exponent < limit) {
        const int decimals = std::max(0, static_cast<int>(number.digits.size()) - number.exponent);
        std::string integer = IntegerDigits(number);
        out += integer.empty() ? "0" : integer;
        if (decimals > 0) {
            out.push_back('.');
            for (int i = 0; i < decimals; ++i) out.push_back(FractionDigit(number, i));
        }
        return out;
    }
    out.push_back(number.digits[0]);
    if (number.digits.size() > 1) {
        out.push_back('.');
        out.append(number.digits, 1);
    }
    out.push_back(exponentChar);
    out.push_back(exponent < 0 ? '-' : '+');
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) power.insert(power.begin(), '0');
    return out + power;
}

bool IsInteger(const FormatArg& arg) {
    using Kind = FormatArg::Kind;
    return arg.GetKind() == Kind::Int32 || arg.GetKind() == Kind::UInt32 || arg.GetKind() == Kind::Int64 ||
           arg.GetKind() == Kind::UInt64;
}

bool IsSigned(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Int32 || arg.GetKind() == FormatArg::Kind::Int64;
}

Decimal IntegerDecimal(const FormatArg& arg) {
    if (IsSigned(arg)) {
        const std::int64_t value = arg.Signed();
        // Negated as unsigned, because the lowest int64 has no positive counterpart and negating
        // it as signed would overflow.
        const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        return FromInteger(value < 0, magnitude);
    }
    return FromInteger(false, arg.Unsigned());
}

double FloatingValue(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Float ? static_cast<double>(arg.Float()) : arg.Double();
}

// Custom numeric formats ("00", "0.##", "#,0", "0%"), with up to three sections: positive;negative;zero.
std::optional<std::string> Custom(const FormatArg& arg, std::string_view format) {
    // The chosen section is read twice: once to count its places, after which the number is scaled
    // and rounded, and once to write. The result is never an empty optional; a specifier without
    // digit places, such as "abc", comes out as literal text.
    const bool floating = !IsInteger(arg);
    Decimal number;
    if (floating) {
        // The rounding to 15 digits shows in the result: 2.675 is stored slightly below that, so
        // F2 writes 2.67, while here the 15 digits bring back 2.675 and "0.00" writes 2.68.
        number = ExactDigits(FloatingValue(arg));
        // The same precision as the runtime that these texts were written for: 15 digits, 7 for a float.
        RoundDigits(number, arg.GetKind() == FormatArg::Kind::Float ? 7 : 15);
    } else {
        number = IntegerDecimal(arg);
    }

    // Splits at semicolons outside quotes and escapes. Only the first two split, so a third
    // section keeps later ones as literals. Even an empty format gives one section.
    std::vector<std::string_view> sections;
    {
        std::size_t start = 0;
        char quote = 0;
        for (std::size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '\'' || c == '"') {
                quote = c;
            } else if (c == '\\') {
                ++i;
            } else if (c == ';' && sections.size() < 2) {
                sections.push_back(format.substr(start, i - start));
                start = i + 1;
            }
        }
        sections.push_back(format.substr(start));
    }
    std::string_view section = sections[0];
    bool showSign = true;
    // Chosen before scaling and rounding, so -0.001 with "0.0;(0.0)" gives (0.0). The negative
    // section gets no minus, as it brings its own marks; if it is empty, the first section is used
    // with a minus.
    if (number.negative && !number.digits.empty() && sections.size() >= 2 && !sections[1].empty()) {
        section = sections[1];
        showSign = false;
    } else if (number.digits.empty() && sections.size() == 3 && !sections[2].empty()) {
        section = sections[2];
    }

    // First pass: the shape of the section.
    int integerPlaces = 0, firstIntegerZero = -1, fractionPlaces = 0, lastFractionZero = -1, percents = 0;
    // The meaning of a comma depends on what follows, so it waits in `pendingCommas`: another
    // integer place makes it grouping, while the point or the end makes it a division by 1000.
    int pendingCommas = 0, scaleCommas = 0;
    bool point = false, grouping = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            i = close == std::string_view::npos ? section.size() : close;
        } else if (c == '0' || c == '#') {
            if (point) {
                if (c == '0') lastFractionZero = fractionPlaces;
                ++fractionPlaces;
            } else {
                if (pendingCommas > 0 && integerPlaces > 0) grouping = true;
                pendingCommas = 0;
                if (c == '0' && firstIntegerZero < 0) firstIntegerZero = integerPlaces;
                ++integerPlaces;
            }
        } else if (c == '.') {
            if (!point) {
                point = true;
                scaleCommas += pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == ',') {
            if (!point && integerPlaces > 0) ++pendingCommas;
        } else if (c == '%') {
            ++percents;
        }
    }
    if (!point) scaleCommas += pendingCommas;

    // Scaling only moves the exponent: 0.25 with "0%" goes from 0 to 2 and reads 25, and 1234567
    // with "0," goes from 7 to 4 and rounds to 1235. It must precede the rounding, which counts
    // from the scaled point.
    if (!number.digits.empty()) number.exponent += 2 * percents - 3 * scaleCommas;
    RoundToDecimals(number, fractionPlaces);
    std::string integer = IntegerDigits(number);
    // From the leftmost '0' on, every integer place needs a digit: "#00" asks for two, so 7
    // becomes 07, while "#" asks for none and writes nothing for zero.
    const int minimumInteger = firstIntegerZero < 0 ? 0 : integerPlaces - firstIntegerZero;
    if (static_cast<int>(integer.size()) < minimumInteger) {
        integer.insert(0, static_cast<std::size_t>(minimumInteger) - integer.size(), '0');
    }
    int fractionShown = 0;
    for (int i = 0; i < fractionPlaces; ++i) {
        // Trailing '#' places holding a zero are dropped: with "0.##", 2.5 shows one decimal and 2
        // shows none, which also drops the point.
        if (FractionDigit(number, i) != '0' || i <= lastFractionZero) fractionShown = i + 1;
    }

    // Second pass: write.
    std::string out;
    if (showSign && number.negative && !number.digits.empty()) out.push_back('-');
    const int length = static_cast<int>(integer.size());
    // Positions count from the units digit, so padding zeros are grouped as well: 12 with "0,000"
    // is 0,012.
    auto writeDigit = [&](int fromRight) {
        out.push_back(integer[static_cast<std::size_t>(length - 1 - fromRight)]);
        if (grouping && fromRight > 0 && fromRight % 3 == 0) out.push_back(',');
    };
    int integerSeen = 0, fractionSeen = 0;
    bool inFraction = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\\') {
            if (i + 1 < section.size()) out.push_back(section[++i]);
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            out.append(section.substr(i + 1, end - i - 1));
            i = end;
        } else if ((c == '0' || c == '#') && !inFraction) {
            const int fromRight = integerPlaces - 1 - integerSeen;
            if (integerSeen == 0) {
                // The first place also takes the digits that the format has no places for: 123456
                // with "00-00" writes 1 and 2 here and ends as 1234-56.
                for (int r = length - 1; r > fromRight; --r) writeDigit(r);
            }
            if (fromRight < length) writeDigit(fromRight);
            ++integerSeen;
        } else if (c == '0' || c == '#') {
            if (fractionSeen < fractionShown) out.push_back(FractionDigit(number, fractionSeen));
            ++fractionSeen;
        } else if (c == '.') {
            if (!inFraction) {
                inFraction = true;
                // Without an integer place nothing has written these digits yet: 12.3 with ".00"
                // gives 12.30.
                if (integerPlaces == 0) out += integer;
                if (fractionShown > 0) out.push_back('.');
            }
        } else if (c == ',') {
            // grouping and scaling were taken in the first pass
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// Expects digits only, which IsStandard has checked. No digits give an empty optional, so the
// letter's default applies; a number above kMaxPrecision gives -1, which FormatOne refuses.
// Stopping there also keeps the int from overflowing.
std::optional<int> ParsePrecision(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > kMaxPrecision) return -1;
    }
    return value;
}

// An unknown letter counts as standard too and is refused later in FormatOne, whereas "00" or
// "0.##" goes to Custom.
bool IsStandard(std::string_view specifier) {
    if (specifier.empty() || !std::isalpha(static_cast<unsigned char>(specifier[0]))) return false;
    return std::all_of(specifier.begin() + 1, specifier.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Hex(const FormatArg& arg, bool upper, int minimum) {
    std::uint64_t bits = 0;
    switch (arg.GetKind()) {
        // Narrowed to 32 bits first, so that -1 gives FFFFFFFF and not sixteen digits.
        case FormatArg::Kind::Int32: bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(arg.Signed())); break;
        case FormatArg::Kind::Int64: bits = static_cast<std::uint64_t>(arg.Signed()); break;
        default: bits = arg.Unsigned(); break;
    }
    char buffer[20];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
    std::string out(buffer, result.ptr);
    if (upper) std::transform(out.begin(), out.end(), out.begin(), [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    if (static_cast<int>(out.size()) < minimum) out.insert(0, static_cast<std::size_t>(minimum) - out.size(), '0');
    return out;
}

// One argument written with its format; empty when the format does not apply to it.
std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view specifier) {
    using Kind = FormatArg::Kind;
    if (arg.GetKind() == Kind::String) return std::string(arg.String());
    if (arg.GetKind() == Kind::Bool) return std::string(arg.Signed() ? "True" : "False");
    const bool floating = !IsInteger(arg);
    if (floating) {
        const double value = FloatingValue(arg);
        // Handled before any digit work, since to_chars writes these values as words.
        if (std::isnan(value)) return std::string("NaN");
        if (std::isinf(value)) return std::string(value < 0 ? "-Infinity" : "Infinity");
    }
    const bool isFloat = arg.GetKind() == Kind::Float;
    auto shortest = [&] { return isFloat ? ShortestDigits(arg.Float()) : ShortestDigits(arg.Double()); };
    const int generalLimit = isFloat ? 7 : 15;

    if (specifier.empty()) return floating ? General(shortest(), generalLimit, 'E') : Fixed(IntegerDecimal(arg), 0, false);
    if (!IsStandard(specifier)) return Custom(arg, specifier);

    const char letter = specifier[0];
    const std::optional<int> precision = ParsePrecision(specifier.substr(1));
    if (precision && *precision < 0) return std::nullopt;
    Decimal number = floating ? ExactDigits(FloatingValue(arg)) : IntegerDecimal(arg);
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'D': {
            if (floating) return std::nullopt;
            std::string digits = IntegerDigits(number);
            if (digits.empty()) digits = "0";
            const int minimum = precision.value_or(0);
            // The sign is added after the padding, so -5 with D3 is -005.
            if (static_cast<int>(digits.size()) < minimum) digits.insert(0, static_cast<std::size_t>(minimum) - digits.size(), '0');
            return (number.negative ? "-" : "") + digits;
        }
        case 'X':
            if (floating) return std::nullopt;
            return Hex(arg, letter == 'X', precision.value_or(0));
        case 'F':
        case 'N': {
            const int decimals = precision.value_or(2);
            RoundToDecimals(number, decimals);
            return Fixed(number, decimals, std::toupper(static_cast<unsigned char>(letter)) == 'N');
        }
        case 'P': {
            const int decimals = precision.value_or(2);
            // Moving the exponent by two multiplies by 100, and does so before rounding: 0.256
            // with P0 becomes 25.6 and then 26%.
            if (!number.digits.empty()) number.exponent += 2;
            RoundToDecimals(number, decimals);
            return Fixed(number, decimals, true) + "%";
        }
        case 'G':
        case 'R': {
            const char exponentChar = std::isupper(static_cast<unsigned char>(letter)) ? 'E' : 'e';
            if (!floating) return Fixed(number, 0, false);
            if (precision.value_or(0) == 0 || std::toupper(static_cast<unsigned char>(letter)) == 'R') {
                return General(shortest(), generalLimit, exponentChar);
            }
            // The precision sets both the digits kept and the limit of the fixed form: 1234.5 with
            // G3 keeps "123" and, as its exponent 3 is not below 3, becomes 1.23E+03.
            RoundDigits(number, *precision);
            return General(number, *precision, exponentChar);
        }
        default:
            return std::nullopt;
    }
}

// Counts the bytes that do not continue a UTF-8 sequence, so a two-byte accented letter takes up
// one unit of width.
std::size_t CodePoints(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Moves `i` past the digits it accepts. Fails when there are none or the value reaches `limit`, so
// a width of 999 passes and 1000 does not; the test after each digit also prevents overflow.
bool ParseNumber(std::string_view text, std::size_t& i, int limit, int& value) {
    const std::size_t start = i;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value >= limit) return false;
        ++i;
    }
    return i > start;
}

void SkipSpaces(std::string_view text, std::size_t& i) {
    while (i < text.size() && text[i] == ' ') ++i;
}

// Logs through Format itself without looping: the message is well formed, and `format` and
// `reason` go in as text arguments, whose braces are not parsed.
std::string Unformatted(std::string_view format, std::string_view reason) {
    engine::Debug::LogWarning(Format("Format: {0} in \"{1}\"", reason, format));
    return std::string(format);
}

}  // namespace

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    AppendFormatArgs(out, format, args);
    return out;
}

void AppendFormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    const std::size_t start = out.size();
    // A failed text leaves what it wrote so far in place of none of it.
    const auto unformatted = [&](std::string_view reason) {
        out.resize(start);
        out += Unformatted(format, reason);
    };
    // Room for the text as written: a short one stays within the string itself, a longer one grows once.
    out.reserve(start + format.size());
    std::size_t generated = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return unformatted("unmatched '}'");
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        int index = 0;
        if (!ParseNumber(format, j, kMaxIndex, index)) return unformatted("malformed placeholder");
        SkipSpaces(format, j);
        int width = 0;
        bool left = false;
        if (j < format.size() && format[j] == ',') {
            ++j;
            SkipSpaces(format, j);
            if (j < format.size() && format[j] == '-') {
                left = true;
                ++j;
            }
            if (!ParseNumber(format, j, kMaxWidth, width)) return unformatted("malformed alignment");
            SkipSpaces(format, j);
        }
        std::string_view specifier;
        if (j < format.size() && format[j] == ':') {
            // Runs to the first brace of either kind, even inside quotes, so a specifier cannot
            // contain one. Spaces after the colon belong to the specifier.
            const std::size_t start = ++j;
            while (j < format.size() && format[j] != '}' && format[j] != '{') ++j;
            specifier = format.substr(start, j - start);
        }
        if (j >= format.size() || format[j] != '}') return unformatted("malformed placeholder");
        if (index >= static_cast<int>(args.size())) {
            return unformatted(Format("argument {0} missing, {1} given", index, args.size()));
        }
        const FormatArg& arg = args[static_cast<std::size_t>(index)];
        // A text argument is written as it is, whatever its format, and read in place rather than copied.
        std::optional<std::string> written;
        if (arg.GetKind() != FormatArg::Kind::String) {
            written = FormatOne(arg, specifier);
            if (!written) return unformatted(Format("format \"{0}\" does not apply to argument {1}", specifier, index));
        }
        const std::string_view text = written ? std::string_view(*written) : arg.String();
        const std::size_t length = CodePoints(text);
        const std::size_t pad = static_cast<std::size_t>(width) > length ? static_cast<std::size_t>(width) - length : 0;
        // Summed over the placeholders and tested before the piece is appended, so many moderate
        // widths are stopped as surely as one long number.
        generated += pad + (written ? text.size() : 0);
        if (generated > kMaxGenerated) return unformatted("formatted text too long");
        if (!left) out.append(pad, ' ');
        out += text;
        if (left) out.append(pad, ' ');
        i = j;
    }
}
