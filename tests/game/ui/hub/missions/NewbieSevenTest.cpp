// The newbie seven-day screen and the reward-tier row: day tabs locked by the server's day count,
// task claims in the newbie group marked from the reply, the tiers and the final choice chest, and
// the row's four kinds.
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/GameDataManager.h"
#include "game/meta/BagSystem.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/player/UserActivityData.h"
#include "game/player/UserShopData.h"
#include "game/ui/hub/missions/GroupNewBieItem.h"
#include "game/ui/hub/missions/GroupNewbieRewardItem.h"
#include "game/ui/hub/missions/GroupTabDay.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "tests/game/ui/hub/missions/MissionFixture.h"

namespace missiontest {
namespace {

using Q = QuestsState;
// Ties the last tier's reward to the chest entry registered by the fixture. The preview test
// compares the pop-up's ItemId with it.
constexpr int kChoiceChest = 9001;

// The row's id doubles as its reward's Count, so rewards from different rows stay distinguishable.
std::shared_ptr<ActivityLoginReward> Row(int id, int count, int itemId = 0) {
    auto row = std::make_shared<ActivityLoginReward>();
    row->ID = id;
    row->Count = count;
    RewardInfo reward;
    reward.Count = id;
    reward.ItemId = itemId;
    row->Reward = std::vector<RewardInfo>{reward};
    return row;
}

class Newbie : public MissionTest {
protected:
    // Sets tiers at 100, 300 and 700 points, with the choice chest on the last one. The pop-up
    // event is recorded in equipmentPopUps, so a test can count previews and see which reward each
    // one carried.
    Newbie() {
        Tiers({Row(1, 100), Row(2, 300), Row(3, 700, kChoiceChest)});
        RewardInfo chest;
        chest.ItemId = kChoiceChest;
        chest.Name = "自选宝箱";
        // The key has to equal the last tier's ItemId, because the name stored here is the text
        // the final chest's label is expected to show.
        BagSystem::ChoiceAndRandomChestDataDic[kChoiceChest] = chest;
        EventDispatcher::AddEventListener(Texts::EventOpenShowEquipmentPopUpUI,
                                          EventHandler<RewardInfo>(this, [this](RewardInfo r) { equipmentPopUps.push_back(r); }));
    }
    // Both dictionaries are static and outlive the fixture, so entries left in them would still be
    // there for the next test.
    ~Newbie() override {
        UserData::NewbieSevenDynamicInfoDic.clear();
        BagSystem::ChoiceAndRandomChestDataDic.clear();
    }
    // Fills both static tables from one list so they agree: the dictionary is keyed by threshold,
    // while the list keeps the row order. With a repeated threshold the dictionary would hold the
    // later row's reward and the list both rows. A row must have its Reward set, as it is
    // dereferenced here.
    static void Tiers(std::vector<std::shared_ptr<ActivityLoginReward>> rows) {
        std::unordered_map<int, GameDataManager::RewardList> dic;
        for (const auto& row : rows) dic[row->Count] = *row->Reward;
        GameDataManager::NewbieSevenRewardDic = dic;
        GameDataManager::NewbieSevenRewardDatas = rows;
    }
    // The day count decides which tabs are unlocked, and the points are compared with the tier
    // thresholds. The claimed list holds thresholds, not row ids, and leaving it out empties the
    // list set by an earlier call.
    static void Record(int days, int points, std::vector<int> claimed = {}) {
        UserData::userShopData->NewbieSevenDays = days;
        UserData::userActivityData->ActivityLevelNewbie = points;
        UserData::userActivityData->ActivityNewbieChestList = claimed;
    }
    void Add(const std::shared_ptr<SurvivalQuestsDynamicInfo>& quest) { UserData::NewbieSevenDynamicInfoDic[quest->Id] = quest; }
    // Opens the screen through its event, as the game's menu would receive it, and waits for it to
    // settle. Tests set the record, tiers and quests first, so that the opening draws from them.
    NewbieSevenUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenNewbieSevenUI);
        Wait(0.12f);
        return menu->NewbieSevenUI();
    }
    engine::ui::UiDriver Screen() const { return engine::ui::UiDriver(menu->NewbieSevenUI()->gameObject()); }
    // Collects the active cells of one kind in sibling order, so the index in the result is the
    // position on the screen. Children without the component or switched off are left out, which
    // makes the size a count of shown cells.
    template <class T>
    std::vector<T*> Cells(const char* container) const {
        std::vector<T*> cells;
        engine::Transform* content = Screen().Find(container)->transform();
        // Child 0 is skipped whatever its state, so a container with nothing else in it gives an
        // empty list.
        for (int i = 1; i < content->childCount(); ++i) {
            engine::GameObject* child = content->GetChild(i)->gameObject();
            if (auto* cell = child->GetComponent<T>(); cell && child->activeSelf()) cells.push_back(cell);
        }
        return cells;
    }
    std::vector<RewardInfo> equipmentPopUps;
};

