// Friends and profiles: the lists from the server's friend listing, the messages, the actions and
// another player's profile.
#include <string>
#include <vector>

#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "tests/game/server/ServerRequestsFixture.h"
#include "game/meta/progress/FriendData.h"
#include "game/server/FriendMessage.h"

namespace {

using sdk::nakama::ApiResponseError;
using sdk::nakama::FriendList;
using sdk::nakama::FriendState;
using sdk::nakama::User;

// Empty metadata stands for a player who has saved no profile. The fixed sequence id 1024 returns
// in the expectations, both as a field and as part of the default nickname.
User AUser(const std::string& id, const std::string& metadata = "", const std::string& name = "") {
    User user;
    user.Id = id;
    user.DisplayName = name;
    user.Metadata = metadata;
    user.SequenceId = 1024;
    return user;
}

// The fake listing holds 150 friends in pages of 100 and 50, and nothing for other states. Four
// requests are expected in all: two for the friends' pages and two more that get empty lists.
// Entry 0 has no metadata, so it shows the defaults, while the last entry shows the values read
// from a profile.
TEST_F(ServerRequests, FriendsAreListedPageByPageWithDefaultsForAMissingProfile) {
    StaticDatas::DefaultHeadIconId = 100;
    struct Asked {
        std::optional<FriendState> state;
        int limit;
        std::string cursor;
    };
    std::vector<Asked> asked;
    server->FriendsScript = [&](std::optional<FriendState> state, int limit, const std::string& cursor) {
        asked.push_back({state, limit, cursor});
        sdk::nakama::Answer<FriendList> answer;
        // An empty optional also compares unequal to Friend, so a listing with no state gets the
        // empty answer too. That answer has no cursor, which ends its listing after one request.
        if (state != FriendState::Friend) return answer;
        const int first = cursor.empty() ? 0 : 100;
        const int count = cursor.empty() ? 100 : 50;
        for (int i = first; i < first + count; ++i) {
            sdk::nakama::Friend entry;
            entry.User = AUser("f" + std::to_string(i), i == 0 ? "" : R"({"HeadIcon":7,"AvatarId":102,"WeaponSkinId":3})",
                               "n" + std::to_string(i));
            answer.Value.Friends.push_back(entry);
        }
        // The empty cursor on the second page tells the caller to stop; with a cursor left in
        // place it would go on asking.
        answer.Value.Cursor = cursor.empty() ? "page2" : "";
        return answer;
    };
    UserData::GetFriendData();
    Answer();
    // The second page can be asked for only once the first has delivered its cursor, so a second
    // round of answers is needed before the list is complete.
    Answer();
    ASSERT_EQ(UserData::FriendBothList.size(), 150u);
    // In the friend list a missing weapon skin reads as -1, whereas a single player's profile
    // without skin or weapon reads as 0. The equips must be present but empty, so that readers
    // need not handle their absence.
    const FriendData& bare = UserData::FriendBothList[0];
    EXPECT_EQ(bare.HeadIcon, 100);
    EXPECT_EQ(bare.AvatarId, 0);
    EXPECT_EQ(bare.WeaponSkinId, -1);
    EXPECT_TRUE(bare.Equips && bare.Equips->empty());
    EXPECT_EQ(bare.AddedTime, "");
    EXPECT_EQ(bare.NickName, "n0");
    EXPECT_EQ(bare.UserSequenceId, 1024);
    const FriendData& dressed = UserData::FriendBothList[149];
    EXPECT_EQ(dressed.UserId, "f149");
    EXPECT_EQ(dressed.HeadIcon, 7);
    EXPECT_EQ(dressed.AvatarId, 102);
    EXPECT_EQ(dressed.WeaponSkinId, 3);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[0].limit, 100);
    EXPECT_EQ(asked.back().cursor, "page2") << "the second page follows the listing's own cursor";
}

TEST_F(ServerRequests, AFailedFriendPageKeepsTheListAsItWas) {
    // One blank entry is enough here: a failed page must neither clear the list nor add to it.
    UserData::FriendApplyList = {FriendData{}};
    server->FriendsScript = [](std::optional<FriendState>, int, const std::string&) {
        sdk::nakama::Answer<FriendList> answer;
        answer.Error = ApiResponseError{500, 13, "down"};
        return answer;
    };
    UserData::GetFriendDataInfo(2, UserData::FriendApplyList);
    Answer();
    EXPECT_EQ(UserData::FriendApplyList.size(), 1u);
}

