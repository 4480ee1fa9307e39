// The missions screen over a held server: the lists by state and kind, the points bar and the chest
// row keyed by the table's thresholds, claims marked from the reply, the chest preview kept on screen.
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/data/GameDataManager.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserActivityData.h"
#include "game/ui/hub/missions/GroupActivityItem.h"
#include "game/ui/hub/missions/GroupMissionItem.h"
#include "game/ui/hub/missions/MissionScreens.h"
#include "tests/game/ui/hub/missions/MissionFixture.h"

namespace missiontest {
namespace {

using Q = QuestsState;

// Fills the quest and chest tables in static data, opens the missions screen through its event and
// checks the rows, buttons and bars it builds. Add and Points set the state and come before Open,
// which raises the event and steps a frame; Rows, Chests and Button then read the screen back. A
// claim waits in the held server until Release, so the tests can tell what changes on the press
// from what changes on the reply. The MissionTest base records the flights, reward screens and
// busy indicator that the screen raises.
class Missions : public MissionTest {
protected:
    Missions() {
        // The shipped table's shape: thresholds that do not run 20, 40, 60.
        GameDataManager::ChestActivityLevelDic.emplace();
        (*GameDataManager::ChestActivityLevelDic)[ChestType::Daily] = {20, 60};
        (*GameDataManager::ChestActivityLevelDic)[ChestType::Weekly] = {100, 300};
        GameDataManager::chestDatasDic.emplace();
        // Each chest gets its own count, from 1 to 4, so a reward taken from the wrong chest would
        // show, and each holds two rewards, which the preview test counts.
        for (auto [type, level, count] : {std::tuple{ChestType::Daily, 20, 1}, std::tuple{ChestType::Daily, 60, 2},
                                          std::tuple{ChestType::Weekly, 100, 3}, std::tuple{ChestType::Weekly, 300, 4}}) {
            RewardInfo reward;
            reward.Count = count;
            (*GameDataManager::chestDatasDic)[type][level] = {reward, reward};
        }
    }
    // The quests live in a static dictionary that outlasts the fixture, so they are removed when
    // the test ends.
    ~Missions() override { UserData::SurvivalQuestsDynamicInfoDic.clear(); }
    // Keyed by the quest's id, so adding a second quest with the same id replaces the first.
    void Add(const std::shared_ptr<SurvivalQuestsDynamicInfo>& quest) { UserData::SurvivalQuestsDynamicInfoDic[quest->Id] = quest; }
    MissionUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenMissionUI);
        Frames(1);
        return menu->MissionUI();
    }
    engine::ui::UiDriver Screen() const { return engine::ui::UiDriver(menu->MissionUI()->gameObject()); }
    // The shown rows of a container, in order.
    std::vector<engine::GameObject*> Rows(const char* container) const {
        std::vector<engine::GameObject*> rows;
        engine::Transform* content = Screen().Find(container)->transform();
        // The count starts at 1 because the container's first child is not one of the list's rows.
        // Hidden children are left out too.
        for (int i = 1; i < content->childCount(); ++i) {
            engine::GameObject* row = content->GetChild(i)->gameObject();
            if (row->activeSelf()) rows.push_back(row);
        }
        return rows;
    }
    std::vector<GroupActivityItem*> Chests() const {
        std::vector<GroupActivityItem*> chests;
        for (engine::GameObject* row : Rows("ContentActivity")) {
            // A row of the container without a chest component is passed over.
            if (auto* chest = row->GetComponent<GroupActivityItem>()) chests.push_back(chest);
        }
        return chests;
    }
    // Gives the first of the three buttons that is shown, which tells the row's state: claimable,
    // unfinished or claimed.
    static std::string Button(engine::GameObject* row) {
        engine::ui::UiDriver cell(row);
        for (const char* name : {"BtnGet", "BtnGoto", "BtnGotted"}) {
            if (cell.IsShown(name)) return name;
        }
        return "none";
    }
    static bool Shaking(GroupActivityItem* chest) {
        // A chest without an animation component counts as not shaking.
        auto* anim = chest->gameObject()->GetComponent<engine::Animation>();
        return anim && anim->isPlaying();
    }
    // The claimed lists hold thresholds, such as 20, and not positions in the row. They are
    // replaced on each call, so leaving one out clears the claims set before.
    static void Points(int daily, int weekly, std::vector<int> dailyClaimed = {}, std::vector<int> weeklyClaimed = {}) {
        UserData::userActivityData->ActivityLevelDaily = daily;
        UserData::userActivityData->ActivityLevelWeekly = weekly;
        UserData::userActivityData->ActivityLevelDailyChestList = dailyClaimed;
        UserData::userActivityData->ActivityLevelWeeklyChestList = weeklyClaimed;
    }
};

