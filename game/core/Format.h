#pragma once
// Composite format texts in the .NET form that the game's texts use: "{0}", "{1:D2}", "{0:00}", "{0:F2}",
// "{0:N0}", "{0:P0}", "{0:#,0}", "{0,5}", "{{" and "}}". Numbers are written as the invariant culture writes
// them, except that a percent has no space before its sign. A text that names a missing argument or is
// malformed is logged as a warning and returned unformatted; so is one whose widths (at most 999) and
// numbers would add more than 64 KiB.

#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class FormatArg {
public:
    enum class Kind { Int32, UInt32, Int64, UInt64, Float, Double, String, Bool };

    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, char8_t> &&
                 !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>)
    FormatArg(T value) {
        if constexpr (std::signed_integral<T>) {
            kind_ = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
            signed_ = value;
        } else {
            kind_ = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
            unsigned_ = value;
        }
    }
    FormatArg(bool value) : kind_(Kind::Bool), signed_(value ? 1 : 0) {}
    FormatArg(float value) : kind_(Kind::Float), float_(value) {}
    FormatArg(double value) : kind_(Kind::Double), double_(value) {}
    FormatArg(std::string_view value) : kind_(Kind::String), string_(value) {}
    FormatArg(const std::string& value) : kind_(Kind::String), string_(value) {}
    FormatArg(const char* value) : kind_(Kind::String), string_(value ? value : "") {}

    Kind GetKind() const { return kind_; }
    std::int64_t Signed() const { return signed_; }
    std::uint64_t Unsigned() const { return unsigned_; }
    float Float() const { return float_; }
    double Double() const { return double_; }
    std::string_view String() const { return string_; }

private:
    Kind kind_;
    union {
        std::int64_t signed_;
        std::uint64_t unsigned_;
        float float_;
        double double_;
    };
    std::string_view string_;
};

std::string FormatArgs(std::string_view format, std::span<const FormatArg> args);
// The same text appended to `out`, so that a kept string is written again within the room it has; on a
// failed text `out` gets the format as it is, after what it held. Neither `format` nor a text argument
// may view `out` itself.
void AppendFormatArgs(std::string& out, std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        return FormatArgs(format, list);
    }
}

template <class... Args>
void AppendFormat(std::string& out, std::string_view format, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        AppendFormatArgs(out, format, {});
    } else {
        const FormatArg list[] = {FormatArg(args)...};
        AppendFormatArgs(out, format, list);
    }
}

// Format written over what `out` held.
template <class... Args>
void FormatInto(std::string& out, std::string_view format, const Args&... args) {
    out.clear();
    AppendFormat(out, format, args...);
}
