/*
 * Checks the conversion between JSON and C++ records: reading, writing, cloning and the errors for
 * bad input. The types in jr_test are declared with the SC_JSON macros, and the tests pass them
 * through the json_record functions. Reading goes either through a parsed value (ParseJson, then
 * ReadRecord or ReadTable) or straight from text (ReadRecordText, ReadTableText). Bad input
 * surfaces as a DataError whose path grows from the table name the caller passes in, so the tests
 * compare that path as well as the reason.
 */
#include "game/data/JsonRecordIO.h"
#include "game/data/JsonTableReader.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace jr_test {

enum class Grade { Normal = 0, Elite = 1, Boss = 2 };
// An enumeration declared this way is open: a number without a name, such as 17, is kept when
// read.
SC_JSON_ENUM(Grade, Normal, Elite, Boss)

enum Flags { FlagNone = 0, FlagA = 2, FlagB = 4 };
// The values have gaps (0, 2, 4), so a name has to map to its value and not to its position in the
// list.
SC_JSON_ENUM(Flags, FlagNone, FlagA, FlagB)

struct Inner {
    // A non-zero default, so a member left alone by the reader can be told from one that was
    // zeroed.
    int value = 7;
    std::vector<int> list;
};
SC_JSON_RECORD(Inner, value, list)

struct Sample {
    int Id = 0;
    float Speed = 1.5f;
    bool Flag = true;
    std::string Name = "none";
    long long Big = 0;
    // The type is written with its namespace because the member has the same name and hides it
    // inside the struct.
    jr_test::Grade Grade = jr_test::Grade::Elite;
    std::vector<std::string> Paths;
    // Keeps an absent list (no value) apart from an empty one (a value of size 0).
    std::optional<std::vector<int>> Optional;
    std::shared_ptr<Inner> Shared;
    std::unique_ptr<Inner> Unique;
    Inner Nested;
    std::map<int, float> ByInt;
    // As a JSON object key, a Grade may be given by name or by its number in quotes.
    std::unordered_map<jr_test::Grade, int> ByGrade;
    std::map<std::string, std::vector<Inner>> ByText;
    // Stored in JSON as an object with "Key" and "Value".
    std::pair<int, int> Range{1, 2};
};
SC_JSON_RECORD(Sample, Id, Speed, Flag, Name, Big, Grade, Paths, Optional, Shared, Unique, Nested, ByInt, ByGrade,
               ByText, Range)

struct Derived : Sample {
    int Extra = 3;
};
// Names the base record, whose members are read and written in the same flat object as Extra.
SC_JSON_RECORD_DERIVED(Derived, Sample, Extra)

// A record with 260 members: the member list has no small fixed limit.
#define JR_F10(p) int p##0 = 0, p##1 = 1, p##2 = 2, p##3 = 3, p##4 = 4, p##5 = 5, p##6 = 6, p##7 = 7, p##8 = 8, p##9 = 9;
#define JR_N10(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
struct Wide {
    // 26 letters of ten members make 260, and each defaults to its own digit, so m5 starts as 5.
    JR_F10(a) JR_F10(b) JR_F10(c) JR_F10(d) JR_F10(e) JR_F10(f) JR_F10(g) JR_F10(h) JR_F10(i) JR_F10(j) JR_F10(k)
    JR_F10(l) JR_F10(m) JR_F10(n) JR_F10(o) JR_F10(p) JR_F10(q) JR_F10(r) JR_F10(s) JR_F10(t) JR_F10(u) JR_F10(v)
    JR_F10(w) JR_F10(x) JR_F10(y) JR_F10(z)
};
SC_JSON_RECORD(Wide, JR_N10(a), JR_N10(b), JR_N10(c), JR_N10(d), JR_N10(e), JR_N10(f), JR_N10(g), JR_N10(h),
               JR_N10(i), JR_N10(j), JR_N10(k), JR_N10(l), JR_N10(m), JR_N10(n), JR_N10(o), JR_N10(p), JR_N10(q),
               JR_N10(r), JR_N10(s), JR_N10(t), JR_N10(u), JR_N10(v), JR_N10(w), JR_N10(x), JR_N10(y), JR_N10(z))