// Two fetches run, one answered and one failing. Both must call back, since a caller waiting for
// the end would otherwise wait forever, and the failing one must leave the two fetched messages in
// place.
TEST_F(ServerRequests, FriendMessagesStartAtTheirFirstPageAndAlwaysFinish) {
    // The inbox keeps its own cursor in this shared field. It is filled beforehand so that it
    // would show up in the payload if the friend messages used it by mistake.
    UserData::lastCursor = "mail-cursor-7";
    std::vector<std::string> sent;
    bool fail = false;
    server->Register("fetch_friend_messages", [&](const std::string& payload) -> std::string {
        sent.push_back(payload);
        if (fail) throw ApiResponseError{500, 13, "down"};
        // The action arrives once as a number and once as a name, and both forms must be read: 5
        // becomes Gift and "Accept" becomes Accept. The reply also carries a cursor, "f1", yet the
        // second request is expected without one.
        return R"({"CacheableCursor":"f1","Messages":[{"Id":"m1","Action":5},{"Id":"m2","Action":"Accept"}],
                   "Friends":{"FriendGetEnergyCount":3}})";
    });
    // A message that came by push is already in the list. The fetch must replace the list, not
    // append to it, so two messages remain rather than three.
    FriendMessage pushed;
    pushed.Id = "pushed";
    UserData::InsertFriendMessage(pushed);
    int finished = 0;
    UserData::FetchFriendMessages([&] { ++finished; });
    Answer();
    ASSERT_EQ(UserData::FriendMessageList.size(), 2u) << "the fetched list replaces pushed messages";
    EXPECT_EQ(UserData::FriendMessageList[0]->Action, FriendActionType::Gift);
    EXPECT_EQ(UserData::FriendMessageList[1]->Action, FriendActionType::Accept);
    EXPECT_EQ(UserData::FriendGetEnergyCount(), 3);
    fail = true;
    UserData::FetchFriendMessages([&] { ++finished; });
    Answer();
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(UserData::FriendMessageList.size(), 2u);
    EXPECT_EQ(sent, (std::vector<std::string>{R"({"Limit":100})", R"({"Limit":100})"}))
        << "never the mail's cursor";
}

// A refusal still hands over the server's payload, as it holds the text to show, while a thrown
// error leaves no payload at all. In each case the callback must run exactly once.
TEST_F(ServerRequests, FriendActionsAnswerTheServersVerdict) {
    struct Case {
        std::string reply;
        bool thrown;
        bool ok;
        std::optional<std::string> payload;
    };
    for (const Case& c : {Case{R"({"IsSuccess":true,"Payload":"{}"})", false, true, "{}"},
                          Case{R"({"IsSuccess":false,"Payload":"已是好友"})", false, false, "已是好友"},
                          Case{"", true, false, std::nullopt}}) {
        // The handler is registered anew for each case and reads the case by reference. This holds
        // because the request is answered before the loop moves on.
        server->Register("friend_handler", [&](const std::string&) -> std::string {
            if (c.thrown) throw ApiResponseError{500, 13, "boom"};
            return c.reply;
        });
        std::vector<std::pair<bool, std::optional<std::string>>> answers;
        UserData::DoFriendHandler("AddFriend", "{}", "好友",
                                  [&](bool ok, const std::optional<std::string>& p) { answers.emplace_back(ok, p); });
        Answer();
        ASSERT_EQ(answers.size(), 1u) << c.reply;
        EXPECT_EQ(answers[0].first, c.ok) << c.reply;
        EXPECT_EQ(answers[0].second, c.payload) << c.reply;
    }
}

TEST_F(ServerRequests, AnotherPlayersProfileReadsWithItsDefaultsAndAlwaysAnswers) {
    StaticDatas::DefaultHeadIconId = 100;
    StaticDatas::DefaultTroopId = 101;
    struct Case {
        const char* name;
        std::optional<User> user;
        bool ok;
        std::string nickName;
        int headIcon;
        int avatar;
        int weapon;
    };
    // The weapon field carries either a skin or a weapon: skin 2 wins over weapon 7, but skin 0
    // lets weapon 7 through. Without a name, the nickname is the prefix followed by the sequence
    // id. The head icon is read from "HeadIconId" here, while the friend list reads "HeadIcon".
    // The values in the last row are not compared, as that case yields no data.
    const Case cases[] = {
        {"no name, no profile", AUser("u2"), true, Texts::UserNamePrefix() + "1024", 100, 101, 0},
        {"skin 0 shows the weapon", AUser("u2", R"({"HeadIconId":5,"AvatarId":103,"WeaponSkinId":0,"WeaponId":7})", "Zed"),
         true, "Zed", 5, 103, 7},
        {"a skin shows itself", AUser("u2", R"({"WeaponSkinId":2,"WeaponId":7})", "Zed"), true, "Zed", 100, 101, 2},
        {"no such user", std::nullopt, false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        server->UsersScript = [&](const std::vector<std::string>& ids) {
            EXPECT_EQ(ids, std::vector<std::string>{"u2"});
            sdk::nakama::Answer<std::vector<User>> answer;
            // An unknown player is an answer without an error and with an empty list, so the
            // caller must check for an entry before reading it.
            if (c.user) answer.Value.push_back(*c.user);
            return answer;
        };
        int answered = 0;
        std::optional<FriendData> got;
        UserData::DoGetOtherUserInfo("u2", [&](bool ok, const std::optional<FriendData>& data) {
            ++answered;
            EXPECT_EQ(ok, c.ok) << c.name;
            got = data;
        });
        Answer();
        ASSERT_EQ(answered, 1) << c.name;
        // A failure must bring no data; the remaining checks read the data and so are skipped.
        if (!c.ok) {
            EXPECT_FALSE(got) << c.name;
            continue;
        }
        ASSERT_TRUE(got) << c.name;
        EXPECT_EQ(got->NickName, c.nickName) << c.name;
        EXPECT_EQ(got->HeadIcon, c.headIcon) << c.name;
        EXPECT_EQ(got->AvatarId, c.avatar) << c.name;
        EXPECT_EQ(got->WeaponSkinId, c.weapon) << c.name;
    }
}

}  // namespace
