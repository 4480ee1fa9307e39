// The reward cell: amount, frame and remaining time by type, and what a click opens.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/MathUtils.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPropInfo.h"
#include "game/server/GameHelper.h"
#include "tests/fixtures/records/ActivityRecords.h"

namespace {

// A fixed UTC moment from which the expiry times below are counted, so the results do not depend
// on the machine's clock or time zone.
const DateTime kNow(2026, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

// One cell with every part, on objects of a runtime.
class RewardCell : public ::testing::Test {
protected:
    // The statics are reset before the time is set, so the fixed time is in place after whatever
    // the reset does. The cell holds plain pointers to components, which is why every part must be
    // created here before a test fills the cell.
    void SetUp() override {
        StaticsRegistry::ResetAll();
        UserData::SetNow(kNow);
        cell.amount = Part("amount")->AddComponent<engine::ui::Text>();
        cell.icon = Part("icon")->AddComponent<engine::ui::Image>();
        cell.frame = Part("frame")->AddComponent<engine::ui::Image>();
        cell.timerGroup = Part("timer");
        cell.timerText = Part("timerText")->AddComponent<engine::ui::Text>();
    }
    // Some tests register listeners that capture their local vectors by reference. Those vectors
    // are gone once the test body returns, so the listeners must be dropped before another event
    // can reach them.
    void TearDown() override {
        EventDispatcher::Cleanup();
        StaticsRegistry::ResetAll();
    }
    engine::GameObject* Part(const char* name) { return engine::GameObject::Create(name); }
    // A cell without a sprite reads as an empty path, so a frame that was not set shows up as a
    // failed comparison and not as a null access.
    std::string Frame() const { return cell.frame->sprite ? cell.frame->sprite->path : ""; }

    // Members are built in order and destroyed in reverse: the runtime exists before SetUp creates
    // the first object, and it outlives the cell that points into it.
    engine::Runtime runtime;
    GameHelper::RewardItemCell cell;
};

// Sets just the fields these tests vary. Level keeps its initial value, so a test that depends on
// it sets it itself.
RewardInfo Reward(RewardType type, int count, int itemId = 0, int quality = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    reward.Quality = quality;
    return reward;
}

// Diamonds show the bare number, while the other types here put an "x" in front. Coins and talent
// points also go through GetSpecialUnitNumber; the expected text calls the same function, so this
// test checks that it is used and not what it returns. Prop qualities outside the frame range take
// the nearest end: 9 gives frame 3 and -1 gives frame 0.
TEST_F(RewardCell, AmountAndFrameByType) {
    struct Case {
        RewardInfo reward;
        std::string amount;
        std::string frame;
    };
    const std::vector<Case> cases = {
        {Reward(RewardType::Diamond, 1200), "1200", Texts::EquipmentItemFrameBgPath[3]},
        {Reward(RewardType::Coin, 1200), "x" + MathUtils::GetSpecialUnitNumber(1200, 4), Texts::EquipmentItemFrameBgPath[2]},
        // Equipment without an id: the gray frame and the count even for one.
        {Reward(RewardType::Equip, 1, 0), "x1", Texts::EquipmentItemFrameBgPath[0]},
        {Reward(RewardType::UserProp, 2, 1, 9), "x2", Texts::UserPropItemFrameBgPath[3]},
        {Reward(RewardType::UserProp, 2, 1, -1), "x2", Texts::UserPropItemFrameBgPath[0]},
        {Reward(RewardType::TalentPoint, 3), "x" + MathUtils::GetSpecialUnitNumber(3, 4), Texts::EquipmentItemFrameBgPath[4]},
    };
    for (const Case& c : cases) {
        // Without this the sprite from the previous case would remain, and a type that sets no
        // frame could pass with the old one.
        cell.frame->sprite.reset();
        GameHelper::FillGroupRewardItemInfo(c.reward, cell);
        EXPECT_EQ(cell.amount->text, c.amount) << static_cast<int>(c.reward.Type);
        EXPECT_EQ(Frame(), c.frame) << static_cast<int>(c.reward.Type);
        EXPECT_FALSE(cell.timerGroup->activeSelf()) << "no prop record, no timer";
    }
}

// The limit is strict: 90000 seconds is 25 hours, more than a day, and shows as one whole day,
// while exactly 86400 seconds still shows as 24 hours. Zero or negative time left hides the timer.
TEST_F(RewardCell, TimeLimitedItemsShowDaysAboveADayElseHours) {
    // The dictionary is empty until it is emplaced, so this has to come before the prop is
    // inserted. The prop must be marked Expired for the cell to treat it as limited in time.
    GameDataManager::UserPropInfoDic.emplace();
    auto prop = std::make_shared<UserPropInfo>();
    prop->Id = 5;
    prop->LimitType = UserPropLimitType::Expired;
    (*GameDataManager::UserPropInfoDic)[5] = prop;
    struct Case {
        long long seconds;
        bool shown;
        std::string text;
    };
    for (const Case& c : {Case{90000, true, "1天"}, Case{86400, true, "24时"}, Case{7200, true, "2时"}, Case{0, false, ""},
                          Case{-50, false, ""}}) {
        // Cleared so that the two hidden cases, which expect no text, cannot see what an earlier
        // case wrote.
        cell.timerText->text.clear();
        RewardInfo reward = Reward(RewardType::UserProp, 1, 5);
        // The reward carries its expiry as text, so the case also covers reading the round-trip
        // format back into a time.
        reward.ExpiredTime = (kNow + std::chrono::seconds(c.seconds)).ToRoundTripString();
        GameHelper::FillGroupRewardItemInfo(reward, cell);
        EXPECT_EQ(cell.timerGroup->activeSelf(), c.shown) << c.seconds;
        EXPECT_EQ(cell.timerText->text, c.text) << c.seconds;
    }
    // A video ticket lives as long as the month card's period; without a card it has run out.
    GameHelper::FillGroupRewardItemInfo(Reward(RewardType::ADTicket, 1), cell);
    EXPECT_FALSE(cell.timerGroup->activeSelf());
    // Without a hook the card's own record gives the period's end.
    test_records::SetMonthCards(true);
    test_records::ActivityBlock().RechargeMonthCardData->MonthCardNowPeriodEndTime = 1'800'000'000'000;
    // The clock is moved to five hours before the end that ActivitySystem itself reports, so the
    // test need not repeat how the stored number becomes a date.
    UserData::SetNow(ActivitySystem::RechargeMonthCardEndTime() - std::chrono::hours(5));
    GameHelper::FillGroupRewardItemInfo(Reward(RewardType::ADTicket, 1), cell);
    EXPECT_TRUE(cell.timerGroup->activeSelf());
    EXPECT_EQ(cell.timerText->text, "5时");
    UserData::SetNow(kNow);
    // Once the hook is set, its answer takes precedence over the card record, which is still
    // present: the cell shows 3 hours, counted from the restored kNow.
    GameHelper::MonthCardNowPeriodEndTime = [] { return kNow + std::chrono::hours(3); };
    GameHelper::FillGroupRewardItemInfo(Reward(RewardType::ADTicket, 1), cell);
    EXPECT_TRUE(cell.timerGroup->activeSelf());
    EXPECT_EQ(cell.timerText->text, "3时");
}

// The two listeners record what a click raises, either an info box with title and text or the
// equipment screen. The sizes are checked after the clicks, so a click that raises a second event
// or the wrong one is noticed.
TEST_F(RewardCell, ClicksOpenTheScreenOrTheInfoBox) {
    std::vector<std::pair<std::string, std::string>> boxes;
    EventDispatcher::AddEventListener(Texts::EventOnShowSmallInfoBox,
                                      EventHandler<std::string, std::string, engine::Vector3>(
                                          this, [&](std::string title, std::string desc, engine::Vector3) { boxes.emplace_back(title, desc); }));
    std::vector<EquipDynamicData> opened;
    EventDispatcher::AddEventListener(Texts::EventOpenEquipmentInfoUI,
                                      EventHandler<EquipDynamicData, EquipInfoUIMode>(
                                          this, [&](EquipDynamicData equip, EquipInfoUIMode) { opened.push_back(equip); }));
    BagSystem::PropInfoDic[RewardType::ADTicket].Name = "视频券";
    // The placeholder is expected to be replaced by the validity text, so the box never shows the
    // raw {0}.
    BagSystem::PropInfoDic[RewardType::ADTicket].Desc = "免广告：{0}";
    GameHelper::DoClickBtnGroupRewardItem(Reward(RewardType::ADTicket, 1), {});
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "视频券");
    EXPECT_EQ(boxes[0].second, "免广告：会员特权激活期间有效");

    // The click looks the item up by its id, so a static record for 3001 must exist for the
    // equipment screen to open. The missing id 9999 below takes the other way.
    auto equip = std::make_shared<EquipStaticData>();
    equip->Id = 3001;
    EquipSystem::EquipInfos = {equip};
    RewardInfo piece = Reward(RewardType::Equip, 1, 3001, 4);
    // A reward at level 0 is expected to open as level 1, while its quality of 4 is passed on
    // unchanged.
    piece.Level = 0;
    GameHelper::DoClickBtnGroupRewardItem(piece, {});
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].Level, 1);
    EXPECT_EQ(opened[0].Quality, 4);
    // With no static record for 9999 there is no piece to show, so the click falls back to the
    // info box, with the random-equipment text as both title and description.
    GameHelper::DoClickBtnGroupRewardItem(Reward(RewardType::Equip, 1, 9999), {});
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], std::make_pair(std::string("随机装备"), std::string("随机装备")));
    GameHelper::DoClickBtnGroupRewardItem(Reward(RewardType::WeaponPiece, 1), {});
    EXPECT_EQ(boxes.size(), 2u) << "equipment pieces open nothing";
    // The list is shared static data, so the record made here is removed before the test ends.
    EquipSystem::EquipInfos.clear();
}

}  // namespace