// Only its declared values are valid, by name or by number.
enum class Shape { Round = 1, Square = 2 };
SC_JSON_CLOSED_ENUM(Shape, Round, Square)

struct Tile {
    // The default must be a declared value; a zero-initialised Shape would be 0, which is not one.
    jr_test::Shape shape = jr_test::Shape::Round;
    jr_test::Grade grade = jr_test::Grade::Normal;
};
SC_JSON_RECORD(Tile, shape, grade)

}  // namespace jr_test

namespace {

using json_record::Clone;
using json_record::DataError;
using json_record::ReadRecord;
using json_record::ReadTable;
using json_record::WriteRecord;
using jr_test::Grade;
using jr_test::Inner;
using jr_test::Sample;
using nlohmann::json;

TEST(JsonRecord, OmittedNullAndUnknownMembersKeepDefaults) {
    // The three ways a member can go unset: an empty object, explicit nulls, and only unknown
    // keys, one of them holding nested data that has to be skipped.
    for (const char* text : {R"({})", R"({"Id":null,"Speed":null,"Name":null,"Nested":null,"Grade":null})",
                             R"({"unknown":1,"Other":{"x":[1,2]}})"}) {
        SCOPED_TRACE(text);
        auto s = ReadRecord<Sample>(json::parse(text), "t");
        EXPECT_EQ(s.Id, 0);
        EXPECT_FLOAT_EQ(s.Speed, 1.5f);
        EXPECT_TRUE(s.Flag);
        EXPECT_EQ(s.Name, "none");
        EXPECT_EQ(s.Grade, Grade::Elite);
        EXPECT_EQ(s.Nested.value, 7);
        EXPECT_FALSE(s.Optional.has_value());
        EXPECT_EQ(s.Shared, nullptr);
        EXPECT_EQ(s.Range, (std::pair<int, int>{1, 2}));
    }
}

TEST(JsonRecord, ReadsEveryKindOfMember) {
    auto s = ReadRecord<Sample>(json::parse(R"({
        "Id": 12, "Speed": 2.25, "Flag": false, "Name": "a", "Big": 9000000000,
        "Paths": ["x", "y"], "Optional": [], "Shared": {"value": 3}, "Unique": {"list": [4, 5]},
        "Nested": {"list": [1]}, "ByInt": {"12": 0.5, "-3": 1},
        "ByGrade": {"Boss": 1, "0": 2}, "ByText": {"k": [{"value": 9}, null]},
        "Range": {"Key": 5, "Value": 8}})"),
                                "t");
    EXPECT_EQ(s.Id, 12);
    EXPECT_FLOAT_EQ(s.Speed, 2.25f);
    EXPECT_FALSE(s.Flag);
    // 9,000,000,000 does not fit in 32 bits, so this shows the value was not narrowed on the way.
    EXPECT_EQ(s.Big, 9000000000LL);
    EXPECT_EQ(s.Paths, (std::vector<std::string>{"x", "y"}));
    ASSERT_TRUE(s.Optional.has_value());
    EXPECT_TRUE(s.Optional->empty());  // an empty list is not an absent one
    ASSERT_NE(s.Shared, nullptr);
    EXPECT_EQ(s.Shared->value, 3);
    ASSERT_NE(s.Unique, nullptr);
    // The object held only "list", so value keeps the default of a freshly made Inner.
    EXPECT_EQ(s.Unique->value, 7);
    EXPECT_EQ(s.Unique->list, (std::vector<int>{4, 5}));
    EXPECT_EQ(s.Nested.value, 7);
    EXPECT_EQ(s.ByInt, (std::map<int, float>{{-3, 1.0f}, {12, 0.5f}}));
    EXPECT_EQ(s.ByGrade.at(Grade::Boss), 1);
    // The key "0" was resolved by number to Normal.
    EXPECT_EQ(s.ByGrade.at(Grade::Normal), 2);
    ASSERT_EQ(s.ByText.at("k").size(), 2u);
    EXPECT_EQ(s.ByText.at("k")[0].value, 9);
    // The null element still takes its place in the array, as an Inner with default values.
    EXPECT_EQ(s.ByText.at("k")[1].value, 7);
    EXPECT_EQ(s.Range, (std::pair<int, int>{5, 8}));
}

