// The simdjson table reader against the nlohmann reader: the same records from the same text, the
// same errors, and every table of the generated large set read alike.

#include "game/data/JsonTableReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/data/GameDataManager.h"
#include "game/data/EquipLevelInfo.h"
#include "tests/game/data/GameDataReset.h"
#include "tests/game/data/LargeDataSet.h"

namespace tr_test {

enum class Grade { Normal = 0, Elite = 1, Boss = 2 };
SC_JSON_ENUM(Grade, Normal, Elite, Boss)
enum class Tier : unsigned char { Low = 1, High = 2 };
SC_JSON_CLOSED_ENUM(Tier, Low, High)

struct Inner {
    int value = 7;
    std::vector<int> list;
};
SC_JSON_RECORD(Inner, value, list)

struct Row {
    int Id = 0;
    float Speed = 1.5f;
    bool Flag = true;
    std::string Name = "none";
    long long Big = 0;
    unsigned Count = 0;
    tr_test::Grade Grade = tr_test::Grade::Elite;
    std::vector<std::string> Paths;
    std::optional<std::vector<int>> Optional;
    std::shared_ptr<Inner> Shared;
    std::vector<std::shared_ptr<Inner>> Rows;
    Inner Nested;
    std::map<int, float> ByInt;
    std::unordered_map<tr_test::Grade, int> ByGrade;
    std::map<std::string, std::vector<Inner>> ByText;
    std::pair<int, int> Range{1, 2};
    nlohmann::json Free;
    engine::AnimationCurve Curve;
    std::optional<IdList> Ids;
    json_record::InsertionMap<std::string, float> Named;
};
SC_JSON_RECORD(Row, Id, Speed, Flag, Name, Big, Count, Grade, Paths, Optional, Shared, Rows, Nested, ByInt, ByGrade, ByText,
               Range, Free, Curve, Ids, Named)

struct Wider : Row {
    int Extra = 3;
    int ALongMemberNameOfManyBytes = 0;
    tr_test::Tier Tier = tr_test::Tier::Low;
};
SC_JSON_RECORD_DERIVED(Wider, Row, Extra, ALongMemberNameOfManyBytes, Tier)

}  // namespace tr_test