// The last argument of each quest places it on a day. With a day count of 0 every tab is locked,
// yet day one is still selected, so quest 1 is listed and quest 2 of day two is not.
TEST_F(Newbie, NoNewbieDaysLockEveryTabWhileTheSelectedDayStillLists) {
    Record(0, 0);
    Add(Quest(1, AcceptType::Default, Q::Doing, 1, 2, {10, 50}, 1));
    Add(Quest(2, AcceptType::Default, Q::Finished, 2, 2, {10, 50}, 2));
    Open();
    const auto tabs = Cells<GroupTabDay>("ContentDays");
    ASSERT_EQ(tabs.size(), 7u);
    for (GroupTabDay* tab : tabs) {
        SCOPED_TRACE(tab->curIndex);
        EXPECT_TRUE(tab->ImgLocked.Get()->activeSelf());
        EXPECT_FALSE(tab->button.Get()->enabled());
    }
    EXPECT_EQ(tabs[0]->TextDay.Get()->text, "第一天");
    EXPECT_TRUE(tabs[0]->GroupLightHot.Get()->activeSelf());
    const auto rows = Cells<GroupNewBieItem>("ContentItem");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->CurrentInfo->Id, 1);
    // The pair {10, 50} in the quest is points first and diamonds second, while progress 1 of 2
    // becomes the slider text.
    EXPECT_EQ(rows[0]->TextAmountDiamond.Get()->text, "50");
    EXPECT_EQ(rows[0]->TextAmountActvity.Get()->text, "10");
    EXPECT_EQ(rows[0]->TextSlider.Get()->text, "1/2");
}

// The day count of 2 unlocks the second tab, and the quest sits on day two, so that tab must be
// pressed before its cell exists in the list. The server holds the reply until Release, which lets
// the test look at the state on either side of it.
TEST_F(Newbie, ATaskClaimGoesInTheNewbieGroupAndFliesPointsAndDiamondsOnTheGrant) {
    Record(2, 0);
    Add(Quest(5, AcceptType::Default, Q::Finished, 2, 2, {10, 50}, 2));
    Open();
    Cells<GroupTabDay>("ContentDays")[1]->button.Get()->Press();
    Wait(0.05f);
    // Stops here if the list is empty, since the next step indexes its first cell.
    ASSERT_EQ(Cells<GroupNewBieItem>("ContentItem").size(), 1u);
    engine::ui::UiDriver(Cells<GroupNewBieItem>("ContentItem")[0]->gameObject()).Press("BtnGet");
    ASSERT_EQ(held->Count("claim_quest_reward"), 1);
    EXPECT_EQ(LastBody(), nlohmann::json::parse(R"({"questId":5,"questGroup":"NewbieSeven"})"));
    // A refused claim must leave the quest Finished and fly nothing, so that the same button can
    // be pressed again.
    held->Release(Reply(false));
    EXPECT_TRUE(flights.empty());
    EXPECT_EQ(UserData::NewbieSevenDynamicInfoDic[5]->QuestsState, Q::Finished);

    // The cell is looked up again instead of reusing a pointer, so this holds even if the reply
    // rebuilt the list.
    engine::ui::UiDriver(Cells<GroupNewBieItem>("ContentItem")[0]->gameObject()).Press("BtnGet");
    held->Release(Reply(true, Diamonds(50)));
    // The order matters here: activity points fly first and the diamonds second.
    ASSERT_EQ(flights.size(), 2u);
    EXPECT_EQ(flights[0].Type, CurrencyType::NewbieSevenActivity);
    EXPECT_EQ(flights[1].Type, CurrencyType::Diamond);
    EXPECT_TRUE(engine::ui::UiDriver(Cells<GroupNewBieItem>("ContentItem")[0]->gameObject()).IsShown("BtnGotted"));
}