TEST_F(Missions, TheDailyTabListsFinishedThenUnfinishedThenClaimedWithTheirProgress) {
    Add(Quest(1, AcceptType::Daily, Q::Gotted, 5, 5));
    Add(Quest(2, AcceptType::Daily, Q::Doing, 3, 5));
    Add(Quest(3, AcceptType::Daily, Q::Finished, 5, 5));
    Add(Quest(4, AcceptType::Weekly, Q::Finished, 1, 1));
    Add(Quest(5, AcceptType::Daily, Q::Unaccept));
    Open();
    EXPECT_EQ(Screen().ReadText("TextTitle"), "任务");
    EXPECT_TRUE(Screen().IsShown("GroupMission"));
    EXPECT_FALSE(Screen().IsShown("GroupAchievement"));
    // Five quests give three rows: the weekly one belongs to another list and the one not accepted
    // yet is not shown.
    const auto rows = Rows("ContentMission");
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        int id;
        const char* button;
        const char* progress;
    } expected[] = {{3, "BtnGet", "5/5"}, {2, "BtnGoto", "3/5"}, {1, "BtnGotted", "5/5"}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(rows[i]->GetComponent<GroupMissionItem>()->CurrentInfo->Id, expected[i].id);
        EXPECT_EQ(Button(rows[i]), expected[i].button);
        EXPECT_EQ(engine::ui::UiDriver(rows[i]).ReadText("TextMissionProgress"), expected[i].progress);
    }
    EXPECT_FLOAT_EQ(engine::ui::UiDriver(rows[1]).Get<engine::ui::Slider>("SliderMission")->value(), 0.6f);
    EXPECT_TRUE(engine::ui::UiDriver(rows[2]).IsShown("ImgGottedBg"));
}

TEST_F(Missions, AchievementsHideAClaimedOneWithAFollowUpAndShowTheAllClaimedPanelWhenEmpty) {
    // The final 7 names a follow-up quest, so this claimed one is hidden. Quest 2 is claimed
    // without a follow-up and stays, below the unfinished quest 3.
    Add(Quest(1, AcceptType::Default, Q::Gotted, 1, 1, {10}, 0, 7));
    Add(Quest(2, AcceptType::Default, Q::Gotted, 1, 1));
    Add(Quest(3, AcceptType::Default, Q::Doing, 0, 1));
    Open();
    Screen().Press("BtnAchievement");
    EXPECT_EQ(Screen().ReadText("TextTitle"), "成就");
    auto rows = Rows("ContentAchievement");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(Button(rows[0]), "BtnGoto");
    EXPECT_EQ(Button(rows[1]), "BtnGotted");
    EXPECT_FALSE(Screen().IsShown("ContentAchievementGetted"));
    // The achievements tab carries the weekly chest row.
    ASSERT_EQ(Chests().size(), 2u);
    EXPECT_EQ(Chests()[0]->chestType, ChestType::Weekly);

    UserData::SurvivalQuestsDynamicInfoDic.clear();
    Add(Quest(1, AcceptType::Default, Q::Gotted, 1, 1, {10}, 0, 7));
    // Going to the other tab and back makes the screen read the changed dictionary; the only quest
    // left is claimed and has a follow-up, so the list comes out empty.
    Screen().Press("BtnDay");
    Screen().Press("BtnAchievement");
    Frames(1);
    EXPECT_TRUE(Rows("ContentAchievement").empty());
    EXPECT_TRUE(Screen().IsShown("ContentAchievementGetted"));
    Screen().Press("BtnDay");
    EXPECT_EQ(Chests()[0]->chestType, ChestType::Daily);
}

