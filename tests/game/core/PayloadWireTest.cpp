// The wire form of payloads and replies: golden payload texts, the reply reader's rules, dates.

#include <cstdlib>
#include <ctime>
#include <locale>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/core/DateTime.h"
#include "game/data/JsonRecordIO.h"
#include "game/player/UserPrefsX.h"
#include "game/core/ScopedTimeZone.h"

namespace wire {

// Payloads carry the enumerator's name, while the reply reader takes either the name or the
// number, so both are part of the wire form.
enum class Outcome { None = 0, Ok = 1, Failed = 2 };
SC_JSON_ENUM(Outcome, None, Ok, Failed)

struct Request {
    // An empty optional is left out of the payload altogether, while the plain members below are
    // written even when they are zero or empty.
    std::optional<std::string> Note;
    int Count = 0;
    Outcome Result = Outcome::None;
    // Inside a list a null is written as null and not dropped, so the later slots keep their
    // index.
    std::vector<std::optional<int>> Slots;
    std::map<std::string, int> ByName;
    // Float keys are not supported on the wire: an entry here is dropped with a warning and the
    // map is written as {}.
    std::map<float, int> ByRate;
    std::optional<DateTime> At;
    float Rate = 0;
};
// The golden texts expect the members in this order, so moving one changes the payload.
SC_JSON_RECORD(Request, Note, Count, Result, Slots, ByName, ByRate, At, Rate)

struct Reply {
    int Count = 0;
    Outcome Result = Outcome::None;
    // Optional, so that a list the reply did not send can be told from one it sent empty.
    std::optional<std::vector<int>> Items;
    std::optional<std::map<int, int>> Levels;
    DateTime At;
    float Rate = 0;
};
SC_JSON_RECORD(Reply, Count, Result, Items, Levels, At, Rate)

// The local clock of the test at UTC+8, as the player's device in the game's market has it.
class AtUtcPlus8 : public ::testing::Test {
protected:
    // The sign in a POSIX zone text counts westward, so "UTC-8" is eight hours ahead of UTC and
    // local dates are written with +08:00.
    ScopedTimeZone zone{"UTC-8"};
};

TEST_F(AtUtcPlus8, PayloadsHaveTheirGoldenText) {
    engine::LogCapture log;
    Request withDate;
    // The 123 milliseconds are written as a seven-digit fraction, .1230000, followed by the local
    // offset.
    withDate.At = DateTime(2026, 3, 1, 9, 30, 15, 123, DateTimeKind::Local);
    Request escapedKey;
    // The key holds a quote, a backslash and a line break, each of which must be escaped in a key
    // just as in a value.
    escapedKey.ByName = {{"a\"b\\c\nd", 1}};
    Request nullSlot;
    nullSlot.Slots = {std::nullopt};
    nullSlot.Result = Outcome::Failed;
    Request text;
    text.Note = "say \"hi\"\\\n";
    text.Rate = 1.5f;
    const struct Case {
        const char* name;
        Request request;
        const char* json;
    } cases[] = {
        {"nulls out, value members kept", {}, R"({"Count":0,"Result":"None","Slots":[],"ByName":{},"ByRate":{},"Rate":0})"},
        {"a list with one null, an enumeration by name", nullSlot,
         R"({"Count":0,"Result":"Failed","Slots":[null],"ByName":{},"ByRate":{},"Rate":0})"},
        {"keys escaped", escapedKey,
         R"({"Count":0,"Result":"None","Slots":[],"ByName":{"a\"b\\c\nd":1},"ByRate":{},"Rate":0})"},
        {"text escapes and an invariant float", text,
         R"({"Note":"say \"hi\"\\\n","Count":0,"Result":"None","Slots":[],"ByName":{},"ByRate":{},"Rate":1.5})"},
        {"a local date with its offset", withDate,
         R"({"Count":0,"Result":"None","Slots":[],"ByName":{},"ByRate":{},"At":"2026-03-01T09:30:15.1230000+08:00","Rate":0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserPrefsX::ToJson(c.request), c.json);
    }

    Request floatKeys;
    floatKeys.ByRate = {{0.5f, 1}};
    // Cleared so that the count below covers only this one call and not the payloads written
    // above.
    log.Clear();
    EXPECT_NE(UserPrefsX::ToJson(floatKeys).find(R"("ByRate":{})"), std::string::npos);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Refusing to serialize dictionary with key type"), 1);
}

