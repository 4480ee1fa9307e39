// The blessings: which are in force by the server's expiry times and the month card, the request for
// one and its answer, and the battle's blessing record around an expiry.

#include "game/battle/flow/BlessingBuffSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/platform/UtcClock.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/ServerTime.h"
#include "game/player/UserData.h"
#include "game/player/GameRpcResponse.h"
#include "sdk/nakama/ApiResponseError.h"
#include "sdk/nakama/InProcessClient.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

// Checks which blessings are in force, how one is asked for and when the battle feels it, on a
// clock and a server the tests control. The clock starts at kNow and expiry times are written as
// offsets from it, so moving the clock is how a blessing runs out. Expiries puts the times into
// UserData, BlessingBuffSystem judges them, and the effects come out in
// GameWorld::BlessingProperty. Loading events and sent bodies go into the one list `seen`, which
// therefore shows their order as well.
constexpr std::int64_t kNow = 1767225600000;  // 2026-01-01 00:00 UTC
constexpr std::int64_t kHour = 3600 * 1000;

// Each blessing carries a single effect, so a value on the battle's record points to one blessing:
// id 1 shows as HpFactor 0.1 and id 2 as CritRate 0.02.
BlessingBuffData Blessing(int id, bool special, BuffType type, int count, float grow) {
    BlessingBuffData b;
    b.Id = id;
    b.IsSpecial = special;
    EquipBuffInfo buff;
    buff.Id = 100 + id;
    buff.BuffType = type;
    buff.Count = count;
    buff.GrowPercent = grow;
    b.EquipBuffInfos = std::vector<EquipBuffInfo>{buff};
    return b;
}

// Keeps the order of the list, so comparing ids also checks that the result follows the table.
std::vector<int> Ids(const std::vector<BlessingBuffSystem::Data>& list) {
    std::vector<int> ids;
    for (const auto& d : list) ids.push_back(d->Id);
    return ids;
}

class BlessingBuffTest : public enginetest::RuntimeTest {
protected:
    std::vector<std::string> seen;
    // The connection gets this same pointer, so a test can register another handler after SetUp
    // and the next request meets it.
    std::shared_ptr<sdk::nakama::InProcessClient> server = std::make_shared<sdk::nakama::InProcessClient>();
    // What the server answers to "blessing_buff".
    std::string reply = R"({"IsSuccess":true})";

    void SetUp() override {
        // Comes before everything else in SetUp, because it would wipe the tables and listeners
        // set below.
        StaticsRegistry::ResetAll();
        engine::UtcClock::SetMilliseconds(kNow);
        // Special 9 sits between the normal ones in the file.
        BlessingBuffSystem::SetStaticDatas({Blessing(1, false, BuffType::MaxHP, 0, 0.1f),
                                            Blessing(9, true, BuffType::Attack, 5, 0),
                                            Blessing(2, false, BuffType::CritRate, 0, 0.02f),
                                            Blessing(3, false, BuffType::BattleCoinFactor, 0, 0.3f)});
        EventDispatcher::AddEventListener(Texts::EventShowLoading, EventHandler<bool>(this, [this](bool shown) {
                                              seen.push_back(shown ? "loading shown" : "loading hidden");
                                          }));
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        // `reply` is read when the request is handled, so a test changes the answer by assigning
        // it, without registering again.
        server->Register("blessing_buff", [this](const std::string& body) {
            seen.push_back("sent " + body);
            return reply;
        });
    }
    void TearDown() override {
        // The listener writes into this fixture, so it has to go before the fixture does.
        EventDispatcher::RemoveAllEventListeners(this);
        // The last test stores a lambda here that refers to its own local variable; that variable
        // is gone by now, so the lambda must not be called again.
        MenuContext::State = nullptr;
        engine::UtcClock::Set(std::nullopt);
        StaticsRegistry::ResetAll();
    }

    // Replaces the whole activity record, so nothing a previous call put there stays.
    static void Expiries(std::optional<std::map<int, std::int64_t>> times) {
        UserData::userActivityData = UserActivityData{.BlessingBuffExpirationTimes = std::move(times)};
    }
};