TEST(JsonRecord, EnumsByNameOrNumber) {
    struct Case {
        json input;
        Grade expected;
    };
    // A number in quotes counts as a number, so "1" gives Elite just as 2 gives Boss.
    const Case cases[] = {
        {"Boss", Grade::Boss}, {2, Grade::Boss}, {"1", Grade::Elite}, {0, Grade::Normal},
        {17, static_cast<Grade>(17)},  // a number without a name is kept
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.dump());
        // The doubled braces build an object with the one key "Grade", not an array.
        EXPECT_EQ(ReadRecord<Sample>(json{{"Grade", c.input}}, "t").Grade, c.expected);
    }
    EXPECT_EQ(ReadRecord<jr_test::Flags>(json("FlagB"), "t"), jr_test::FlagB);
    EXPECT_EQ(json_record::EnumName(jr_test::FlagA), "FlagA");
    EXPECT_EQ(json_record::ParseEnum<Grade>("Elite"), Grade::Elite);
    // Names are matched with their case, and a failed match is an empty optional rather than an
    // exception.
    EXPECT_EQ(json_record::ParseEnum<Grade>("elite"), std::nullopt);
}

TEST(JsonRecord, BadInputNamesTableRecordAndField) {
    struct Case {
        const char* table;
        const char* message;
    };
    // The path uses [n] for array positions, .name for members and ["key"] for map keys. When the
    // whole table has the wrong type there is no record to point at, so the path stays Datas/T.
    // Conversions are strict: 1.5 is no int, 1 is no bool, and 3000000000 is past the int maximum
    // of 2147483647.
    const Case cases[] = {
        {R"([{}, {"Grade": "Bos"}])", R"(Datas/T[1].Grade: unknown Grade "Bos")"},
        {R"([{"Nested": {"list": [1, "x"]}}])", R"(Datas/T[0].Nested.list[1]: expected int, got string "x")"},
        {R"([{"ByGrade": {"Boos": 1}}])", R"(Datas/T[0].ByGrade["Boos"]: unknown Grade key "Boos")"},
        {R"([{"ByInt": {"1a": 1}}])", R"(Datas/T[0].ByInt["1a"]: key "1a" is not an integer of the key's range)"},
        {R"([{"Id": 3000000000}])", R"(Datas/T[0].Id: value 3000000000 out of range for int)"},
        {R"([{"Id": 1.5}])", R"(Datas/T[0].Id: expected int, got number 1.5)"},
        {R"([{"Flag": 1}])", R"(Datas/T[0].Flag: expected bool, got number 1)"},
        {R"([{"Paths": "x"}])", R"(Datas/T[0].Paths: expected array, got string "x")"},
        {R"({"Id": 1})", R"(Datas/T: expected array, got object {"Id":1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        try {
            ReadTable<Sample>(json::parse(c.table), "Datas/T");
            // Reached only if the read did not throw.
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_THROW(json_record::ParseJson("{\"Id\":", "Datas/T"), DataError);
}

TEST(JsonRecord, WriteLeavesNullsOutAndRoundTrips) {
    Sample s;
    s.Id = 4;
    s.Speed = 0.65f;
    s.Grade = Grade::Boss;
    s.ByGrade[Grade::Boss] = 3;
    // 9 has no name, so as a key it is written as "9", while Boss is written by name.
    s.ByGrade[static_cast<Grade>(9)] = 1;
    s.ByInt[12] = 2;
    json j = WriteRecord(s);
    EXPECT_FALSE(j.contains("Optional"));
    EXPECT_FALSE(j.contains("Shared"));
    EXPECT_FALSE(j.contains("Unique"));
    EXPECT_EQ(j["Grade"], 2);                                     // values as numbers
    EXPECT_EQ(j["ByGrade"], json::parse(R"({"9":1,"Boss":3})"));  // keys by name
    EXPECT_EQ(j["ByInt"], json::parse(R"({"12":2})"));
    // Widened to double, 0.65f would print as 0.6499999761581421; the writer gives the short text
    // that still reads back as the same float.
    EXPECT_EQ(j["Speed"].dump(), "0.65");
    EXPECT_EQ(j["Range"], json::parse(R"({"Key":1,"Value":2})"));
    // Compares JSON with JSON, so a member lost or changed in either direction shows up.
    EXPECT_EQ(WriteRecord(ReadRecord<Sample>(j, "t")), j);

    // An optional holding an empty list is written as [], unlike one without a value, which is
    // left out.
    s.Optional.emplace();
    EXPECT_EQ(WriteRecord(s)["Optional"], json::array());
}

TEST(JsonRecord, CloneIsDeep) {
    Sample s;
    s.Shared = std::make_shared<Inner>();
    s.Shared->list = {1, 2};
    s.Unique = std::make_unique<Inner>();
    s.Unique->value = 5;
    s.ByText["a"].push_back(Inner{8, {3}});
    // Sample holds a unique_ptr and so has no copy constructor; Clone is what makes a full copy
    // possible.
    Sample copy = Clone(s);
    ASSERT_NE(copy.Shared, nullptr);
    EXPECT_NE(copy.Shared.get(), s.Shared.get());
    copy.Shared->list.push_back(3);
    copy.ByText["a"][0].value = 1;
    // Growing the copy's list to three leaves the source's two, so the shared pointer's target was
    // duplicated, not shared.
    EXPECT_EQ(s.Shared->list.size(), 2u);
    EXPECT_EQ(s.ByText["a"][0].value, 8);
    EXPECT_EQ(copy.Unique->value, 5);
}

TEST(JsonRecord, DerivedRecordsCarryBaseMembers) {
    auto d = ReadRecord<jr_test::Derived>(json::parse(R"({"Id":2,"Extra":9})"), "t");
    EXPECT_EQ(d.Id, 2);
    EXPECT_EQ(d.Extra, 9);
    json j = WriteRecord(d);
    EXPECT_EQ(j["Id"], 2);
    EXPECT_EQ(j["Extra"], 9);
    // nlohmann's own conversions use the same form.
    EXPECT_EQ(json(d), j);
    // The base and derived members also survive the library's own get, not only ReadRecord.
    EXPECT_EQ(j.get<jr_test::Derived>().Extra, 9);
}

TEST(JsonRecord, WideRecord) {
    auto w = ReadRecord<jr_test::Wide>(json::parse(R"({"a0":10,"z9":99})"), "t");
    // The first and last members of the list are both reached, and m5 in the middle keeps its
    // default.
    EXPECT_EQ(w.a0, 10);
    EXPECT_EQ(w.z9, 99);
    EXPECT_EQ(w.m5, 5);
    EXPECT_EQ(WriteRecord(w).size(), 260u);
}

// Texts a hostile server or a corrupted download may hold: each is a DataError that names the table, the
// record and the field, never a crash, a wrapped number or an exception of another kind.
TEST(JsonRecord, HostileValuesAreDataErrorsNamingWhere) {
    struct Case {
        std::string table;
        std::string path;
        std::string reason;  // contained in the reason
    };
    // The numbers sit just past the limits: 9223372036854775808.0 is 2^63, one above the largest
    // long long, and -9223372036854777856.0 is the next double below -2^63. The key "4294967297"
    // is 2^32 + 1, which would wrap to 1, Elite, if cut to 32 bits. A quoted number is refused for
    // a float member. For broken syntax the path still names the record reached.
    const std::vector<Case> cases = {
        {R"([{}, {"Speed": 1e400}])", "Datas/T[1].Speed", "number 1e400 is out of range"},
        {R"([{"Nested": {"list": [-1e400]}}])", "Datas/T[0].Nested.list[0]", "out of range"},
        {R"([{"Big": 9223372036854775808.0}])", "Datas/T[0].Big", "out of range for long"},
        {R"([{"Big": -9223372036854777856.0}])", "Datas/T[0].Big", "out of range for long"},
        {R"([{"Id": 2147483648.0}])", "Datas/T[0].Id", "out of range for int"},
        {R"([{"Speed": 1e300}])", "Datas/T[0].Speed", "out of range for float"},
        {R"([{"Speed": "nan"}])", "Datas/T[0].Speed", R"(expected number, got string "nan")"},
        {R"([{"Speed": "-inf"}])", "Datas/T[0].Speed", "expected number"},
        {R"([{"Speed": "Infinity"}])", "Datas/T[0].Speed", "expected number"},
        {R"([{"Speed": "1e400"}])", "Datas/T[0].Speed", "expected number"},
        {R"([{"Grade": "99999999999"}])", "Datas/T[0].Grade", R"(unknown Grade "99999999999")"},
        {R"([{"ByGrade": {"4294967297": 1}}])", R"(Datas/T[0].ByGrade["4294967297"])", "unknown Grade key"},
        {R"([{"Id": 1,)", "Datas/T[0]", "malformed JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        try {
            ReadTable<Sample>(json_record::ParseJson(c.table, "Datas/T"), "Datas/T");
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.Path(), c.path);
            EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
        }
    }
    // The ends of the range are still read.
    const auto edges = ReadTable<Sample>(json_record::ParseJson(R"([{"Big": -9223372036854775808.0, "Id": 2147483647.0,
                                                                     "Speed": 3.4e38}])", "t"), "t");
    // -2^63 is exact as a double and is the smallest long long, so it must pass where the next
    // double below fails.
    EXPECT_EQ(edges[0].Big, std::numeric_limits<long long>::min());
    EXPECT_EQ(edges[0].Id, std::numeric_limits<int>::max());
    EXPECT_FLOAT_EQ(edges[0].Speed, 3.4e38f);
}

