// The members of the player's blocks that keep part of a reply as JSON: they must come back out exactly
// as they went in, and a copied block must not share them with its source.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/data/JsonRecordIO.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserEquipData.h"
#include "game/player/UserSummerData.h"

namespace {

template <class Block>
nlohmann::json RoundTrip(const nlohmann::json& in) {
    return json_record::WriteRecord(json_record::ReadRecord<Block>(in, "block"));
}

TEST(KeptJson, BlocksWriteTheirJsonMembersBackAsRead) {
    struct Case {
        const char* name;
        nlohmann::json (*roundTrip)(const nlohmann::json&);
        const char* member;
        const char* value;
    };
    const Case cases[] = {
        {"equip parts", &RoundTrip<UserEquipData>, "ActorUsedParts",
         R"({"101": {"Head": {"Type": 1, "StatsId": 5, "ShowId": 6}}, "102": null, "103": [1, "x", 2.5]})"},
        {"expedition cards", &RoundTrip<UserActivityData>, "CachedExpeditionCards",
         R"([{"Star": 2, "OverrideRewards": [{"Type": "Coin", "Count": 5}]}, null, 7, "text", {}])"},
        {"summer cards", &RoundTrip<UserSummerData>, "SummerMatchInfos", R"([{"Id": 3, "Nested": {"A": [true, false]}}])"},
        {"summer dictionary", &RoundTrip<UserSummerData>, "SummerMatchDic", R"({"4": {"Id": 4}, "5": 0.125})"},
    };
    for (const Case& c : cases) {
        const nlohmann::json value = nlohmann::json::parse(c.value);
        const nlohmann::json out = c.roundTrip(nlohmann::json{{c.member, value}});
        ASSERT_TRUE(out.contains(c.member)) << c.name;
        EXPECT_EQ(out[c.member], value) << c.name;
    }
    // Left out of the reply, left out of what is written.
    EXPECT_FALSE(RoundTrip<UserEquipData>(nlohmann::json::object()).contains("ActorUsedParts"));
}

TEST(KeptJson, ACopiedBlockOwnsItsJson) {
    UserSummerData source;
    source.SummerMatchDic = std::map<int, JsonValue>{{1, nlohmann::json{{"Id", 1}}}};
    UserSummerData copy = source;
    source.SummerMatchDic->at(1) = nlohmann::json{{"Id", 2}};
    EXPECT_EQ(copy.SummerMatchDic->at(1).Get()["Id"], 1);
    copy = source;
    source.SummerMatchDic.reset();
    EXPECT_EQ(copy.SummerMatchDic->at(1).Get()["Id"], 2);
    EXPECT_TRUE(JsonValue().Get().is_null());
}

}  // namespace