namespace {

using json_record::DataError;

// The record and the error as each reader gives them.
struct Outcome {
    std::string written;
    std::string error;
};

template <class T>
Outcome Fast(const std::string& text) {
    try {
        return {json_record::WriteRecord(json_record::ReadRecordText<T>(text, "Datas/T")).dump(), {}};
    } catch (const DataError& e) {
        return {{}, e.what()};
    }
}

template <class T>
Outcome Reference(const std::string& text) {
    try {
        return {json_record::WriteRecord(json_record::ReadRecord<T>(json_record::ParseJson(text, "Datas/T"), "Datas/T"))
                    .dump(),
                {}};
    } catch (const DataError& e) {
        return {{}, e.what()};
    }
}

TEST(TableReader, ReadsEveryShapeAndFailsWithTheSameTextAsTheNlohmannReader) {
    const char* texts[] = {
        // shapes and defaults
        R"({})",
        R"(null)",
        R"({"Id":5,"Speed":2.25,"Flag":false,"Name":"五","Big":9007199254740993,"Count":4000000000,"Grade":"Boss",
            "Paths":["a","b\u0001"],"Optional":[1,2],"Shared":{"value":1,"list":[3]},"Nested":{"list":[1,null,2]},
            "ByInt":{"-3":1.5,"7":2},"ByGrade":{"Elite":1,"2":5},"ByText":{"x":[{"value":2},null]},
            "Range":{"Key":4,"Value":9},"Free":{"b":[1,2.5,"x"],"a":null},"Extra":8})",
        R"({"Curve":{"keys":[{"time":1,"value":2},{"time":0,"value":1,"inTangent":0.5}]}})",
        R"({"Curve":{"keys":null}})",
        // records behind pointers in an array, a null one among them
        R"({"Rows":[{"value":1},null,{"list":[2,3]},{}]})",
        R"({"Rows":[]})",
        R"({"Rows":[{"value":1},{"value":"x"}]})",
        R"({"Rows":[{"value":1},7]})",
        R"({"Id":null,"Name":null,"Shared":null,"Optional":null,"Grade":null,"unknown":{"deep":[1,{}]}})",
        // lenient scalar rules
        R"({"Id":"12","Speed":"0.5","Big":"+77","Grade":2,"Name":12,"Paths":[1.5,-3,1e2,0],"Count":"9"})",
        R"({"Id":3.0,"Big":-4.0e3,"Speed":7,"Extra":"-1"})",
        // a key given twice: the later one counts
        R"({"Id":1,"Id":2,"Nested":{"value":1},"Nested":{"list":[5]}})",
        // short id lists kept inline, longer ones beyond it, a null id; a flat name map with a repeated name
        R"({"Ids":[],"Named":{}})",
        R"({"Ids":[1,2,3,4,5,6],"Named":{"a":1,"b":2.5,"a":3}})",
        R"({"Ids":[1,2,3,4,5,6,7,null,9,10,11,12,13,14,15,16,17]})",
        R"({"Ids":[1,"x"]})",
        R"({"Named":{"a":"b"}})",
        // member names matched as the reference matches them: escaped, a repeat by escape, a long name,
        // and alone (so that a false match shows) near misses by length and by one byte (first, middle,
        // last), a NUL inside, an empty name
        R"({"I\u0064":4,"\u004eame":"n","Spe\u0065d":3.5})",
        R"({"I\u0064":1,"Id":2})",
        R"({"ALongMemberNameOfManyBytes":1,"Optional":[1],"ByGrade":{"Boss":1}})",
        R"({"Id ":1})", R"({"I":2})", R"({"Idd":3})", R"({"id":4})", R"({"iD":5})", R"({"Id\u0000":6})",
        R"({"":7})", R"({"ALongMemberNameOfManyByteS":2})", R"({"ALongMemberNameOfManyByte":3})",
        R"({"ALongMemberXameOfManyBytes":4})", R"({"BLongMemberNameOfManyBytes":5})",
        R"({"ALongMemberNameOfManyBytes_":6})", R"({"Optionak":[2]})", R"({"Optiona":[3]})",
        R"({"Ootional":[4]})", R"({"ByGrad":{"Boss":1}})", R"({"ByGradf":{"Boss":1}})",
        // rows whose members come in other orders, with unknown ones between
        R"({"Rows":[{"value":1,"list":[2]},{"list":[3],"value":4},{"list":[5]},{"x":0,"value":6,"y":[7],"list":[8]},
            {"value":9}]})",
        R"({"Extra":1,"Id":2,"Speed":3,"Name":"a","Flag":false})",
        // numbers at the edges of an int and a float member, taken as the rules take them
        R"({"Id":-2147483648,"Extra":2147483647,"Speed":-0.0})",
        R"({"Id":-2147483649})",
        R"({"Extra":2147483648})",
        R"({"Speed":3.4028234663852886e38})",
        R"({"Speed":3.4028235677973366e38})",
        R"({"Speed":3.5e38})",
        R"({"Speed":1e-50,"Id":1e2})",
        R"({"Speed":9007199791611905,"Extra":-0})",
        // enumerations by number: open ones take any number of their type, closed ones only their values
        R"({"Grade":-1,"Tier":2})",
        R"({"Grade":7})",
        R"({"Grade":4294967298})",
        R"({"Tier":3})",
        R"({"Tier":0})",
        R"({"Tier":256})",
        R"({"Tier":-1})",
        R"({"Tier":"High"})",
        // errors: type, range, enum name, key, the first bad member in member order
        R"({"Id":"x"})",
        R"({"Id":2.5})",
        R"({"Id":3000000000})",
        R"({"Count":-1})",
        R"({"Flag":1})",
        R"({"Grade":"Legend"})",
        R"({"Paths":"a"})",
        R"({"ByInt":{"a":1}})",
        R"({"ByGrade":{"Huge":1}})",
        R"({"Nested":{"list":[1,"q"]}})",
        R"({"ByText":{"k":[{"value":true}]}})",
        R"({"Range":{"Value":"v"}})",
        R"({"Curve":{"keys":[{"time":"t"}]}})",
        R"({"Curve":[]})",
        R"({"Extra":"e","Id":"x"})",
        R"([1,2])",
        // beyond simdjson: huge integers and malformed text go to the old reader as a whole
        R"({"Speed":123456789012345678901234567890})",
        R"({"Id":1,)",
        R"({"Name":"cut)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        const Outcome fast = Fast<tr_test::Wider>(text);
        const Outcome reference = Reference<tr_test::Wider>(text);
        EXPECT_EQ(fast.written, reference.written);
        EXPECT_EQ(fast.error, reference.error);
    }
}

// The hardened value rules hold on the fast path too: each text fails there as in the reference reader.
TEST(TableReader, HostileValuesFailAsInTheReferenceReader) {
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::string texts[] = {
        R"({"Speed":1e400})",
        R"({"Speed":"nan"})",
        R"({"Speed":"inf"})",
        R"({"Speed":1e300})",
        R"({"Big":9223372036854775808.0})",
        R"({"Grade":"4294967298"})",
        R"({"Free":)" + deep + "}",
        R"({"Nested":{"list":)" + deep + "}}",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        const Outcome fast = Fast<tr_test::Wider>(text);
        const Outcome reference = Reference<tr_test::Wider>(text);
        EXPECT_FALSE(fast.error.empty());
        EXPECT_EQ(fast.written, reference.written);
        EXPECT_EQ(fast.error, reference.error);
    }
    // Just within the bound, both read the value.
    const std::string within = R"({"Free":)" + std::string(120, '[') + std::string(120, ']') + "}";
    EXPECT_EQ(Fast<tr_test::Wider>(within).error, "");
}