TEST(JsonRecord, ClosedEnumerationsRefuseUndeclaredNumbers) {
    using jr_test::Shape;
    using jr_test::Tile;
    EXPECT_EQ(ReadRecord<Tile>(json::parse(R"({"shape": 2})"), "t").shape, Shape::Square);
    EXPECT_EQ(ReadRecord<Tile>(json::parse(R"({"shape": "Square"})"), "t").shape, Shape::Square);
    // An open enumeration keeps a number it does not name.
    EXPECT_EQ(ReadRecord<Tile>(json::parse(R"({"grade": 9})"), "t").grade, static_cast<Grade>(9));
    // An undeclared number is refused as a plain number, in quotes, and when negative.
    for (const char* text : {R"({"shape": 3})", R"({"shape": "0"})", R"({"shape": -1})"}) {
        SCOPED_TRACE(text);
        try {
            ReadRecord<Tile>(json::parse(text), "Datas/Tiles");
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            // A record read on its own has no array index, so the member follows the table name
            // directly.
            EXPECT_EQ(e.Path(), "Datas/Tiles.shape");
        }
    }
    EXPECT_EQ(json_record::ParseEnum<Shape>("7"), std::nullopt);
}

// 100,000 levels take 200 KB: deep enough to overflow the stack of any walk over the value.
TEST(JsonRecord, NestingIsBoundedAndAValueIsDescribedByAShortPrefix) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The second text puts the same nesting inside objects, so the bound has to hold for mixed
    // levels too.
    for (const std::string& text : {deep, R"({"a": [{"b": )" + deep + "}]}"}) {
        try {
            json_record::ParseJson(text, "Datas/T");
            ADD_FAILURE() << "no error";
        } catch (const DataError& e) {
            // Only the start of the path is checked, since it may go on to the place where the
            // bound was passed.
            EXPECT_EQ(e.Path().rfind("Datas/T", 0), 0u);
            EXPECT_NE(e.Reason().find("nested deeper than 128 levels"), std::string::npos) << e.Reason();
        }
    }
    EXPECT_THROW(json_record::ParseOrderedJson(deep, "t"), DataError);
    // Within the bound, a mismatch is described by its first characters only.
    const std::string nested = "[{\"Id\": " + std::string(120, '[') + std::string(120, ']') + "}]";
    // 120 brackets inside one object and one array are 122 levels, under the bound of 128, so
    // parsing succeeds and the mismatch is found by the reader.
    try {
        ReadTable<Sample>(json_record::ParseJson(nested, "Datas/T"), "Datas/T");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        // 37 characters and the three dots make a description of 40. In the text case below, the
        // opening quote takes one of the 37, which leaves 36 x.
        EXPECT_EQ(e.Reason(), "expected int, got array " + std::string(37, '[') + "...");
    }
    try {
        ReadTable<Sample>(json_record::ParseJson("[{\"Flag\": \"" + std::string(100000, 'x') + "\"}]", "Datas/T"), "Datas/T");
        ADD_FAILURE() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.Reason(), "expected bool, got string \"" + std::string(36, 'x') + "...");
    }
}

