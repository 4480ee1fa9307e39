// The ranking list: others' records with their defaults, the player's own with the current look.
#include <string>

#include "game/data/StaticDatas.h"
#include "game/meta/roles/TroopSystem.h"
#include "tests/game/server/ServerRequestsFixture.h"
#include "game/meta/progress/RankingInfo.h"
#include "game/server/LeaderboardRecordList.h"

namespace {

using sdk::nakama::LeaderboardRecord;

// The name is derived from the owner id, so "u2" becomes "u2-name". The ranking test relies on
// that when it checks which rows show the server's name and which show the local one.
LeaderboardRecord Record(const std::string& owner, const std::string& metadata, std::int64_t rank, std::int64_t score) {
    LeaderboardRecord record;
    record.OwnerId = owner;
    record.Username = owner + "-name";
    record.Metadata = metadata;
    record.Rank = rank;
    record.Score = score;
    return record;
}

TEST_F(ServerRequests, RankingRecordsReadOthersDefaultsAndTheOwnLocalLook) {
    // The defaults (100, 101, 1), the local look (9, 105, 4) and the server metadata hold
    // different numbers for the same field, so a value read from the wrong source fails the
    // comparison.
    StaticDatas::DefaultHeadIconId = 100;
    StaticDatas::DefaultTroopId = 101;
    StaticDatas::DefaultSoulId = 1;
    UserData::UserName = "Me now";
    UserData::HeadIconId = 9;
    UserData::SelectedSoulId = 4;
    UserData::userEquipData.emplace().SelectedTroopId = 105;
    std::vector<std::string> owners;
    // The expectations in this script run when the request is answered. The owners are copied out
    // so that the check after Answer() also fails if the script was never called.
    server->LeaderboardScript = [&](const std::string& id, const std::vector<std::string>& ownerIds, int limit,
                                    const std::string& cursor) {
        EXPECT_EQ(id, "chapter");
        EXPECT_EQ(limit, 100);
        EXPECT_EQ(cursor, "");
        owners = ownerIds;
        sdk::nakama::Answer<sdk::nakama::LeaderboardRecordList> answer;
        answer.Value.Records = {
            Record("u2", R"({"HeadIconId":0,"AvatarId":0,"WeaponSkinId":0,"WeaponId":7})", 1, 900),
            Record("u3", "", 2, 800),
            Record("me", R"({"HeadIconId":1,"AvatarId":102,"WeaponId":2})", 3, 700),
        };
        // The player's record is sent twice, in the main list and as an owner record, because both
        // lists have to receive the local look.
        answer.Value.OwnerRecords = {answer.Value.Records[2]};
        answer.Value.RankCount = 3;
        return answer;
    };
    std::optional<LeaderboardRecordList> list;
    UserData::GetRankingList("chapter", [&](bool ok, const std::optional<LeaderboardRecordList>& got) {
        EXPECT_TRUE(ok);
        list = got;
    });
    Answer();
    EXPECT_EQ(owners, std::vector<std::string>{"me"});
    // Stops the test here when no list came, since the lines below dereference the optional.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->Records.size(), 3u);
    EXPECT_EQ(list->RankCount, "3");
    const RankingInfo& other = list->Records[0];
    EXPECT_EQ(other.Name, "u2-name");
    // The metadata carried 0 for head icon and avatar, and 0 is expected to count as not set: 100
    // and 101 are the defaults from the top of the test. The weapon, sent as 7, is kept.
    EXPECT_EQ(other.HeadIconId, 100);
    EXPECT_EQ(other.AvatarId, 101);
    EXPECT_EQ(other.WeaponId, 7);
    EXPECT_EQ(other.Ranking, 1);
    EXPECT_EQ(other.Score, 900);
    EXPECT_EQ(list->Records[1].WeaponId, 1) << "no profile at all: the default weapon";
    // For the player's own rows the stored metadata (1, 102, 2) loses to the current local values
    // 9, 105 and 4. The rank still comes from the server.
    for (const RankingInfo& own : {list->Records[2], list->OwnerRecords.at(0)}) {
        EXPECT_EQ(own.Name, "Me now");
        EXPECT_EQ(own.HeadIconId, 9);
        EXPECT_EQ(own.AvatarId, 105);
        EXPECT_EQ(own.WeaponId, 4);
        EXPECT_EQ(own.Ranking, 3);
    }
}

TEST_F(ServerRequests, AFailedRankingListAnswersFailure) {
    std::vector<bool> answers;
    UserData::GetRankingList("chapter", [&](bool ok, const std::optional<LeaderboardRecordList>& list) {
        // Collecting the answers in a vector checks their number as well as their value: a
        // callback that never runs, or runs twice, does not equal {false}.
        answers.push_back(ok && list);
    });
    Answer();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Error GetWorldBossRankingList: "), 1);
}

}  // namespace
