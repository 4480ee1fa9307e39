// Every procedure of the game, called as the client calls it, answers the record the client reads.
#include <gtest/gtest.h>

#include "tests/apps/local-server/RulesFixture.h"

namespace local_server_test {
namespace {

// Each procedure, called as the client calls it, answers the record the client reads.
TEST_F(LocalServerRules, EveryProcedureAnswersItsRecord) {
    std::string battle = StartBattle();
    enum Shape { Response, Login, QuestBlock, QuestList, Prepare, Inbox, FriendFetch, Texts };
    struct Case {
        const char* id;
        nlohmann::json payload;
        Shape shape;
        std::vector<const char*> keys;  // members of the record (or of its Payload) the client reads
    } cases[] = {
        {"user_login", {{"IsRestoreData", true}}, Login, {"ServerTime", "Currencies", "Maps", "Stats", "Quests"}},
        {"user_resume", nlohmann::json::object(), Login, {"ServerTime", "Currencies"}},
        {"get_user_datas", "", Response, {"Currencies", "Stats", "Maps", "Quests", "Friends"}},
        {"get_user_online_energy", "", Response, {"Currencies", "Stats"}},
        {"write_to_cloud", {{"Timestamp", "1"}, {"Payload", R"({"lastSaveTime":"1"})"}}, Response, {}},
        {"read_from_cloud", {{"Timestamp", "1"}}, Response, {}},
        {"report_error", {{"Place", "p"}, {"Exception", "e"}, {"Payload", ""}}, Response, {}},
        {"create_order", {{"ProductId", "com.vessmark.diamond60"}}, Prepare, {"GameOrderId", "ProductId", "Price"}},
        {"validate_pay", {{"GameOrderId", "none"}}, Response, {"GameOrderId", "Status"}},
        {"repair_pay", {{"ChannelOrderId", "ch-1"}, {"ProductId", "com.vessmark.diamond60"}, {"Receipt", "paid:ch-1"}},
         Response, {"GameOrderId", "OrderId", "Rewards"}},
        {"purchase_validate", {{"productId", "com.vessmark.diamond60"}, {"gameOrderId", "g-1"}, {"receipt", "paid:g-1"}},
         Response, {"success", "rewards"}},
        {"purchase_validate_batch", nlohmann::json::array(), Response, {}},
        {"purchase", {{"productName", "VideoEnergy"}, {"payload", nullptr}, {"source", "s"}}, Response, {}},
        {"redeem_code", {{"Code", "WELCOME"}}, Response, {"IsSuccess", "Message", "Rewards"}},
        {"recharge_month_card_handler", {{"handlerName", "UseMonthCardAdTicket"}, {"payload", nullptr}}, Response, {}},
        {"map_start", {{"Category", "Main"}, {"MapId", 1}}, Response, {"IsSuccess", "BattleId", "BigMapId"}},
        {"map_finished", {{"Category", "Main"}, {"MapId", 1}, {"BattleId", battle}, {"Duration", 10}}, Response, {}},
        {"map_extra_reward", {{"BattleId", battle}}, Response, {}},
        {"map_break_off", {{"BattleId", "none"}}, Response, {}},
        {"map_sweep", {{"Category", "Main"}, {"MapId", 1}}, Response, {"Message"}},
        {"map_challenge_finished", {{"groupId", 3}, {"index", 2}}, Response, {}},
        {"equip_handler", {{"HandlerName", "x"}}, Response, {}},
        {"defense_handler", {{"HandlerName", "x"}}, Response, {}},
        {"boss_ranking_handler", nlohmann::json::object(), Response, {}},
        {"ranking_handler", nlohmann::json::object(), Response, {}},
        {"blessing_buff", nlohmann::json::object(), Response, {}},
        {"friend_handler", {{"HandlerName", "RecommendFriends"}, {"Payload", R"({"Limit":10})"}}, Response,
         {"IsSuccess", "Friends"}},
        {"update_user_info", {{"handlerName", "Rename"}, {"payload", R"({"NickName":"Hero"})"}}, Response, {}},
        {"fetch_friend_messages", {{"Limit", 100}}, FriendFetch, {"CacheableCursor", "Messages", "Friends"}},
        {"fetch_inbox_mails", {{"Limit", 10}}, Inbox, {"CacheableCursor", "Mails"}},
        {"claim_inbox_reward", nlohmann::json::array(), Response, {}},
        {"fetch_inbox_texts", "", Texts, {}},
        {"get_quest_datas", "", QuestBlock, {"Quests", "NewbieSeven", "GrowthFund"}},
        {"get_quest_datas", "NewbieSeven", QuestList, {}},
        {"update_quests_data", nlohmann::json::object(), QuestBlock, {"Quests"}},
        {"claim_quest_reward", {{"questId", 1}, {"questGroup", "Quests"}}, Response, {}},
        {"claim_chest_reward", {{"chestType", "Daily"}, {"chestId", 20}, {"source", "s"}}, Response, {}},
        {"open_chest_reward", {{"chestIdx", 1}, {"count", 1}, {"key", "Video"}, {"source", "s"}, {"activityId", -1}},
         Response, {}},
        {"delete_user_all_data", "", Response, {}},
    };
    for (auto& k : cases) {
        auto r = c.Rpc(k.id, k.payload);
        ASSERT_FALSE(r.is_null()) << k.id << " failed";
        switch (k.shape) {
            case Response: {
                ASSERT_TRUE(r.is_object() && r.contains("IsSuccess") && r.contains("Payload")) << k.id << r.dump();
                if (k.keys.empty()) break;
                auto inner = nlohmann::json::parse(r["Payload"].get<std::string>(), nullptr, false);
                for (auto key : k.keys)
                    EXPECT_TRUE(r.contains(key) || (inner.is_object() && inner.contains(key))) << k.id << " lacks " << key;
                break;
            }
            case Prepare: {
                EXPECT_EQ(r["IsSuccess"], true) << k.id;
                auto inner = nlohmann::json::parse(r["Payload"].get<std::string>());
                for (auto key : k.keys) EXPECT_TRUE(inner.contains(key)) << k.id << " lacks " << key;
                break;
            }
            case QuestList: EXPECT_TRUE(r.is_array()) << k.id; break;
            case Texts: EXPECT_TRUE(r.is_object()) << k.id; break;
            default:
                ASSERT_TRUE(r.is_object()) << k.id;
                for (auto key : k.keys) EXPECT_TRUE(r.contains(key)) << k.id << " lacks " << key;
        }
    }
}

}  // namespace
}  // namespace local_server_test
