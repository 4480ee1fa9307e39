/*
 * Pins the exact text that payload_json::ToJson produces, since whole strings are compared, down
 * to member order and number format. Two local record types cover nested lists, optionals, enums
 * and maps with keys that can and cannot be written. Further tests feed it malformed UTF-8 and a
 * nested map whose order of insertion must be kept. Both output forms are built from the same
 * value, so their differences stand side by side.
 */
#include "game/data/PayloadJson.h"

#include <limits>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "game/data/MapPassInfo.h"

namespace {

struct Inner {
    float Rate = 0;
    std::optional<std::string> Note;
};
SC_JSON_RECORD(Inner, Rate, Note)

struct Outer {
    std::string Text;
    MapCategory Category = MapCategory::Main;
    std::optional<int> Missing;
    std::vector<Inner> List;
    std::map<int, bool> ById;
    std::map<std::pair<int, int>, int> ByPair;
    double Big = 0;
};
SC_JSON_RECORD(Outer, Text, Category, Missing, List, ById, ByPair, Big)

TEST(PayloadJson, WritesDeclaredOrderInBothForms) {
    engine::LogCapture logs;
    Outer value;
    value.Text = "a\"b\\c\n\x01中";
    value.Category = MapCategory::WorldBoss;
    // The three rates cover separate number rules: 0.1f is written as 0.1 without the digits a
    // widening to double would show, 1e20f takes an exponent, and NaN becomes null because JSON
    // has no such number.
    value.List = {{0.1f, std::nullopt}, {1e20f, "x"}, {std::numeric_limits<float>::quiet_NaN(), std::nullopt}};
    value.ById = {{-1, true}, {3, false}};
    value.ByPair = {{{1, 2}, 3}};
    value.Big = 12345.5;
    // The default form leaves out empty optionals, so Missing and the empty Notes vanish, and
    // writes the enum by name.
    EXPECT_EQ(payload_json::ToJson(value),
              R"({"Text":"a\"b\\c\n\u0001中","Category":"WorldBoss","List":[{"Rate":0.1},{"Rate":1E+20,"Note":"x"},)"
              R"({"Rate":null}],"ById":{"-1":true,"3":false},"ByPair":{},"Big":12345.5})");
    // The full form keeps empty optionals as null and writes the enum as its number, here 6.
    EXPECT_EQ(payload_json::ToJson(value, payload_json::Form::Full),
              R"({"Text":"a\"b\\c\n\u0001中","Category":6,"Missing":null,"List":[{"Rate":0.1,"Note":null},)"
              R"({"Rate":1E+20,"Note":"x"},{"Rate":null,"Note":null}],"ById":{"-1":true,"3":false},"ByPair":{},)"
              R"("Big":12345.5})");
    // A pair cannot be a JSON key, so ByPair is written as {} with one warning per call, two in
    // all.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Refusing to serialize dictionary with key type"), 2);
}

TEST(PayloadJson, ABytesThatStartNoCharacterIsWrittenAsTheReplacementCharacter) {
    const std::string replaced = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string written;
    };
    // Replacement goes byte by byte: the two bytes left of a three-byte character give two
    // replacement characters. The literal "a\xFF" "b" is split because b is a hex digit and would
    // otherwise join the escape.
    const Case cases[] = {
        {"中 \xF0\x9F\x98\x80 \xC3\xA9", "中 \xF0\x9F\x98\x80 \xC3\xA9"},  // well formed, kept
        {"a\xFF" "b", "a" + replaced + "b"},
        {"\xC0\xAF", replaced + replaced},                           // overlong
        {"\xED\xA0\x80", replaced + replaced + replaced},           // a surrogate
        {"\xF4\x90\x80\x80", replaced + replaced + replaced + replaced},  // beyond U+10FFFF
        {"x\xE4\xB8", "x" + replaced + replaced},                    // cut short
    };
    for (const Case& c : cases) {
        Outer value;
        value.Text = c.text;
        const std::string written = payload_json::ToJson(value);
        SCOPED_TRACE(written);
        // A result of 0 from rfind with start 0 means that the text begins with the expected
        // member.
        EXPECT_EQ(written.rfind(R"({"Text":")" + c.written + "\"", 0), 0u);
        EXPECT_EQ(nlohmann::json::parse(written)["Text"], c.written);
    }
}

TEST(PayloadJson, InsertionMapKeepsFirstInsertionOrder) {
    MapPassInfo::BattleEventMap events;
    events[SurvivalCompleteType::Map][3][QuestsOperator::Add] = 1;
    events[SurvivalCompleteType::Hard][3][QuestsOperator::Add] = 2;
    events[SurvivalCompleteType::Map][-1][QuestsOperator::Max] = 5;
    // Adding to an existing entry changes 1 to 2 without moving it. Key 3 also stays ahead of -1,
    // which a sorted map would put first.
    events[SurvivalCompleteType::Map][3][QuestsOperator::Add] += 1;
    EXPECT_EQ(payload_json::ToJson(events), R"({"Map":{"3":{"Add":2},"-1":{"Max":5}},"Hard":{"3":{"Add":2}}})");
}

}  // namespace