// 699 is one point short of the last threshold of 700, so the press opens the equipment preview
// and sends no purchase.
TEST_F(Newbie, TheFinalChestPreviewsTheChoiceChestUntilItsThresholdThenClaimsIt) {
    Record(7, 699);
    NewbieSevenUI* screen = Open();
    // Of the three tiers, two appear in the row; the last one is shown by the final chest instead.
    EXPECT_EQ(Cells<GroupNewbieRewardItem>("ContentActivity").size(), 2u);
    EXPECT_EQ(screen->TextActvityAmount.Get()->text, "自选宝箱");
    Screen().Press("BtnActivityItemFinally");
    ASSERT_EQ(equipmentPopUps.size(), 1u);
    EXPECT_EQ(equipmentPopUps[0].ItemId, kChoiceChest);
    EXPECT_EQ(held->Count("purchase"), 0);

    Record(7, 700);
    // The record changed while the screen was open, so it is refreshed by hand. At exactly 700 the
    // preview flag drops, which makes the threshold inclusive.
    screen->FreshRewardItem();
    EXPECT_FALSE(screen->isShowInfo);
    Screen().Press("BtnActivityItemFinally");
    ASSERT_EQ(held->Count("purchase"), 1);
    EXPECT_EQ(LastBody()["productName"], "NewbieSevenChoiceSEquips");
    // The payload matches the last row's ID of 3, not its zero-based index of 2.
    EXPECT_EQ(LastBody()["payload"], "3");
    held->Release(Reply(true, Diamonds(1)));
    EXPECT_TRUE(screen->ImgGotted.Get()->activeSelf());
    EXPECT_FALSE(screen->BtnActivityItemFinally.Get()->interactable);
    EXPECT_EQ(shownRewards.size(), 1u);
}

// 900 points would pass every tier the fixture sets, so the disabled chest can be put down to the
// empty table and not to a low count.
TEST_F(Newbie, AnEmptyTierTableShowsNoTiersAndNoClaim) {
    Tiers({});
    Record(7, 900);
    NewbieSevenUI* screen = Open();
    EXPECT_TRUE(Cells<GroupNewbieRewardItem>("ContentActivity").empty());
    EXPECT_FALSE(screen->BtnActivityItemFinally.Get()->interactable);
    Screen().Press("BtnActivityItemFinally");
    EXPECT_EQ(held->Count("purchase"), 0);
}

// The row on its own, copied from its template, as the other screens place it.
class TierRow : public MissionTest {
protected:
    // The boss rewards are a static optional, so they are reset to keep one test's table out of
    // the next.
    ~TierRow() override { WorldBossSystem::WorldBossRewards.reset(); }
    // Builds one row and wires its click to OnClick with the given kind. The reward tables and
    // counters for that kind must be set before the call, because Init takes the row's state from
    // them.
    GroupNewbieRewardItem* Make(int index, int kind) {
        GroupNewbieRewardItem* row = GroupNewbieRewardItem::Create(menu->transform());
        engine::Ref<GroupNewbieRewardItem> ref(row);
        // The listener holds a Ref and checks it at press time, so a press after the row is
        // destroyed does nothing instead of using a dangling pointer.
        row->gameObject()->GetComponent<engine::ui::Button>()->onClick.AddListener([ref, kind] {
            if (auto* live = ref.Get()) live->OnClick(kind);
        });
        row->Init(index, kind);
        return row;
    }
    static bool Shaking(GroupNewbieRewardItem* row) { return row->gameObject()->GetComponent<engine::Animation>()->isPlaying(); }
};