TEST_F(AtUtcPlus8, DatesKeepTheirKindAndReadBack) {
    const DateTime utc(2026, 12, 31, 23, 59, 59, 999, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToRoundTripString(), "2026-12-31T23:59:59.9990000Z");
    // A date of no stated kind is written without Z or offset; the year is padded to four digits.
    EXPECT_EQ(DateTime(1, 1, 1).ToRoundTripString(), "0001-01-01T00:00:00.0000000");
    // A zoned text comes back as the same instant in local time.
    const auto back = DateTime::TryParse(utc.ToRoundTripString());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    // At UTC+8 the text reads back as 07:59:59.999 on 1 January 2027, so the kind, day and year
    // all differ from the original; only the conversion to universal time makes the two
    // comparable.
    EXPECT_EQ(back->ToUniversalTime(), utc);
    const auto offset = DateTime::TryParse("2026-03-01T01:30:15.1230000+08:00");
    ASSERT_TRUE(offset);
    // The offset in the text equals the local one, so the clock reading stays 01:30:15.123.
    EXPECT_EQ(*offset, DateTime(2026, 3, 1, 1, 30, 15, 123, DateTimeKind::Local));
    const auto plain = DateTime::TryParse("2026-03-01 08:05");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(*plain, DateTime(2026, 3, 1, 8, 5));
    // In turn: no text, a day February does not have, month and day without leading zeros, an hour
    // past 23, a stray character after the zone, and a word.
    for (const char* bad : {"", "2026-02-30", "2026-3-1", "2026-03-01T25:00", "2026-03-01T10:00Zx", "yesterday"}) {
        EXPECT_FALSE(DateTime::TryParse(bad)) << bad;
    }
}

Reply Read(const std::string& text) { return json_record::ReadRecord<Reply>(json_record::ParseJson(text, "reply"), "reply"); }

TEST(ReplyReader, MatchesExactNamesAndLeavesAbsentListsNull) {
    // "count" differs from Count only in case and is ignored like "Unknown", whose nested value
    // must be skipped whole for "Items" after it to be read.
    const Reply byName = Read(R"({"Result":"Ok","count":9,"Unknown":{"deep":[1]},"Items":[1,2]})");
    EXPECT_EQ(byName.Result, Outcome::Ok);
    EXPECT_EQ(byName.Count, 0) << "a member in another case is not the member";
    ASSERT_TRUE(byName.Items);
    EXPECT_EQ(*byName.Items, (std::vector<int>{1, 2}));
    EXPECT_FALSE(byName.Levels) << "an absent map stays null, not empty";

    // JSON object keys are text, so "3" has to be turned into the integer key 3.
    const Reply byNumber = Read(R"({"Result":1,"Levels":{"3":4},"At":"2026-03-01T08:00:00.0000000"})");
    EXPECT_EQ(byNumber.Result, Outcome::Ok);
    EXPECT_FALSE(byNumber.Items) << "an absent list stays null, not empty";
    EXPECT_EQ(byNumber.Levels->at(3), 4);
    EXPECT_EQ(byNumber.At, DateTime(2026, 3, 1, 8, 0));

    // A bad date does not fail the whole reply; the member just takes the default DateTime.
    EXPECT_EQ(Read(R"({"At":"not a date"})").At, DateTime()) << "an unreadable date is the minimum date";
}

// A locale that writes decimal commas: the wire form stays invariant.
struct CommaDecimals : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the byte value 3, which means groups of three digits, not the character
    // '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(WireNumbers, StayInvariantUnderADecimalCommaLocale) {
    engine::LogCapture log;
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare new
    // needs no delete.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    Request request;
    request.Rate = 1.5f;
    const std::string text = UserPrefsX::ToJson(request);
    const Reply reply = Read(R"({"Rate":1.5})");
    // The global locale belongs to the whole process, so it is put back before the checks and
    // before any other test runs. Code that followed it would have written 1,5 and taken the point
    // in 1.5 for a thousands separator.
    std::locale::global(previous);
    EXPECT_NE(text.find(R"("Rate":1.5)"), std::string::npos) << text;
    EXPECT_EQ(reply.Rate, 1.5f);
}

}  // namespace wire
