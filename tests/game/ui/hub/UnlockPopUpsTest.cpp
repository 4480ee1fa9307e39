// The unlock, chapter-skill, feature-preview and level-up pop-ups through the UI root: what each shows,
// what it claims from the held server and what it does with the answer, on the game or the real clock.
#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/Time.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/player/UserLevelSystem.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/hub/HubScreens.h"
#include "tests/game/ui/hub/PopUpFixture.h"

namespace menutest {
namespace {

// Opens each pop-up over the placed menu, reads its cells and answers its claims by hand. A claim
// stays pending in the held server until Release, so a test can look at the screen before the
// answer, after a refusal and after a success. The fixtures set UserData and the feature table
// around PlaceMenu in a chosen order, because the menu's own refresh can open pop-ups from that
// state. Cells are collected with Live, which leaves out the destroyed ones.
template <class T>
std::vector<T*> Live(engine::GameObject* under) {
    std::vector<T*> found;
    under->GetComponentsInChildren<T>(found);
    // A destroyed cell can still be found under its parent, and counting it would mix the old
    // cells with those of a rebuilt list.
    found.erase(std::remove_if(found.begin(), found.end(), [](T* c) { return c->gameObject()->IsDestroyed(); }), found.end());
    return found;
}

class UnlockModules : public PopUpTest {
protected:
    UnlockModules() {
        // Loaded after the menu's own refresh, whose chain would show these features first.
        PlaceMenu();
        FunctionOpenSystem::Load({Row(1, ModuleType::Shop, 0), Row(2, ModuleType::Mission, 0)});
    }
    UnlockModulesUI* PopUp() { return menu->UnlockModulesUI(); }
    std::vector<GroupUnlockModuleItem*> Cells() { return Live<GroupUnlockModuleItem>(PopUp()->gameObject()); }
};

TEST_F(UnlockModules, EachKnownFeatureFliesToItsButtonAndThePopUpHidesOnTheGameClock) {
    // Only ids 1 and 2 are in the loaded table, so 99 stands for a feature the table does not
    // know.
    EventDispatcher::TriggerEvent(Texts::EventOpenUnlockModulesUI, std::vector<int>{1, 99, 2});
    const auto cells = Cells();
    ASSERT_EQ(cells.size(), 2u) << "the unknown id makes no cell";
    EXPECT_EQ(FunctionOpenSystem::HasOpenedAnimModuleIds, (std::vector<int>{1, 99, 2})) << "marked shown on opening";
    const engine::Vector3 shop = Of(menu->MainUIBottomBarMenu()).Find("BtnShopUnselected")->transform()->position();
    EXPECT_EQ(cells[0]->Target(), shop);
    EXPECT_EQ(cells[0]->TextModuleName->text, "Feature1");
    EXPECT_EQ(cells[1]->Target(), engine::Vector3{}) << "a mission has no button: the origin";
    const engine::Vector3 start = cells[0]->transform()->position();

    // A frame is 0.02 s here, so 45 of them make 0.9 s.
    Frames(45);  // 0.9 s: still waiting
    EXPECT_EQ(cells[0]->transform()->position(), start);
    Frames(30);  // 1.5 s: both on their way at once
    for (GroupUnlockModuleItem* cell : cells) {
        EXPECT_NE(cell->transform()->position(), start) << "each flies";
    }

    // A paused game holds the pop-up open and the cells where they are.
    engine::Time::SetTimeScale(0);
    // At 0.02 s each these frames are 2 s of real time, enough to pass the pop-up's end if it did
    // not follow the game clock.
    Frames(100);
    EXPECT_TRUE(PopUp()->gameObject()->activeSelf());
    EXPECT_EQ(Cells().size(), 2u);
    engine::Time::SetTimeScale(1);
    // The game clock stood at 1.5 s when it was paused; 26 frames add 0.52 s and bring it just
    // past 2 s.
    Frames(26);
    EXPECT_TRUE(Cells().empty()) << "gone 2 s after they came";
    EXPECT_FALSE(PopUp()->gameObject()->activeSelf());
}

class UnlockSkills : public PopUpTest {};

TEST_F(UnlockSkills, AListOfThreeFillsThreeSlotsAndHidesTheRest) {
    PlaceMenu();
    UserData::PassedBigMapIndex = 1;
    // The list sits under key 2 while the passed index is 1, so the slots fill only if the pop-up
    // looks one past the passed index.
    GameDataManager::UnlockSkillInfoDic = std::map<int, std::vector<int>>{{2, {7001, 7002, 7003}}};
    UserData::HasNewUnlockSkillsToShow = true;
    UnlockSkillsUI* popup = menu->UnlockSkillsUI();
    popup->gameObject()->SetActive(true);
    popup->Init();
    EXPECT_FALSE(UserData::HasNewUnlockSkillsToShow);
    ASSERT_EQ(popup->unlockSkillItems.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        GroupUnlockSkillItem* slot = popup->unlockSkillItems[static_cast<std::size_t>(i)].Get();
        // Five slots exist and the list has three ids, so slots 0 to 2 show icons 7001 to 7003 and
        // slots 3 and 4 are off.
        EXPECT_EQ(slot->gameObject()->activeSelf(), i < 3);
        if (i < 3) {
            EXPECT_EQ(slot->ImgIcon->sprite->path, "UIAssets/UISprites/SkillIcons/" + std::to_string(7001 + i));
        }
    }
    // Another chapter without a list leaves the slots as they are.
    UserData::PassedBigMapIndex = 5;
    popup->Init();
    EXPECT_TRUE(popup->unlockSkillItems[2]->gameObject()->activeSelf());

    ASSERT_TRUE(Of(popup).Press("BtnGet"));
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

class FunctionPreview : public PopUpTest {
protected:
    FunctionPreview() {
        RewardInfo diamonds;
        diamonds.Count = 50;
        // Table order: locked, claimed, open.
        FunctionOpenSystem::Load({Row(1, ModuleType::Talent, 5, diamonds), Row(2, ModuleType::Shop, 0, diamonds),
                                  Row(3, ModuleType::Equipment, 0, diamonds)});
        // A passed index of 0 leaves row 1 locked behind its 5 and opens rows 2 and 3, which ask
        // for 0. Row 2 also stands in the claimed list, so the three rows cover the three states.
        UserData::PassedBigMapIndex = 0;
        UserData::userActivityData.emplace();
        UserData::userActivityData->GotFunctionOpenRewardIds = std::vector<int>{2};
        PlaceMenu();
        EventDispatcher::TriggerEvent(Texts::EventOpenFunctionPreviewUI);
        Frames(1);
    }
    // Looked up afresh on each call, because a claim rebuilds the list and a pointer kept from
    // before may belong to a destroyed cell.
    std::vector<GroupFunctionPreviewItem*> Cells() { return Live<GroupFunctionPreviewItem>(menu->FunctionPreviewUI()->gameObject()); }
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (GroupFunctionPreviewItem* cell : Cells()) ids.push_back(cell->cachedFunctionOpenInfo->Id);
        return ids;
    }
};

TEST_F(FunctionPreview, OpenUnclaimedComeFirstThenLockedThenClaimed) {
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
    const auto cells = Cells();
    // Open: badge and completed mark; locked: neither; claimed: completed and got.
    EXPECT_TRUE(cells[0]->ImgRedDot->activeSelf());
    EXPECT_TRUE(cells[0]->GroupCompleted->activeSelf());
    EXPECT_FALSE(cells[1]->ImgRedDot->activeSelf());
    EXPECT_FALSE(cells[1]->GroupCompleted->activeSelf());
    EXPECT_FALSE(cells[2]->ImgRedDot->activeSelf());
    EXPECT_TRUE(cells[2]->GroupGotted->activeSelf());
}

TEST_F(FunctionPreview, AClaimSendsTheIdShowsTheRewardsAndRebuildsTheList) {
    std::vector<std::vector<RewardInfo>> shown;
    // The handler writes into a local of this test through a reference, so it is valid only while
    // the test body runs.
    EventDispatcher::AddEventListener(Texts::EventShowRewardUI,
                                      EventHandler<std::vector<RewardInfo>>(this, [&](std::vector<RewardInfo> r) { shown.push_back(r); }));
    // A locked feature's reward only shows its details.
    Cells()[1]->OnClickBtnGetReward();
    EXPECT_EQ(server->Count("purchase"), 0);

    // The open, unclaimed feature with id 3 sorts first, so cell 0 is the one that may be claimed.
    Cells()[0]->OnClickBtnGetReward();
    ASSERT_EQ(server->Count("purchase"), 1);
    const auto sent = nlohmann::json::parse(server->payloads.back());
    EXPECT_EQ(sent["productName"], "GroupFunctionPreviewItem");
    EXPECT_EQ(sent["payload"], "3");
    // The request is still held, so the mask must be up; it goes down again even when the answer
    // is a refusal.
    EXPECT_TRUE(menu->LoadingMask->activeSelf());

    // Refused: nothing shown, still claimable.
    server->Release(Reply(false));
    Frames(1);
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Ids(), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(Cells()[0]->isCanGet);

    Cells()[0]->OnClickBtnGetReward();
    // Set before the reply is released, so that the rebuild already finds 3 among the claimed. The
    // order then becomes the locked 1, followed by the claimed 2 and 3 in table order.
    UserData::userActivityData->GotFunctionOpenRewardIds = std::vector<int>{2, 3};
    // The rewards travel as JSON text inside the reply's payload, not as a nested array.
    server->Release(Reply(true, R"([{"Type":"Diamond","Count":50}])"));
    Frames(1);
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].size(), 1u);
    EXPECT_EQ(shown[0][0].Count, 50);
    EXPECT_EQ(Ids(), (std::vector<int>{1, 2, 3})) << "rebuilt: the claimed one moves last";
}

