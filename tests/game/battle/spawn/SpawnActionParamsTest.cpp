// The spawn actions' parameters as the tables give them, read in a running battle.

#include <gtest/gtest.h>

#include "SpawnEventFixture.h"

namespace wavetest {
namespace {

// Puts one parameter map, holding a value in each JSON shape, through the typed getters of
// SpawnActionParams and compares both the result and the number of log lines. The vector and int
// tables read log counts as differences, so their rows are independent of each other. The check on
// the conversion message counts everything logged so far, so it has to follow the int table.
TEST_F(SpawnEventTest, ParametersAreReadInEachFormTheTablesGive) {
    using json = nlohmann::json;
    // json("...") builds a JSON string and parses nothing, so "text" and "broken" reach the getter
    // as raw text.
    const SpawnActionParams::Map params{
        {"object", json{{"x", 1}, {"y", 2.5}, {"z", -3}}},
        {"text", json("{\"x\": 4, \"y\": 5, \"z\": 6}")},
        {"noY", json{{"x", 7}, {"z", 8}}},
        {"broken", json("{x: 1")},
        {"number", json(12)},
        {"three", json("3")},
        {"word", json("abc")},
        {"fraction", json(2.5)},
        {"list", json::array({12, 13})},
        {"relation", json("Friend")},
        {"relationNumber", json(1)},
        {"null", json()},
    };
    struct Vec {
        const char* key;
        engine::Vector3 expected;
        int warnings;
    };
    // An absent or null key gives zero silently; a value that is present but unusable gives zero
    // with one warning.
    const Vec positions[] = {{"object", {1, 2.5f, -3}, 0}, {"text", {4, 5, 6}, 0},   {"noY", {7, 0, 8}, 0},
                             {"broken", {0, 0, 0}, 1},     {"number", {0, 0, 0}, 1}, {"missing", {0, 0, 0}, 0},
                             {"null", {0, 0, 0}, 0}};
    for (const Vec& v : positions) {
        SCOPED_TRACE(v.key);
        const int before = logs.Count(engine::LogLevel::Warning);
        EXPECT_EQ(SpawnActionParams::GetVector3(&params, v.key), v.expected);
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning) - before, v.warnings);
    }
    struct Int {
        const char* key;
        int expected;
        int errors;
    };
    // The fallback is 1, so a 1 here means the default was taken; 2.5 is cut to 2 without an
    // error.
    const Int ints[] = {{"number", 12, 0}, {"three", 3, 0}, {"word", 1, 1}, {"fraction", 2, 0},
                        {"missing", 1, 0}, {"null", 1, 0},  {"object", 1, 2}};
    for (const Int& i : ints) {
        SCOPED_TRACE(i.key);
        const int before = logs.Count(engine::LogLevel::Error);
        EXPECT_EQ(SpawnActionParams::Get<int>(&params, i.key, 1), i.expected);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error) - before, i.errors);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "参数转换失败"), 2);
    EXPECT_FLOAT_EQ(SpawnActionParams::Get<float>(&params, "three", 0), 3.0f);
    EXPECT_EQ(SpawnActionParams::Get<std::string>(&params, "number", ""), "12");
    EXPECT_EQ(SpawnActionParams::GetList(&params, "list"), (std::vector<int>{12, 13}));
    EXPECT_TRUE(SpawnActionParams::GetList(&params, "number").empty());
    EXPECT_TRUE(SpawnActionParams::GetList(nullptr, "list").empty());
    // The fallback is Enemy, so Friend can only come from the parameter.
    EXPECT_EQ(SpawnActionParams::GetEnum(&params, "relation", RelationType::Enemy), RelationType::Friend);
    EXPECT_EQ(SpawnActionParams::GetEnum(&params, "relationNumber", RelationType::Enemy), RelationType::Friend);
    EXPECT_EQ(SpawnActionParams::GetEnum(&params, "word", RelationType::Enemy), RelationType::Enemy);
}

}  // namespace
}  // namespace wavetest