TEST_F(TierRow, EachKindReadsItsCounterAgainstTheThreshold) {
    GameDataManager::NewbieSevenRewardDatas = GameDataManager::List<ActivityLoginReward>{Row(1, 50), Row(2, 700)};
    GameDataManager::LuckSpinRewardDatas = GameDataManager::List<ActivityLoginReward>{Row(1, 5)};
    ::WorldBossRewards bossRewards;
    WorldBossWeeklyRewardInfo weekly;
    weekly.Times = 3;
    bossRewards.WeeklyRewards = std::vector<WorldBossWeeklyRewardInfo>{weekly};
    WorldBossSystem::WorldBossRewards = bossRewards;
    // This table holds rows by value, unlike the shared pointers of the two lists above, so the
    // temporary row is copied into it.
    SpecialPackageSystem::SpecialPackageBuyDaysRewards = {*Row(1, 2)};
    // The thresholds at index 0 are 50 for kind 1, 5 for kind 2, 2 for kind 3 and 3 for kind 4.
    // Reaching one exactly is enough to claim. A claimed entry counts only once the counter is
    // there: kind 1 at 10 with 50 in its list still previews.
    const struct {
        int kind, counter;
        std::vector<int> claimed;
        bool preview, claimable, claimed_;
    } cases[] = {{1, 49, {}, true, false, false},   {1, 50, {}, false, true, false}, {1, 10, {50}, true, false, false},
                 {1, 60, {50}, false, false, true}, {2, 5, {}, false, true, false},  {4, 3, {}, false, true, false},
                 {4, 2, {3}, true, false, false}, {3, 2, {}, false, true, false},
                 {3, 3, {2}, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " at " + std::to_string(c.counter));
        auto& activity = *UserData::userActivityData;
        // The same counter and claimed list go into the record of every kind, so a case needs to
        // state just one of each.
        activity.ActivityLevelNewbie = activity.ActivityLevelLuckySpin = activity.WorldBossWeeklyTimes = c.counter;
        activity.ActivityNewbieChestList = activity.ActivityLuckySpinChestList = activity.WorldBossWeeklyRewardHasGet = c.claimed;
        UserData::userShopData->SpecialPackageAdditionalBuyDays = c.counter;
        UserData::userShopData->SpecialPackageBuyDaysRewardHasGet = c.claimed;
        // A new row for each case keeps the animation and marks of the previous one out of the
        // checks.
        GroupNewbieRewardItem* row = Make(0, c.kind);
        // The buy-days kind writes its threshold in the upper label.
        EXPECT_EQ(row->TextActvityAmountUp.Get()->gameObject()->activeSelf(), c.kind == 3);
        EXPECT_EQ((c.kind == 3 ? row->TextActvityAmountUp : row->TextActvityAmount).Get()->text,
                  std::to_string(GroupNewbieRewardItem::TierOf(c.kind, 0)->threshold));
        EXPECT_EQ(row->isShowInfo, c.preview);
        EXPECT_EQ(row->EffectCanGet.Get()->activeSelf(), c.claimable);
        EXPECT_EQ(Shaking(row), c.claimable);
        EXPECT_EQ(row->ImgGotted.Get()->activeSelf(), c.claimed_);
        // A row that previews stays pressable, because the press is what opens its preview; being
        // claimed is what disables it.
        EXPECT_EQ(row->button.Get()->interactable, !c.claimed_);
    }
}

// With the counter at 0 both rows are below their thresholds, so each press opens a preview and no
// claim is sent.
TEST_F(TierRow, APressClosesTheOtherPreviewsAndTheBossKindSendsItsIndex) {
    GameDataManager::NewbieSevenRewardDatas = GameDataManager::List<ActivityLoginReward>{Row(1, 50), Row(2, 100)};
    UserData::userActivityData->ActivityLevelNewbie = 0;
    GroupNewbieRewardItem* first = Make(0, 1);
    GroupNewbieRewardItem* second = Make(1, 1);
    first->button.Get()->Press();
    Wait(0.2f);
    ASSERT_TRUE(first->ContentShowInfo.Get()->activeSelf());
    second->button.Get()->Press();
    Wait(0.2f);
    EXPECT_FALSE(first->ContentShowInfo.Get()->activeSelf());
    EXPECT_TRUE(second->ContentShowInfo.Get()->activeSelf());
    EXPECT_EQ(held->Count("purchase"), 0);

    ::WorldBossRewards bossRewards;
    bossRewards.WeeklyRewards = std::vector<WorldBossWeeklyRewardInfo>(3);
    // Only the third reward gets a threshold of 4, and the counter meets it exactly. The row is
    // made at index 2, and that zero-based index is what the claim sends as text.
    bossRewards.WeeklyRewards->at(2).Times = 4;
    WorldBossSystem::WorldBossRewards = bossRewards;
    UserData::userActivityData->WorldBossWeeklyTimes = 4;
    GroupNewbieRewardItem* boss = Make(2, 4);
    boss->button.Get()->Press();
    ASSERT_EQ(held->Count("boss_ranking_handler"), 1);
    EXPECT_EQ(LastBody(), nlohmann::json::parse(R"({"handlerName":"WorldBossWeeklyReward","payload":"2"})"));
    held->Release(Reply(true, Diamonds(9)));
    EXPECT_TRUE(boss->ImgGotted.Get()->activeSelf());
    EXPECT_FALSE(boss->button.Get()->interactable);
    ASSERT_EQ(shownRewards.size(), 1u);
}

}  // namespace
}  // namespace missiontest
