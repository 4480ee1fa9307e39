/*
 * Exercises several small data records, each in its own test: computed results, text output,
 * conversion to engine types, defaults, and whether a copy owns or shares its lists. Rows mostly
 * come from inline JSON through json_record, so missing members also show which defaults the
 * records carry. The longest test follows a popup page from template and properties to finished
 * HTML.
 */
#include <gtest/gtest.h>

#include "game/data/AnimEventInfo.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/MergeEvoData.h"
#include "game/data/PlayerInfoMetadata.h"
#include "game/data/Point.h"
#include "game/data/PopupTemplate.h"
#include "game/data/PropInfo.h"
#include "game/data/ToolInfo.h"
#include "game/data/UnlockableInfo.h"

namespace {

using json_record::ReadRecord;
using nlohmann::json;

TEST(PropInfo, ExperienceFixedAtDropScalesWithSpawnSteps) {
    struct Case {
        const char* row;
        int spawnSteps;
        int result;
    };
    // With Params [5, 3] the result stays 5 at 2 steps and doubles to 10 at 3, because only whole
    // multiples of the second number count. Lists of one or three entries give the first number
    // without growth. Another action, or a row not fixed at drop, gives 0.
    for (auto c : {Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5, 3]})", 0, 5},
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5, 3]})", 2, 5},
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5, 3]})", 3, 10},
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5, 3, 1]})", 9, 5},
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5]})", 9, 5},
                   Case{R"({"Action": "EXP", "Params": [5, 3]})", 9, 0},
                   Case{R"({"Action": "Coin", "IsResultAtDrop": true, "Params": [5, 3]})", 9, 0},
                   // Rows that would read past the list or divide by zero.
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true})", 9, 0},
                   Case{R"({"Action": "EXP", "IsResultAtDrop": true, "Params": [5, 0]})", 9, 5}}) {
        auto prop = ReadRecord<PropInfo>(json::parse(c.row), "Datas/Survival/Props[0]");
        // The row and step count are printed on failure, since the loop alone would not tell which
        // case broke.
        EXPECT_EQ(prop.GetResult(c.spawnSteps), c.result) << c.row << " at " << c.spawnSteps;
    }
}

TEST(PropInfo, CloneOwnsItsParameters) {
    PropInfo prop;
    prop.Params = std::vector<int>{1, 2};
    PropInfo copy = prop.Clone();
    // Growing the copy's list must leave the source at two entries, which fails if the two share
    // one vector.
    copy.Params->push_back(3);
    EXPECT_EQ(prop.Params->size(), 2u);
}

TEST(ToolInfo, ModeDamageAndText) {
    // The rows mix both spellings of an enumeration: AttackMode 2 reads as Area and "Closest" by
    // name, while ToolType is given once as "Wood" and once as 2 for Stone.
    auto tools = json_record::ReadTable<ToolInfo>(
        json::parse(R"([{"ToolType": "Wood", "Name": "斧头", "AttackMode": 2, "BaseDamage": 10,
                         "PlayerAttackFactor": 0.5, "AttackInterval": 1.5, "AttackRange": 2, "FrontAngle": 60},
                        {"ToolType": 2, "AttackMode": "Closest"}])"),
        "Datas/Tools/ToolConfig");
    EXPECT_EQ(tools[0].GetAttackMode(), ToolAttackMode::Area);
    EXPECT_EQ(tools[1].GetAttackMode(), ToolAttackMode::Closest);
    EXPECT_EQ(tools[1].ToolType, StackType::Stone);
    // Without a player attack value only the base damage of 10 counts; with 300 it is 10 + 300 *
    // 0.5 = 160.
    EXPECT_FLOAT_EQ(tools[0].CalculateDamage(std::nullopt), 10.0f);
    EXPECT_FLOAT_EQ(tools[0].CalculateDamage(300), 160.0f);
    // Area is printed as the number 2, while the tool below prints Closest by name. Whole floats
    // appear without decimals.
    EXPECT_EQ(tools[0].ToString(),
              "ToolInfo: 斧头 - Type: Wood, Interval: 1.5s, Range: 2m, Damage: 10, Angle: 60°, Mode: 2");

    // The expected text ties the constructor's order down: 1, 2 and 3 come out as interval, range
    // and damage, and 45 as the angle. Swapping two of these parameters would still compile.
    ToolInfo made(StackType::Stone, "Pick", 1, 2, 3, 0.1f, 45, ToolAttackMode::Closest);
    EXPECT_EQ(made.ToString(),
              "ToolInfo: Pick - Type: Stone, Interval: 1s, Range: 2m, Damage: 3, Angle: 45°, Mode: Closest");
    EXPECT_FLOAT_EQ(made.HurtDelay, 0.0f);
}

TEST(AnimEventInfo, ToEventCarriesTimeNameAndText) {
    auto info = ReadRecord<AnimEventInfo>(
        json::parse(R"({"time": 0.25, "functionName": "OnFire", "stringParameter": "muzzle"})"), "clip");
    engine::AnimationEvent event = info.ToEvent();
    EXPECT_FLOAT_EQ(event.time, 0.25f);
    EXPECT_EQ(event.functionName, "OnFire");
    EXPECT_EQ(event.stringParameter, "muzzle");
    // The JSON gives no int parameter, so the event must carry 0.
    EXPECT_EQ(event.intParameter, 0);
}