// Strict writing refuses a text that is not UTF-8, as every later writer of an error text would.
bool IsUtf8(const std::string& text) {
    // Building the value accepts any bytes; it is dump, with its default strict handling, that
    // throws type_error on invalid UTF-8.
    try {
        (void)json(text).dump();
        return true;
    } catch (const json::type_error&) {
        return false;
    }
}

TEST(JsonRecord, TheLargestFloatsReadBackAsWritten) {
    // Covers both ends of the range, the smallest normal and the smallest subnormal value, and a
    // plain fraction.
    for (const float value : {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min(), 0.65f}) {
        SCOPED_TRACE(value);
        Sample sample;
        sample.Speed = value;
        const std::string text = WriteRecord(sample).dump();
        // Compared exactly, not with a tolerance, and through both ways of reading, which have to
        // agree to the last bit.
        EXPECT_EQ(json_record::ReadRecordText<Sample>(text, "t").Speed, value) << text;
        EXPECT_EQ(ReadRecord<Sample>(json_record::ParseJson(text, "t"), "t").Speed, value) << text;
    }
    // The largest float's shortest text lies above it and is read as it; a number past its rounding is not.
    EXPECT_EQ(ReadRecord<Sample>(json::parse(R"({"Speed": 3.4028235e38})"), "t").Speed, std::numeric_limits<float>::max());
    EXPECT_EQ(json_record::ReadRecordText<Sample>(R"({"Speed": -3.4028235e38})", "t").Speed,
              -std::numeric_limits<float>::max());
    // The largest float is about 3.40282347e38 and rounding to it ends near 3.40282357e38. So
    // 3.4028235e38 still becomes that float, while 3.4028236e38 would round to infinity and is
    // refused by both readers.
    EXPECT_THROW(ReadRecord<Sample>(json::parse(R"({"Speed": 3.4028236e38})"), "t"), DataError);
    EXPECT_THROW(json_record::ReadRecordText<Sample>(R"({"Speed": 3.4028236e38})", "t"), DataError);
}

