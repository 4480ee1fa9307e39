// The public profile: its score, the block sent to the server and applied only once accepted (and only
// the newest one), the shipped tables, titles, likes and the friend entries read from the server.
#include <filesystem>
#include <string>

#include "engine/object/RuntimeOptions.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"

#include "game/core/EventHandler.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/FriendData.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/meta/progress/TitleSystem.h"
#include "game/player/UserPrefsX.h"
#include "tests/game/server/ServerRequestsFixture.h"

namespace {

// Unwraps a recorded call. Its payload is JSON whose "payload" field is again JSON text, so two
// parses are needed; a missing payload or field falls back to an empty object.
nlohmann::json Sent(const sdk::nakama::InProcessClient::Call& call) {
    const auto outer = nlohmann::json::parse(call.Payload.value_or("{}"));
    return nlohmann::json::parse(outer.value("payload", "{}"));
}

// Starts from an accepted profile with head 3 and chapter 1 while the open map is 4, so a stored
// chapter tells whether a sent block was applied. Requests stay unanswered until Answer(), which
// lets a test look at the state in between.
class Profile : public ServerRequests {
protected:
    void SetUp() override {
        ServerRequests::SetUp();
        PlayerInfoSystem::TakeAccountMetadata(R"({"HeadIconId":3,"Attack":100,"Hp":500,"Chapter":1})");
        UserData::HeadIconId = 3;
        UserData::OpenBigMapIndex = 4;
        // With no star rows the score is attack * 2.5 + hp, here 100 * 2.5 + 500 = 750.
        PlayerInfoSystem::ActorStarScoreDic.clear();
        EventDispatcher::AddEventListener(Texts::EventUpdateUserHeadIcon, EventHandler<>(this, [this] { ++headEvents; }));
    }
    // Answers "update_user_info" with these outcomes in turn.
    void Outcomes(std::vector<bool> outcomes) {
        // The handler owns its list and index, so a new call of Outcomes starts again at the first
        // outcome. Requests beyond the list are accepted.
        server->Register("update_user_info", [outcomes, i = std::size_t{0}](const std::string&) mutable {
            const bool ok = i < outcomes.size() ? outcomes[i++] : true;
            return nlohmann::json{{"IsSuccess", ok}, {"Payload", ""}}.dump();
        });
    }
    int headEvents = 0;
};

TEST_F(Profile, TheScoreReadsTheAcceptedProfileWithoutABattleAndAddsTheStarBonus) {
    EXPECT_DOUBLE_EQ(PlayerInfoSystem::PropertyScore(), 100 * 2.5 + 500) << "no star row: nothing for the stars";
    // Only the 40 of row 0 is added, not the sum of the rows.
    PlayerInfoSystem::ActorStarScoreDic = {{0, 40}, {1, 90}};
    EXPECT_DOUBLE_EQ(PlayerInfoSystem::PropertyScore(), 750 + 40);
}

TEST_F(Profile, AHeadChangeIsShownOnlyOnceTheServerAcceptsIt) {
    struct Case {
        const char* what;
        bool accepted;
        int head, events, storedChapter;
    };
    const Case cases[] = {{"accepted", true, 7, 1, 4}, {"refused", false, 3, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The accepted case leaves head 7 and chapter 4 behind, so the starting profile is
        // restored for every case.
        PlayerInfoSystem::TakeAccountMetadata(R"({"HeadIconId":3,"Attack":100,"Hp":500,"Chapter":1})");
        UserData::HeadIconId = 3;
        Outcomes({c.accepted});
        // Keeps index 0 below pointing at this case's request.
        server->ClearCalls();
        PlayerInfoSystem::SetPlayerMetadata(7, -1);
        ASSERT_EQ(server->Calls().size(), 1u);
        const auto block = Sent(server->Calls()[0]);
        EXPECT_EQ(nlohmann::json::parse(server->Calls()[0].Payload.value())["handlerName"], "SetMetadata");
        EXPECT_EQ(block["HeadIconId"], 7);
        EXPECT_EQ(block["Chapter"], 4) << "below 0: the open map";
        EXPECT_EQ(block["Score"], 750);
        EXPECT_EQ(UserData::HeadIconId, 3) << "nothing changes before the answer";
        Answer();
        EXPECT_EQ(UserData::HeadIconId, c.head);
        EXPECT_EQ(PlayerInfoSystem::UserMetadata.HeadIconId, c.head);
        EXPECT_EQ(PlayerInfoSystem::UserMetadata.Chapter, c.storedChapter);
        EXPECT_EQ(headEvents, c.events);
        // The listener lives through both cases, so the count has to start over.
        headEvents = 0;
    }
}

TEST_F(Profile, KeepingTheHeadSendsTheAcceptedOneAndAnExplicitChapter) {
    Outcomes({true});
    // A head of -1 keeps the accepted head 3, and chapter 2 is sent instead of the open map 4.
    // Acceptance raises no head event because the head stays the same.
    PlayerInfoSystem::SetPlayerMetadata(-1, 2);
    const auto block = Sent(server->Calls().back());
    EXPECT_EQ(block["HeadIconId"], 3);
    EXPECT_EQ(block["Chapter"], 2);
    Answer();
    EXPECT_EQ(headEvents, 0);
}

TEST_F(Profile, OnlyTheNewestBlockIsAppliedAndItCarriesAHeadStillInFlight) {
    // The older block's answer arrives first; applying it would store a profile the server no longer has.
    Outcomes({true, true});
    PlayerInfoSystem::SetPlayerMetadata(7, -1);
    // Sent before the first answer. A block replaces the whole stored profile, so sending the
    // accepted head 3 here would undo the change to 7 that is still on its way.
    PlayerInfoSystem::SetPlayerMetadata(-1, 5);
    ASSERT_EQ(server->Calls().size(), 2u);
    EXPECT_EQ(Sent(server->Calls()[1])["HeadIconId"], 7) << "the newer block keeps the head asked for";
    Answer();
    // Chapter 5 comes from the second block; the first one carried 4. Both carry head 7, yet the
    // change is announced once.
    EXPECT_EQ(PlayerInfoSystem::UserMetadata.Chapter, 5);
    EXPECT_EQ(UserData::HeadIconId, 7);
    EXPECT_EQ(headEvents, 1);

    // The newest refused: the older one's acceptance is not taken for it.
    Outcomes({true, false});
    // The first block is accepted but is no longer the newest, and the newest is refused. Neither
    // is applied, so head 7 and chapter 5 remain from the round before.
    PlayerInfoSystem::SetPlayerMetadata(9, -1);
    PlayerInfoSystem::SetPlayerMetadata(-1, 6);
    Answer();
    EXPECT_EQ(PlayerInfoSystem::UserMetadata.Chapter, 5);
    EXPECT_EQ(UserData::HeadIconId, 7);
}

TEST_F(Profile, TheBlockHasItsOwnEquipmentListSoARefusalLeavesTheAcceptedOne) {
    // The accepted list sits behind a shared pointer. A new block that filled the same list would
    // change the accepted profile before the server had answered, and a refusal could not bring
    // item 11 back.
    PlayerInfoSystem::UserMetadata.Equips = std::make_shared<std::vector<EquipData>>(std::vector<EquipData>{{11, 2, 3}});
    EquipSystem::EquipedEquipDic.clear();
    // Of this worn item only the id 40, quality 5 and level 7 go into the block.
    EquipSystem::EquipedEquipDic[1] = EquipDynamicData{1, 40, 5, 7, true, 0};
    Outcomes({false});
    PlayerInfoSystem::SetPlayerMetadata(-1, -1);
    const auto block = Sent(server->Calls().back());
    EXPECT_EQ(block["Equips"], nlohmann::json::parse(R"([{"Id":40,"Quality":5,"Level":7}])"));
    Answer();
    ASSERT_EQ(PlayerInfoSystem::UserMetadata.Equips->size(), 1u);
    EXPECT_EQ(PlayerInfoSystem::UserMetadata.Equips->front().Id, 11);
    // The worn equipment is static, so it is cleared to keep it out of blocks built by later
    // tests.
    EquipSystem::EquipedEquipDic.clear();
}

TEST_F(Profile, LikesAndTopChecksSendTheirRecordsAndTheDaysLikesAreRead) {
    RankingSystem::AddRankingLikeIdToday(RankingType::Chapter, "u2", nullptr);
    RankingSystem::GetLikeRanking(RankingType::PropertyScore, {"u2", "u3"}, nullptr);
    const auto calls = server->Calls();
    ASSERT_EQ(calls.size(), 2u);
    // The whole text is compared, so the field order, the escaped inner JSON and the ranking type
    // sent by name all count.
    EXPECT_EQ(calls[0].Payload.value(), R"({"handlerName":"LikeRanking","payload":"{\"RankingType\":\"Chapter\",\"LikeId\":\"u2\"}"})");
    EXPECT_EQ(calls[1].Payload.value(),
              R"({"handlerName":"GetLikeRanking","payload":"{\"RankingType\":\"PropertyScore\",\"UserIds\":[\"u2\",\"u3\"]}"})");
    // Both requests were made with a null callback, so the answers must get through without one.
    Answer();

    EXPECT_TRUE(RankingSystem::RankingLikeIdsToday().empty());
    // A key may be a number or a name: "3" reads as Chapter, and "PropertyScore" is matched by its
    // name.
    UserData::userActivityData = json_record::ReadRecord<UserActivityData>(
        nlohmann::json::parse(R"({"RankingLikeIdsToday":{"3":"u2","PropertyScore":"u9"}})"), "activity");
    const auto likes = RankingSystem::RankingLikeIdsToday();
    EXPECT_EQ(likes.at(RankingType::Chapter), "u2");
    EXPECT_EQ(likes.at(RankingType::PropertyScore), "u9");
    UserData::userActivityData.reset();
}

TEST_F(Profile, AFriendEntryReadsItsProfileTextAndAnEmptyOneHasNone) {
    // The profile is JSON text inside the entry and needs a parse of its own.
    const auto entry = FriendIdData::Parse(
        R"({"id":"u2","display_name":"Bo","online":true,"sequence_id":42,"metadata":"{\"AvatarId\":105,\"Attack\":300}"})");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->sequence_id, 42);
    ASSERT_TRUE(entry->MetaData);
    EXPECT_EQ(entry->MetaData->AvatarId, 105);
    EXPECT_EQ(entry->MetaData->Attack, 300);
    // An empty profile text still gives an entry, only without a profile. An array in place of an
    // object gives no entry at all.
    const auto bare = FriendIdData::Parse(R"({"id":"u3","metadata":""})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->MetaData);
    EXPECT_FALSE(FriendIdData::Parse("[1]"));
}

TEST(ProfileTables, TheShippedTablesLoadWithTheDefaultHeadEveryBoardAndTheirTitles) {
    engine::RuntimeOptions options;
    options.resourceRoot = std::filesystem::path(SC_SOURCE_DIR) / "resources";
    engine::Runtime runtime(options);
    engine::LogCapture logs;
    PlayerInfoSystem::LoadStaticDatas();
    TitleSystem::LoadStaticDatas();
    RankingSystem::LoadStaticDatas();
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning) + logs.Count(engine::LogLevel::Error), 0);
    EXPECT_NE(PlayerInfoSystem::GetPlayerHeadInfo(StaticDatas::DefaultHeadIconId), nullptr);
    EXPECT_FALSE(PlayerInfoSystem::ActorStarScoreDic.empty());
    for (RankingType type : {RankingType::WorldBoss, RankingType::PropertyScore, RankingType::MainFightDamage,
                             RankingType::Chapter, RankingType::Defense}) {
        ASSERT_TRUE(RankingSystem::RankingTypeDic.contains(type));
        // Goes from the type to its row, from the row's id to the second dictionary and back to
        // the type, which shows that both dictionaries agree.
        EXPECT_EQ(RankingSystem::RankingTypeDicById.at(RankingSystem::RankingTypeDic.at(type)->RankingId)->RankingType, type);
    }
    ASSERT_NE(TitleSystem::GetRankingTitle(RankingType::PropertyScore), nullptr);
    // A board without a title answers null, which is a normal result here.
    EXPECT_EQ(TitleSystem::GetRankingTitle(RankingType::Defense), nullptr);
}

}  // namespace