TEST_F(Missions, AChestIsClaimableFromItsThresholdUntilClaimed) {
    // With a first threshold of 20, 19 points still give the preview and 20 make the chest shake.
    // A chest below its threshold stays pressable because the press opens its preview; only an
    // opened one cannot be pressed.
    const struct {
        int points;
        std::vector<int> claimed;
        bool preview, shaking, opened, pressable;
    } cases[] = {{19, {}, true, false, false, true},
                 {20, {}, false, true, false, true},
                 // Claimed while the points are below (a new day): shown below the threshold.
                 {10, {20}, true, false, false, true},
                 {25, {20}, false, false, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        Points(c.points, 0, c.claimed);
        // The screen is still open from the case before, so the event has to bring the chest row
        // up to date, and the chest is looked up again afterwards.
        Open();
        GroupActivityItem* first = Chests().at(0);
        EXPECT_EQ(first->isShowInfo, c.preview);
        EXPECT_EQ(Shaking(first), c.shaking);
        EXPECT_EQ(first->ImgGotted.Get()->activeSelf(), c.opened);
        EXPECT_EQ(first->gameObject()->GetComponent<engine::ui::Button>()->interactable, c.pressable);
    }
    EXPECT_EQ(Screen().ReadText("TextActivityNow"), "25");
    // The last case leaves 25 points, and 0.25 means the bar is measured against 100, not against
    // this table's highest daily threshold of 60.
    EXPECT_FLOAT_EQ(Screen().Get<engine::ui::Slider>("SliderActivityValue")->value(), 0.25f);
}

TEST_F(Missions, AChestClaimNamesItsThresholdAndGrantsWhatTheServerReturned) {
    // The first chest is already claimed and 70 points pass the second threshold, so the second
    // chest is claimable.
    Points(70, 0, {20});
    Open();
    GroupActivityItem* second = Chests().at(1);
    second->gameObject()->GetComponent<engine::ui::Button>()->Press();
    ASSERT_EQ(held->Count("claim_chest_reward"), 1);
    const nlohmann::json body = LastBody();
    EXPECT_EQ(body["chestType"], "Daily");
    // The request names the chest by its threshold, 60, not by its place in the row.
    EXPECT_EQ(body["chestId"], 60);
    EXPECT_EQ(body["source"], "活跃度宝箱");
    // The table holds a count of 2 for this chest, so the 7 shown below can only come from the
    // reply.
    held->Release(Reply(true, Diamonds(7)));
    ASSERT_EQ(shownRewards.size(), 1u);
    EXPECT_EQ(shownRewards[0].at(0).Count, 7);
    EXPECT_TRUE(second->ImgGotted.Get()->activeSelf());
    EXPECT_FALSE(second->ImgNoGet.Get()->activeSelf());
}

TEST_F(Missions, ASecondChestWhileOneIsInFlightOnlyHidesTheIndicatorAndStaysOff) {
    Points(100, 0);
    Open();
    Chests()[0]->gameObject()->GetComponent<engine::ui::Button>()->Press();
    // Emptied after the first press, so the list holds only what the second press does to the
    // indicator: on, then off at once.
    loading.clear();
    GroupActivityItem* second = Chests()[1];
    second->gameObject()->GetComponent<engine::ui::Button>()->Press();
    // The first claim is never released here, so a count of 1 means the second press sent no
    // request.
    EXPECT_EQ(held->Count("claim_chest_reward"), 1);
    EXPECT_EQ(loading, (std::vector<bool>{true, false}));
    EXPECT_FALSE(second->gameObject()->GetComponent<engine::ui::Button>()->interactable);
    EXPECT_TRUE(second->ImgNoGet.Get()->activeSelf());
    EXPECT_TRUE(shownRewards.empty());
}

TEST_F(Missions, AMissionIsMarkedClaimedByTheReplyNotBeforeIt) {
    RedDotSystem::HasDailyMissionRedDot = true;
    Add(Quest(3, AcceptType::Daily, Q::Finished, 5, 5, {20}));
    Open();
    EXPECT_TRUE(Screen().IsShown("ImgRedDotDay"));
    engine::ui::UiDriver(Rows("ContentMission")[0]).Press("BtnGet");
    ASSERT_EQ(held->Count("claim_quest_reward"), 1);
    EXPECT_EQ(LastBody(), nlohmann::json::parse(R"({"questId":3,"questGroup":"Quests"})"));
    // The request is held, so the press alone must leave the quest as finished.
    EXPECT_EQ(UserData::SurvivalQuestsDynamicInfoDic[3]->QuestsState, Q::Finished);

    held->Release(Reply(false));
    EXPECT_EQ(UserData::SurvivalQuestsDynamicInfoDic[3]->QuestsState, Q::Finished);
    EXPECT_EQ(Button(Rows("ContentMission")[0]), "BtnGet");
    EXPECT_TRUE(flights.empty());

    // The refusal left the button in place, so the same quest can be claimed again. The row is
    // looked up anew because the list may have been rebuilt.
    engine::ui::UiDriver(Rows("ContentMission")[0]).Press("BtnGet");
    UserData::Diamond = 0;
    held->Release(Reply(true, Diamonds(20)));
    EXPECT_EQ(UserData::SurvivalQuestsDynamicInfoDic[3]->QuestsState, Q::Gotted);
    EXPECT_EQ(Button(Rows("ContentMission")[0]), "BtnGotted");
    ASSERT_EQ(flights.size(), 1u);
    // The reply names a diamond reward, yet the flight is of the daily level kind, so its type is
    // not copied from the reply.
    EXPECT_EQ(flights[0].Type, CurrencyType::DailyLevel);
    // One pair for each request: the refused claim must take the indicator down as well as the
    // granted one.
    EXPECT_EQ(loading, (std::vector<bool>{true, false, true, false}));
}

TEST_F(Missions, APreviewKeepsTenPixelsFromTheEdgeAndAPressOutsideClosesIt) {
    // With no points every chest is below its threshold, so a press opens the preview instead of
    // sending a claim.
    Points(0, 0);
    Open();
    GroupActivityItem* chest = Chests()[0];
    auto* rect = chest->ContentShowItem.Get()->GetComponent<engine::ui::RectTransform>();
    chest->gameObject()->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(chest->ContentShowItem.Get()->transform()->childCount(), 3);  // the placeholder and two rewards
    Wait(0.2f);
    ASSERT_TRUE(chest->ContentShowInfo.Get()->activeSelf());
    // Pushed past the left edge, the next frames bring it back to 10 pixels.
    rect->SetAnchoredPosition({-2000, 0});
    // The opening started by the press has had its 0.2 s, so the flag is raised and the clip
    // played again by hand before the correction is called directly.
    chest->isShowInfoAnim = true;
    chest->showInfoAnim.Get()->Play("B_GroupTalentInfo");
    chest->UpdateContentShowItem();
    const float left = rect->GetWorldCorners()[0].x;
    // The world x is compared with 10 as it is, so the check relies on a world unit being one
    // screen pixel under this canvas.
    EXPECT_NEAR(left, 10.0f, 0.5f);

    // The preview now sits at the left edge, so this point far to the right is outside it. One
    // frame lets the press be seen, and the wait after it lets the closing finish before the
    // check.
    engine::ui::Input::PressPointer({1070, 5});
    Frames(1);
    Wait(0.15f);
    EXPECT_FALSE(chest->ContentShowInfo.Get()->activeSelf());
}

}  // namespace
}  // namespace missiontest
