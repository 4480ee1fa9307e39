// The bag through the UI root over a small prop table: what gets a cell and in which order, the new
// marks, the tabs, and cells reused by position or dropped for good.
#include <string>
#include <vector>

#include "game/meta/BagSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "tests/game/ui/hub/PopUpFixture.h"

namespace menutest {
namespace {

// Opens the bag by event, presses its buttons by name and reads back the cells that are active.
// The fixture fills the static prop and chest tables and places the menu last. Each test then sets
// the owned amounts in UserData and opens or refreshes the bag. The bag learns of changed amounts
// only through an event, so a test writes the data first and triggers the event second. A rebuild
// hides surplus cells and keeps them in the list, while a used-up chest loses its cell altogether.
constexpr int kChest = 501;

PropItemInfo Prop(RewardType type, int typeInBag, bool choiceChest = false) {
    PropItemInfo row;
    row.Type = type;
    row.TypeInBag = typeInBag;
    row.IsChoiceChest = choiceChest;
    return row;
}

class Bag : public PopUpTest {
protected:
    // The tables and the user data are in place before PlaceMenu, so whatever the menu reads while
    // it comes up is already there.
    Bag() {
        // Chests and pieces are consumables (1), the talent points and revive coins props (2).
        for (const PropItemInfo& row : {Prop(RewardType::ChoiceEquips, 1, true), Prop(RewardType::TalentPoint, 2),
                                        Prop(RewardType::ReliveCoin, 2), Prop(RewardType::EquipPiece, 1)}) {
            // Each row goes into both the list and the dictionary keyed by type, so a walk over
            // the rows and a lookup by type agree.
            BagSystem::PropInfos.push_back(row);
            BagSystem::PropInfoDic[row.Type] = row;
        }
        // Count stays at its default here. The number owned lives in OwnedChoiceChests under the
        // same id, and the first test checks that this shared entry is still 0 after showing "x3".
        RewardInfo chest;
        chest.Id = kChest;
        chest.ItemId = kChest;
        chest.Type = RewardType::ChoiceEquips;
        BagSystem::ChoiceAndRandomChestDataDic[kChest] = chest;
        // emplace starts each test from default-built data and makes the later accesses through ->
        // valid.
        UserData::userEquipData.emplace();
        UserData::userStatsData.emplace();
        UserData::userCurrencies.emplace();
        PlaceMenu();
    }
    // May be called again while the bag is open. AnItemGetsACellFromACountOfOne does so for each
    // case and expects the cells to be rebuilt.
    BagPopUpUI* Open() {
        EventDispatcher::TriggerEvent(Texts::EventOpenBagPopUpUI);
        return menu->BagPopUpUI();
    }
    // allRewards also holds hidden cells, so the active flag decides what counts as shown. The
    // order is that of the list. The pointers are raw and must not be used once a cell is
    // destroyed.
    static std::vector<GroupRewardItem*> Shown(BagPopUpUI* bag) {
        std::vector<GroupRewardItem*> shown;
        for (const auto& cell : bag->allRewards) {
            if (cell && cell->gameObject()->activeSelf()) shown.push_back(cell.Get());
        }
        return shown;
    }
    static std::vector<RewardType> ShownTypes(BagPopUpUI* bag) {
        std::vector<RewardType> types;
        for (GroupRewardItem* cell : Shown(bag)) types.push_back(cell->CachedRewardInfo().Type);
        return types;
    }
};

TEST_F(Bag, ANewChoiceChestComesFirstMarkedAndOpensTheChoiceScreenClosingClearsTheMarks) {
    UserData::userEquipData->OwnedChoiceChests = std::map<int, int>{{kChest, 3}};
    UserData::ReliveCoin = 2;
    BagSystem::NewChoiceChests = {kChest};
    BagSystem::HasNewResetRole = true;
    std::vector<RewardInfo> chosen;
    EventDispatcher::AddEventListener(Texts::EventOpenSelectPropUI, EventHandler<RewardInfo>(this, [&](RewardInfo r) { chosen.push_back(r); }));

    BagPopUpUI* bag = Open();
    // Talent points were left unset, so they get no cell although their row stands between these
    // two in the table.
    ASSERT_EQ(ShownTypes(bag), (std::vector<RewardType>{RewardType::ChoiceEquips, RewardType::ReliveCoin}));
    GroupRewardItem* cell = Shown(bag)[0];
    EXPECT_EQ(cell->TextAmount->text, "x3");
    EXPECT_TRUE(cell->HasRedDot());
    EXPECT_EQ(BagSystem::ChoiceAndRandomChestDataDic[kChest].Count, 0) << "the shared definition keeps its count";

    cell->OnClickBtnItem();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0].Id, kChest);
    EXPECT_EQ(chosen[0].Count, 3);

    // The mark is set again so that the check below proves that closing clears it, whatever
    // opening did to it.
    BagSystem::NewChoiceChests = {kChest};
    ASSERT_TRUE(Of(bag).Press("BtnClose"));
    EXPECT_FALSE(bag->gameObject()->activeSelf());
    EXPECT_TRUE(BagSystem::NewChoiceChests.empty());
    EXPECT_FALSE(BagSystem::HasNewResetRole);
}