class LevelUp : public PopUpTest {
protected:
    LevelUp() {
        UserData::userStatsData.emplace();
        UserData::userStatsData->UserLevel = 5;
        // Set after the menu's own refresh, whose chain would open the pop-up first.
        PlaceMenu();
        UserData::userStatsData->HasNewLevelToShowCount = 2;
    }
    LevelUpUI* PopUp() { return menu->LevelUpUI(); }
    int Revealed() {
        int shown = 0;
        // The reply creates all the cells at once and the reveal only switches on their Parent
        // objects, so the active parents are counted rather than the cells.
        for (const auto& cell : PopUp()->rewardItems) shown += cell->Parent->activeSelf() ? 1 : 0;
        return shown;
    }
    bool CloseShown() { return PopUp()->BtnClosePanel->activeSelf(); }
};

TEST_F(LevelUp, TwoLevelsShowTheirRewardsTwiceOneByOneOnRealTimeThenTheCloseButton) {
    EventDispatcher::TriggerEvent(Texts::EventOpenLevelUpUI);
    EXPECT_EQ(Of(PopUp()).ReadText("TextDesc"), "冒险等级达到5级");
    EXPECT_EQ(Of(PopUp()).ReadText("TextLevel"), "5");
    ASSERT_EQ(server->Count("purchase"), 1);
    const auto sent = nlohmann::json::parse(server->payloads.back());
    EXPECT_EQ(sent["productName"], "LevelUpReward");
    // The claim sends how many levels are waiting to be shown, 2, and not the level reached, which
    // is 5.
    EXPECT_EQ(sent["payload"], "2");
    EXPECT_FALSE(CloseShown());

    server->Release(Reply(true));
    // Two levels of the level-up list (diamonds and energy).
    const std::size_t cells = 2 * UserLevelSystem::LevelUpRewards().size();
    ASSERT_EQ(PopUp()->rewardItems.size(), cells);
    // Paused: the reveal runs on real time all the same.
    engine::Time::SetTimeScale(0);
    // The first cell must appear after 0.4 s and by 0.6 s, so the two steps check both sides of
    // that delay.
    Frames(4, 0.1f);  // 0.4 s
    EXPECT_EQ(Revealed(), 0);
    Frames(2, 0.1f);  // 0.6 s
    EXPECT_GE(Revealed(), 1);
    EXPECT_FALSE(CloseShown());
    // One frame of 0.1 s for each cell is enough for the rest. With two entries in the list that
    // is 4 cells and 0.4 s more, all shown by 1.0 s, and the close button only comes with the last
    // of them.
    Frames(static_cast<int>(cells), 0.1f);
    EXPECT_EQ(Revealed(), static_cast<int>(cells));
    EXPECT_TRUE(CloseShown());
    engine::Time::SetTimeScale(1);

    // The server's stats have the levels rewarded by now, so the menu's refresh on closing opens no other.
    UserData::userStatsData->HasNewLevelToShowCount = 0;
    int closed = 0;
    EventDispatcher::AddEventListener(Texts::EventCloseLevelUpUI, EventHandler<>(this, [&] { ++closed; }));
    ASSERT_TRUE(Of(PopUp()).Press("BtnClosePanel"));
    EXPECT_FALSE(PopUp()->gameObject()->activeSelf());
    EXPECT_EQ(closed, 1);
}

TEST_F(LevelUp, ARefusedClaimShowsNoRewardAndOffersTheCloseButton) {
    EventDispatcher::TriggerEvent(Texts::EventOpenLevelUpUI);
    server->Release(Reply(false));
    Frames(1);
    EXPECT_TRUE(PopUp()->rewardItems.empty());
    // With no reward to reveal, the button has to come from the refusal itself, or the player
    // could not leave the pop-up.
    EXPECT_TRUE(CloseShown());
    EXPECT_FALSE(menu->LoadingMask->activeSelf());
}

}  // namespace
}  // namespace menutest
