#include "game/core/Format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/base/Debug.h"

namespace {

struct Case {
    const char* format;
    std::vector<FormatArg> args;
    const char* expected;
};

TEST(Format, WritesNumbersAsTheGameTextsExpect) {
    const std::vector<Case> cases = {
        {"{0}", {5}, "5"},
        {"{0} {1}", {"a", true}, "a True"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{1:D2}", {0, 7}, "07"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:X}", {255}, "FF"},
        {"{0:x4}", {255}, "00ff"},
        {"{0:X}", {-1}, "FFFFFFFF"},
        // Shortest round trip; a float prints as a float.
        {"{0}", {1.1f}, "1.1"},
        {"{0}", {1.1}, "1.1"},
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {-2.5}, "-2.5"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {1234567.0f}, "1234567"},
        // Fixed forms round the exact value, halves away from zero.
        {"{0:F2}", {1.005}, "1.00"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F0}", {2.5}, "3"},
        {"{0:F1}", {1.1f}, "1.1"},
        {"{0:F2}", {3}, "3.00"},
        {"{0:F2}", {-0.001}, "0.00"},
        {"{0:N0}", {1234567}, "1,234,567"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:N0}", {999.5}, "1,000"},
        {"{0:P0}", {0.125}, "13%"},
        {"{0:P1}", {0.5f}, "50.0%"},
        {"{0:G3}", {1234.5678}, "1.23E+03"},
        {"{0:G6}", {1234.5678}, "1234.57"},
        // Custom forms.
        {"{0:00}", {5}, "05"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {2.5}, "03"},
        {"{0:00:00}", {125}, "01:25"},
        {"{0:0.00}", {1.005}, "1.01"},
        {"{0:0.##}", {1.5}, "1.5"},
        {"{0:0.##}", {2.0}, "2"},
        {"{0:#,0}", {1234567}, "1,234,567"},
        {"{0:#,0}", {0}, "0"},
        {"{0:#,##0.00}", {1234.5}, "1,234.50"},
        {"{0:#}", {0}, ""},
        {"{0:.00}", {1.5}, "1.50"},
        {"{0:0,}", {1234567}, "1235"},
        {"{0:0%}", {0.25}, "25%"},
        {"{0:0.0;(0.0)}", {-1.25}, "(1.3)"},
        {"{0:0'x'}", {7}, "7x"},
        // Escapes and alignment.
        {"{{{0}}}", {1}, "{1}"},
        {"{0,5}", {42}, "   42"},
        {"{0,-5}|", {42}, "42   |"},
        {"{0,4}", {"血量"}, "  血量"},
        {"{0}", {1, 2}, "1"},
    };
    engine::LogCapture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(FormatArgs(c.format, c.args), c.expected) << c.format;
    }
    EXPECT_EQ(capture.Entries().size(), 0u);
}

TEST(Format, MalformedOrMissingPlaceholdersReturnTheTextUnformatted) {
    const std::vector<Case> cases = {
        {"a {0", {1}, ""},
        {"{a}", {1}, ""},
        {"{0} {1}", {1}, ""},
        {"}", {}, ""},
        {"{0,}", {1}, ""},
        {"{0:D2}", {1.5}, ""},
        {"{0:Q}", {1}, ""},
        {"{0:F100}", {1.5}, ""},
        {"{99999999999}", {1}, ""},
        {"{0,1000}", {1}, ""},
        {"{0,-1000}", {1}, ""},
    };
    for (const Case& c : cases) {
        engine::LogCapture capture;
        EXPECT_EQ(FormatArgs(c.format, c.args), c.format);
        EXPECT_EQ(capture.Count(engine::LogLevel::Warning, c.format), 1) << c.format;
    }
}

// A server text is merged into the format texts: a few kilobytes of placeholders must not build megabytes.
TEST(Format, WidthsAndNumbersCannotInflateAShortText) {
    std::string padded, digits, strings;
    for (int i = 0; i < 70; ++i) padded += "{0,999}";       // 490 bytes asking for 70 KB of blanks
    for (int i = 0; i < 200; ++i) digits += "{0:F99}";      // 1.4 KB asking for 80 KB of digits
    engine::LogCapture capture;
    EXPECT_EQ(FormatArgs(padded, std::vector<FormatArg>{1}), padded);
    EXPECT_EQ(FormatArgs(digits, std::vector<FormatArg>{1e300}), digits);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "too long"), 2);

    // Below the bound, and the caller's own long text, are written whole.
    EXPECT_EQ(FormatArgs(padded.substr(0, 7 * 60), std::vector<FormatArg>{1}).size(), 60u * 999);
    const std::string big(200000, 'x');
    EXPECT_EQ(Format("<{0}>", big).size(), big.size() + 2);
}

TEST(Format, VariadicFormTakesMixedArguments) {
    const std::string name = "Lv";
    EXPECT_EQ(Format("{0}{1:D2} {2:F1}s {3}", name, 3u, 1.25f, std::int64_t{1} << 40), "Lv03 1.3s 1099511627776");
}

// A kept string written again: nothing of its old text may survive past the new one, and a text that
// fails part way keeps none of what it wrote before failing, only the format after what was held.
TEST(Format, WritingIntoAKeptStringLeavesNoOldText) {
    struct Kept {
        const char* held;
        const char* format;
        std::vector<FormatArg> args;
        const char* expected;
    };
    const std::vector<Kept> cases = {
        {"old ", "{0}/{1}", {3, 5}, "old 3/5"},
        {"", "{0,4}|", {"ab"}, "  ab|"},
        {"old ", "x{0} {1}", {1}, "old x{0} {1}"},
        {"old ", "{0:F1} {0:Q}", {1.5}, "old {0:F1} {0:Q}"},
    };
    for (const Kept& c : cases) {
        engine::LogCapture capture;
        std::string kept = c.held;
        AppendFormatArgs(kept, c.format, c.args);
        EXPECT_EQ(kept, c.expected) << c.format;
    }

    std::string label = "a long old label left from before";
    FormatInto(label, "{0}/{1}", 2, 3);
    EXPECT_EQ(label, "2/3");
    FormatInto(label, "{0} left", "none");
    EXPECT_EQ(label, "none left");
}

}  // namespace