TEST(JsonRecord, AnErrorTextNeverCutsACharacter) {
    const std::string cjk = "\u4E2D";  // 中, three bytes
    // With a prefix of 37 bytes, the second text has a quote and 35 x, 36 bytes, so a plain cut
    // would keep one byte of the next character. The third has [, a quote and 33 x, 35 bytes, so a
    // cut would keep two of its three.
    const std::vector<std::string> tables = {
        // A key that reaches past the described prefix inside its character.
        R"([{"Id": {")" + std::string(38, 'k') + cjk + R"(": 1}}])",
        // A text cut there, and a described value cut there at its end.
        R"([{"Flag": ")" + std::string(35, 'x') + cjk + cjk + R"("}])",
        R"([{"Flag": [")" + std::string(33, 'x') + cjk + cjk + cjk + R"("]}])",
    };
    for (const std::string& table : tables) {
        SCOPED_TRACE(table);
        // Both readers build their own error, so each table goes through the parsed value first
        // and then straight from text.
        for (const bool tableReader : {false, true}) {
            try {
                if (tableReader) {
                    json_record::ReadTableText<Sample>(table, "Datas/T");
                } else {
                    ReadTable<Sample>(json_record::ParseJson(table, "Datas/T"), "Datas/T");
                }
                ADD_FAILURE() << "no error";
            } catch (const DataError& e) {
                EXPECT_TRUE(IsUtf8(e.what())) << e.what();
                // Only the first table contains "Id"; the other two fail at Flag.
                EXPECT_EQ(e.Path(), "Datas/T[0]" + std::string(table.find("Id") != std::string::npos ? ".Id" : ".Flag"));
            }
        }
    }
}

}  // namespace