TEST_F(BlessingBuffTest, InForceByExpiryTimesOrAMonthCard) {
    struct Case {
        const char* name;
        bool monthCard;
        bool activityRecord;
        std::map<int, std::int64_t> expiries;
        std::vector<int> active;  // in table order
        int count;
        bool special;
    };
    // The list walks the table while the count walks the server's entries, so {1, 77} gives one
    // blessing but a count of 2. Under a month card the count is 3 although four are listed,
    // because the special one is not counted.
    const Case cases[] = {
        {"a month card holds them all", true, false, {}, {1, 9, 2, 3}, 3, true},
        {"no activity record", false, false, {}, {}, 0, false},
        {"every normal one later than now brings the special one", false, true,
         {{1, kNow + 1}, {2, kNow + kHour}, {3, kNow + 2 * kHour}}, {1, 9, 2, 3}, 3, true},
        {"a time stamp equal to now is out of force", false, true,
         {{1, kNow}, {2, kNow + kHour}, {3, kNow + kHour}}, {2, 3}, 2, false},
        {"an entry naming no blessing still counts", false, true, {{1, kNow + kHour}, {77, kNow + kHour}}, {1}, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This is all that stands between the first case's month card and the second case, which
        // expects nothing in force.
        UserData::userActivityData.reset();
        if (c.activityRecord) Expiries(c.expiries);
        if (c.monthCard) test_records::SetMonthCards(true);
        EXPECT_EQ(Ids(BlessingBuffSystem::GetAllActiveBlessingBuffDatas()), c.active);
        EXPECT_EQ(BlessingBuffSystem::GetNormalBlessingBuffActiveCount(), c.count);
        EXPECT_EQ(BlessingBuffSystem::IsSpecialActive(), c.special);
    }
    // The last case's times, for 1 and 77, are still in place. The start value of -1 shows that a
    // failed lookup writes 0 rather than leaving the argument alone.
    std::int64_t time = -1;
    EXPECT_TRUE(BlessingBuffSystem::GetBlessingBuffExpirationTime(77, time));
    EXPECT_EQ(time, kNow + kHour);
    EXPECT_FALSE(BlessingBuffSystem::GetBlessingBuffExpirationTime(2, time));
    EXPECT_EQ(time, 0);
}

TEST_F(BlessingBuffTest, TheSpecialOneStopsWithTheFirstNormalOneToRunOut) {
    Expiries(std::map<int, std::int64_t>{{1, kNow + kHour}, {2, kNow + 2 * kHour}, {3, kNow + 2 * kHour}});
    EXPECT_TRUE(BlessingBuffSystem::IsSpecialActive());
    // Exactly the expiry of blessing 1, which already counts as out; 2 and 3 have an hour left,
    // yet the special one needs all three.
    engine::UtcClock::SetMilliseconds(kNow + kHour);
    EXPECT_FALSE(BlessingBuffSystem::IsNormalBlessingBuffActive(1));
    EXPECT_FALSE(BlessingBuffSystem::IsSpecialActive());
    EXPECT_EQ(Ids(BlessingBuffSystem::GetAllActiveBlessingBuffDatas()), (std::vector<int>{2, 3}));
}

TEST_F(BlessingBuffTest, OnceSyncedWithTheServerMovingTheDeviceClockKeepsNoBlessing) {
    Expiries(std::map<int, std::int64_t>{{1, kNow + kHour}});
    ServerTime::Sync(kNow);
    // A day back on the device clock would give the blessing 25 more hours if that clock were the
    // one asked.
    engine::UtcClock::SetMilliseconds(kNow - 24 * kHour);
    EXPECT_TRUE(BlessingBuffSystem::IsNormalBlessingBuffActive(1));
    // The synced clock runs on with real time.
    Frames(2, 1800.0f);
    EXPECT_FALSE(BlessingBuffSystem::IsNormalBlessingBuffActive(1));
}

TEST_F(BlessingBuffTest, ARequestShowsLoadingUntilItsAnswerAndRebuildsTheBattleRecord) {
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    BlessingBuffSystem::LoadStaticDatas();  // installs the rebuild on replies; the sample set has no table
    // Set after LoadStaticDatas, so that its load cannot replace this table.
    BlessingBuffSystem::SetStaticDatas({Blessing(1, false, BuffType::MaxHP, 0, 0.1f),
                                        Blessing(2, false, BuffType::CritRate, 0, 0.02f)});
    Expiries(std::map<int, std::int64_t>{});
    int called = 0;
    auto count = [&] {
        // The reply's activity record is merged before the callback.
        EXPECT_TRUE(UserData::userActivityData && UserData::userActivityData->BlessingBuffExpirationTimes);
        ++called;
    };
    // The raw string stops after the key "2":, the number is added, and the three closing braces
    // end the times, the activity and the reply.
    reply = R"({"IsSuccess":true,"Activity":{"BlessingBuffExpirationTimes":{"2":)" + std::to_string(kNow + kHour) + "}}}";
    BlessingBuffSystem::OnGetBlessingBuff(2, count);
    // The payload is JSON text inside a JSON string, which is why its quotes are escaped in the
    // expected body.
    const std::vector<std::string> asked{"loading shown",
                                         R"(sent {"handlerName":"OnGetBlessingBuff","payload":"{\"id\":2}"})"};
    // The answer comes on the next frame.
    EXPECT_EQ(seen, asked);
    // Sending alone must not run the callback; it runs once the frame delivers the answer.
    EXPECT_EQ(called, 0);
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{asked[0], asked[1], "loading hidden"}));
    EXPECT_EQ(called, 1);
    EXPECT_FLOAT_EQ(world->BlessingProperty.CritRate, 0.02f);

    // Any reply that replaces the activity record rebuilds the battle's blessings.
    GameRpcResponse renewed;
    // These times name blessing 1 only. The battle's record is built anew from them, so the 0.02
    // of blessing 2 goes back to 0 instead of staying beside the new 0.1.
    renewed.Activity = UserActivityData{.BlessingBuffExpirationTimes = std::map<int, std::int64_t>{{1, kNow + kHour}}};
    UserData::UpdateFromResponse(renewed);
    EXPECT_FLOAT_EQ(world->BlessingProperty.CritRate, 0.0f);
    EXPECT_FLOAT_EQ(world->BlessingProperty.HpFactor, 0.1f);

    // A failed one hides the loading and calls back; the blessing stays out of force.
    seen.clear();
    server->Register("blessing_buff", [](const std::string&) -> std::string {
        throw sdk::nakama::ApiResponseError{500, 13, "internal"};
    });
    BlessingBuffSystem::OnGetBlessingBuff(2, [&] { ++called; });
    Frames(1);
    // The replacement handler notes nothing in `seen`, hence no "sent" entry here.
    EXPECT_EQ(seen, (std::vector<std::string>{"loading shown", "loading hidden"}));
    EXPECT_EQ(called, 2);
    EXPECT_FALSE(BlessingBuffSystem::IsNormalBlessingBuffActive(2));

    // With a month card asking does nothing at all.
    test_records::SetMonthCards(true);
    // The handler registered above still throws, so a request that did go out would at least show
    // and hide the loading.
    seen.clear();
    BlessingBuffSystem::OnGetBlessingBuff(1, [&] { ++called; });
    Frames(1);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(called, 2);
}