TEST_F(Bag, AnItemGetsACellFromACountOfOne) {
    const struct {
        int talentPoints, reliveCoins;
        std::vector<RewardType> cells;
    } cases[] = {{0, 0, {}},
                 {0, 1, {RewardType::ReliveCoin}},
                 {4, 0, {RewardType::TalentPoint}},
                 {4, 1, {RewardType::TalentPoint, RewardType::ReliveCoin}}};
    // The cases share one bag, so each also checks that nothing lingers from the case before. The
    // talent cell of {4, 0}, for example, must be followed by the coin cell in {4, 1}.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.talentPoints) + " " + std::to_string(c.reliveCoins));
        UserData::userCurrencies->TalentPoint = c.talentPoints;
        UserData::ReliveCoin = c.reliveCoins;
        EXPECT_EQ(ShownTypes(Open()), c.cells);
    }
}

TEST_F(Bag, ARebuildReusesCellsByPositionAndHidesTheRest) {
    UserData::userEquipData->EquipPieceDic = std::map<int, int>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}};
    BagPopUpUI* bag = Open();
    ASSERT_EQ(bag->allRewards.size(), 5u);
    const std::vector<GroupRewardItem*> before = Shown(bag);

    // Piece 2 has no entry and piece 3 has a count of zero, and both must go. Pieces 1, 4 and 5
    // remain and take positions 0, 1 and 2, so the cell that showed piece 2 now shows piece 4.
    UserData::userEquipData->EquipPieceDic = std::map<int, int>{{1, 1}, {3, 0}, {4, 2}, {5, 1}};
    EventDispatcher::TriggerEvent(Texts::EventUpdateBag);
    ASSERT_EQ(bag->allRewards.size(), 5u) << "no cell made";
    EXPECT_EQ(Shown(bag), (std::vector<GroupRewardItem*>{before[0], before[1], before[2]}));
    EXPECT_EQ(before[1]->CachedRewardInfo().ItemId, 4);
    EXPECT_EQ(before[1]->CachedRewardInfo().Count, 2);
}

TEST_F(Bag, TheTabsShowTheirOwnCells) {
    UserData::userEquipData->EquipPieceDic = std::map<int, int>{{1, 1}};
    UserData::ReliveCoin = 1;
    BagPopUpUI* bag = Open();
    const auto driver = Of(bag);
    // The consumable tab is listed twice, so the second press lands on the tab already selected
    // and must leave the same cells and the same look.
    const struct {
        const char* tab;
        std::vector<RewardType> cells;
    } cases[] = {{"BtnConsumable", {RewardType::EquipPiece}},
                 {"BtnConsumable", {RewardType::EquipPiece}},
                 {"BtnProp", {RewardType::ReliveCoin}},
                 {"BtnAll", {RewardType::ReliveCoin, RewardType::EquipPiece}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tab);
        ASSERT_TRUE(driver.Press(c.tab));
        std::vector<RewardType> shown = ShownTypes(bag);
        // Both sides are sorted because this test fixes which cells a tab shows and not their
        // order.
        std::sort(shown.begin(), shown.end());
        std::vector<RewardType> wanted = c.cells;
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(shown, wanted);
        // Dropping the three letters of "Btn" turns "BtnConsumable" into "Consumable", which gives
        // "GroupConsumableSelected".
        const std::string name = std::string(c.tab).substr(3);
        EXPECT_TRUE(driver.IsShown("Group" + name + "Selected"));
        EXPECT_FALSE(driver.IsShown("Group" + name + "Unselected"));
    }
    // The tab dots follow the badges.
    RedDotSystem::HasBagConsumableRedDot = true;
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
    EXPECT_TRUE(driver.IsShown("ImgConsumableRedDot"));
    EXPECT_FALSE(driver.IsShown("ImgPropRedDot"));
}

TEST_F(Bag, TheLastOfAChestUsedRemovesItsCellForGood) {
    UserData::userEquipData->OwnedChoiceChests = std::map<int, int>{{kChest, 2}};
    UserData::ReliveCoin = 1;
    BagPopUpUI* bag = Open();
    GroupRewardItem* chest = Shown(bag)[0];
    // The Ref reads as null once the cell is destroyed, so it can still be asked at the end, when
    // the raw pointer no longer may be used.
    const engine::Ref<GroupRewardItem> kept(chest);

    // The event carries only the chest id, so the remaining count has to be in the user data
    // before it is triggered.
    UserData::userEquipData->OwnedChoiceChests = std::map<int, int>{{kChest, 1}};
    EventDispatcher::TriggerEvent(Texts::EventOnUseConsumableItem, kChest);
    EXPECT_EQ(chest->TextAmount->text, "x1");
    EXPECT_EQ(Shown(bag)[0], chest);

    // The entry stays in the map with a count of zero, so the cell has to go by its count and not
    // by a missing key.
    UserData::userEquipData->OwnedChoiceChests = std::map<int, int>{{kChest, 0}};
    EventDispatcher::TriggerEvent(Texts::EventOnUseConsumableItem, kChest);
    // The removal is checked after a frame has passed, which gives the destruction time to finish.
    Frames(1);
    EXPECT_EQ(ShownTypes(bag), (std::vector<RewardType>{RewardType::ReliveCoin}));
    // The list itself shrinks from two to one, unlike a rebuild, which keeps its surplus cells
    // hidden for reuse.
    ASSERT_EQ(bag->allRewards.size(), 1u);
    EXPECT_FALSE(kept.Get()) << "destroyed";
    // A later rebuild works on what is left.
    EventDispatcher::TriggerEvent(Texts::EventUpdateBag);
    EXPECT_EQ(ShownTypes(bag), (std::vector<RewardType>{RewardType::ReliveCoin}));
}

}  // namespace
}  // namespace menutest