TEST(TableReader, ArrayTablesKeepTheirRowPathsInErrors) {
    for (const char* text : {R"([{"Id":1},null,{"Id":3}])", R"([{"Id":1},{"Id":"bad"}])", R"({"Id":1})", R"("x")"}) {
        SCOPED_TRACE(text);
        auto read = [&](auto reader) -> Outcome {
            try {
                return {json_record::WriteRecord(reader()).dump(), {}};
            } catch (const DataError& e) {
                return {{}, e.what()};
            }
        };
        const Outcome fast = read([&] { return json_record::ReadTableText<tr_test::Row>(text, "Datas/Rows"); });
        const Outcome reference = read([&] {
            return json_record::ReadTable<tr_test::Row>(json_record::ParseJson(text, "Datas/Rows"), "Datas/Rows");
        });
        EXPECT_EQ(fast.written, reference.written);
        EXPECT_EQ(fast.error, reference.error);
    }
}

// The records of an array table share their storage: a row kept alone outlives the table's list.
TEST(TableReader, ARowKeptFromATableOutlivesTheTable) {
    std::shared_ptr<tr_test::Inner> kept;
    {
        auto rows = json_record::ReadTableText<std::shared_ptr<tr_test::Inner>>(
            std::string_view(R"([{"value":1},null,{"value":3,"list":[4,5]}])"), "Datas/T");
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[1], nullptr);
        kept = rows[2];
    }
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->value, 3);
    kept->list.push_back(6);
    EXPECT_EQ(kept->list, (std::vector<int>{4, 5, 6}));
}

// Tables read with their objects' member order come out as the nlohmann parser gives them, errors too.
TEST(TableReader, OrderedTablesReadAsTheNlohmannParserReadsThem) {
    const char* texts[] = {
        R"({"b":1,"a":[1,-2,2.5,"x",true,false,null],"c":{"z":{},"y":[]}})",
        R"({"k":1,"j":2,"k":3})",
        R"([{"2":[5,6],"10":[7]},{"\u00e9\n":"\ud83d\ude00"}])",
        R"({"big":18446744073709551615,"neg":-9223372036854775808,"tiny":1e-300})",
        R"("text")",
        R"({"a":1e400})",
        R"({"a":)",
        R"()",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        std::string padded(text);
        const std::size_t length = padded.size();
        padded.append(json_record::kTextPadding, '\0');
        std::string fast, reference, fastError, referenceError;
        try {
            fast = json_record::ReadOrderedJsonText({std::string_view(padded.data(), length)}, "Datas/T").dump();
        } catch (const DataError& e) {
            fastError = e.what();
        }
        try {
            reference = json_record::ParseOrderedJson(text, "Datas/T").dump();
        } catch (const DataError& e) {
            referenceError = e.what();
        }
        EXPECT_EQ(fast, reference);
        EXPECT_EQ(fastError, referenceError);
    }
}

// Every table InitDatas reads from the generated set, read both ways.
TEST(TableReader, EveryTableOfTheGeneratedSetReadsAsBefore) {
    engine::Debug::SetConsoleEnabled(false);
    const auto root = datatest::GenerateLargeSet(std::filesystem::temp_directory_path() /
                                                 ("table-reader-test-" + std::to_string(::getpid())));
    engine::RuntimeOptions options;
    options.resourceRoot = root;
    options.persistentDataPath = root / "persistent";
    engine::Runtime runtime(options);

    std::set<std::string> checked;
    std::vector<std::string> differing;
    json_record::tableReadCheck = [&](std::string_view context, const nlohmann::json& read,
                                      const nlohmann::json& reference) {
        checked.emplace(context);
        if (read != reference) differing.emplace_back(context);
    };
    ResetGameDataTables();
    const bool loaded = GameDataManager::InitDatas();
    json_record::tableReadCheck = nullptr;
    ResetGameDataTables();
    engine::Debug::SetConsoleEnabled(true);
    std::filesystem::remove_all(root);

    EXPECT_TRUE(loaded);
    EXPECT_EQ(differing, std::vector<std::string>{});
    for (const char* grown : {"Datas/Skills/Equips", "Datas/Skills/EnemySkills", "Datas/Actors/Troops",
                              "Datas/Skills/BulletDatas", "Datas/Skills/BuffData", "Datas/Quest/QuestsStaticData",
                              "Datas/Survival/Props", "Datas/Survival/BigMapData"}) {
        EXPECT_TRUE(checked.contains(grown)) << grown;
    }
    EXPECT_GT(checked.size(), 30u);
}

}  // namespace