TEST_F(BlessingBuffTest, ABlessingRunningOutInABattleKeepsItsEffectUntilTheBattleEnds) {
    GameWorld* world = engine::GameObject::Create("GameWorld")->AddComponent<GameWorld>();
    Expiries(std::map<int, std::int64_t>{{1, kNow + kHour}, {2, kNow + 3 * kHour}});
    BlessingBuffSystem::RefreshBattleBlessing();
    ASSERT_FLOAT_EQ(world->BlessingProperty.HpFactor, 0.1f);

    GameState state = GameState::Playing;
    // Reads `state` at each call, so assigning the variable below moves the game from one state to
    // the next.
    MenuContext::State = [&] { return state; };
    engine::UtcClock::SetMilliseconds(kNow + kHour);
    // Blessing 1 runs out at this very moment, but the state is Playing, so the record keeps its
    // 0.1.
    BlessingBuffSystem::OnUpdate();
    EXPECT_FLOAT_EQ(world->BlessingProperty.HpFactor, 0.1f);

    // Outside a battle an expiry rebuilds at once; the one seen in the battle is not handled again.
    state = GameState::Ready;
    // The expiry was already noted during the battle, so leaving the battle does not by itself
    // rebuild the record.
    BlessingBuffSystem::OnUpdate();
    EXPECT_FLOAT_EQ(world->BlessingProperty.HpFactor, 0.1f);
    engine::UtcClock::SetMilliseconds(kNow + 3 * kHour);
    BlessingBuffSystem::OnUpdate();
    // The expiry of blessing 2 causes a full rebuild, which also drops the effect of blessing 1
    // that had been kept since the battle.
    EXPECT_FLOAT_EQ(world->BlessingProperty.HpFactor, 0.0f);
    EXPECT_FLOAT_EQ(world->BlessingProperty.CritRate, 0.0f);
}

}  // namespace