TEST(MergeEvoData, MergeIdsFromOneOrManyIdentifiers) {
    auto evolved = std::make_shared<EquipInfo>();
    // An identifier of 0 means no merge id, just like nullopt below, so neither adds an entry; 12
    // gives a list of one.
    EXPECT_TRUE(MergeEvoData(evolved, 0).MergeIds.empty());
    EXPECT_EQ(MergeEvoData(evolved, 12).MergeIds, std::vector<int>{12});
    EXPECT_TRUE(MergeEvoData(evolved, std::nullopt).MergeIds.empty());

    std::optional<std::vector<int>> ids = std::vector<int>{3, 4};
    MergeEvoData many(evolved, ids);
    // Changing the caller's list after construction must not reach the record, so the ids have to
    // be copied.
    ids->push_back(5);
    EXPECT_EQ(many.MergeIds, (std::vector<int>{3, 4}));
    // Comparing the pointers shows that the record refers to the same EquipInfo, not to a
    // duplicate.
    EXPECT_EQ(many.BaseInfo, evolved);
}

TEST(PlayerInfoMetadata, CloneNewSharesItsLists) {
    PlayerInfoMetadata source;
    // The lists are created up front because the copy dereferences these pointers below.
    source.Equips = std::make_shared<std::vector<EquipData>>();
    source.SkinTriggerIds = std::make_shared<std::vector<int>>();
    source.SkinSlots = std::make_shared<std::map<PartType, SkinSystem::PartSlotInfo>>();
    source.Score = 12.5;
    PlayerInfoMetadata copy = source.CloneNew();
    // CloneNew copies the pointers and not the lists, so edits made through the copy appear in the
    // source. Score is a plain value and stays separate. Code that needs independent lists must
    // copy them itself.
    copy.Equips->push_back({101, 3, 4});
    (*copy.SkinSlots)[PartType::Body].StatsId = 3;
    copy.SkinTriggerIds->push_back(9);
    copy.Score = 1;
    EXPECT_EQ(source.Equips->size(), 1u);
    EXPECT_EQ(source.SkinTriggerIds->size(), 1u);
    EXPECT_EQ((*source.SkinSlots)[PartType::Body].StatsId, 3);
    EXPECT_DOUBLE_EQ(source.Score, 12.5);
}

TEST(Point, ConvertsWithVectors) {
    Point p = Point::FromVector3({1, 2, 3});
    EXPECT_EQ(json_record::WriteRecord(p), json::parse(R"({"x": 1, "y": 2, "z": 3})"));
    // The row leaves out y, which then reads as 0.
    engine::Vector3 v = ReadRecord<Point>(json::parse(R"({"x": -1.5, "z": 4})"), "save").ToVector3();
    EXPECT_FLOAT_EQ(v.x, -1.5f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
    EXPECT_FLOAT_EQ(v.z, 4.0f);
    UnlockableInfo spot;
    EXPECT_EQ(spot.SpawnId, 0);
    EXPECT_FALSE(spot.Ids);
}

TEST(PopupTemplate, GenerateHtml) {
    using UI::WebViewPopup::PopupTemplate;
    PopupTemplate page;
    page.htmlTemplate = "<html><body><p>{{playerName}} {{level}} {{missing}} {{playerName}}</p></body></html>";
    // Without properties the placeholders stay in the page as written.
    EXPECT_EQ(page.GenerateHTML(nullptr), page.htmlTemplate);

    // A key with no value is replaced by nothing, which leaves two spaces after Ann; a key that is
    // absent keeps its placeholder. Both uses of playerName are replaced.
    PopupTemplate::Properties data{{"playerName", "Ann"}, {"level", std::nullopt}};
    EXPECT_EQ(page.GenerateHTML(&data), "<html><body><p>Ann  {{missing}} Ann</p></body></html>");

    // A style needs a head to go into; the script goes before the end of the body.
    page.cssStyle = "p{}";
    page.javascriptCode = "go()";
    EXPECT_EQ(page.GenerateHTML(nullptr),
              "<html><body><p>{{playerName}} {{level}} {{missing}} {{playerName}}</p>"
              "<script>go()</script></body></html>");
    // This page has a head but no body, so the style goes in and the script is left out.
    page.htmlTemplate = "<head></head>{{playerName}}";
    EXPECT_EQ(page.GenerateHTML(&data), "<head><style>p{}</style></head>Ann");

    // A template asset without its popup settings gets the defaults.
    auto stored = ReadRecord<PopupTemplate>(
        json::parse(R"({"templateName": "notice", "defaultConfig": {"position": "Custom",
                        "customPosition": {"x": 10, "y": -4}, "textColor": {"r": 1, "a": 1}}})"),
        "popup");
    EXPECT_EQ(stored.defaultConfig.position, UI::WebViewPopup::PopupPosition::Custom);
    EXPECT_FLOAT_EQ(stored.defaultConfig.customPosition.y, -4.0f);
    // The settings were given only in part: size, background colour and canClose keep their
    // defaults beside the members that were read.
    EXPECT_FLOAT_EQ(stored.defaultConfig.size.x, 800.0f);
    EXPECT_FLOAT_EQ(stored.defaultConfig.textColor.r, 1.0f);
    EXPECT_FLOAT_EQ(stored.defaultConfig.backgroundColor.g, 1.0f);
    EXPECT_TRUE(stored.defaultConfig.canClose);
    EXPECT_FLOAT_EQ(ReadRecord<PopupTemplate>(json::object(), "popup").defaultConfig.size.y, 600.0f);

    // A value is shown as text, never run as markup.
    PopupTemplate::Properties hostile{{"playerName", "<script>steal('x')</script>&"}};
    // Every special character is escaped exactly once; the ampersands that escaping itself adds
    // must not be escaped again.
    EXPECT_EQ(page.GenerateHTML(&hostile),
              "<head><style>p{}</style></head>&lt;script&gt;steal(&#39;x&#39;)&lt;/script&gt;&amp;");
}

}  // namespace
