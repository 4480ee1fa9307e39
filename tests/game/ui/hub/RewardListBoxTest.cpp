// The menu's reward list box and the reward info cell, each built from its layout: the lines of the
// last list only, the padding that keeps the box inside the panel, the press that closes it, and what
// the cell shows and opens.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Input.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/ui/hub/widgets/ShowRewardItem.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Opens the list box by event at a point given in the panel's own coordinates, then reads back its
// lines, padding and open state. The info cell is instead pointed at an entry by index into a list
// and pressed, with listeners recording what it opened. Two fixtures build one layout each under
// the canvas. The cell's fixture also fills two BagSystem tables, one that marks a reward type as
// a chest and one that holds the chest's own record.
RewardInfo Reward(RewardType type, int count, int itemId = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    return reward;
}

class ListBox : public WidgetTest {
protected:
    ListBox() {
        box = ShowItemInfo::CreateLayout(canvas);
        Frames(1);
    }
    void Open(std::vector<RewardInfo> rewards, float localX) {
        // The event carries a world position, so the local x is converted first; this lets the
        // tests place the box relative to the panel's edges.
        const engine::Vector3 at = box->PanelCanvas->transform()->TransformPoint({localX, 0, 0});
        EventDispatcher::TriggerEvent(Texts::EventOnShowItemInfo, std::move(rewards), at);
    }
    int Lines() const {
        std::vector<ShowRewardItem*> lines;
        box->ContentShowItem->GetComponentsInChildren<ShowRewardItem>(lines);
        return static_cast<int>(lines.size());
    }
    float Right() const { return box->PanelCanvas->rect().xMax(); }
    float Left() const { return box->PanelCanvas->rect().xMin(); }
    // Half the box's width: the box is centred on the point, so its edges lie this far to either
    // side.
    float Half() const { return box->GroupBox->rect().width / 2; }
    ShowItemInfo* box = nullptr;
};

TEST_F(ListBox, OpeningAgainKeepsOnlyTheNewListAndThePaddingHoldsTheBoxInside) {
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GroupBox->gameObject()->activeSelf());
    Open({Reward(RewardType::Coin, 5), Reward(RewardType::Diamond, 3), Reward(RewardType::Energy, 1)}, 0);
    Frames(1);
    EXPECT_EQ(Lines(), 3);
    Open({Reward(RewardType::Coin, 7)}, 0);
    // A frame passes before counting, so the lines of the earlier list are gone.
    Frames(1);
    EXPECT_EQ(Lines(), 1);
    // One line plus the child that was there before, which Lines does not count.
    EXPECT_EQ(box->ContentShowItem->transform()->childCount(), 2) << "the first child stays";

    // With a right edge at 400 and a half width of 100, the first case opens at 330, so the box
    // would end at 430. An overflow of 30 gives a padding of 80, 50 more than the overflow, on the
    // side that overflows.
    const struct {
        const char* name;
        float x;
        int left, right;
    } cases[] = {{"30 past the right", Right() - Half() + 30, 0, 80},
                 {"30 past the left", Left() + Half() - 30, 80, 0},
                 {"inside", 0, 0, 0}};
    // The box stays the same throughout, so each opening has to set both sides afresh: the second
    // case expects the right padding of the first to be back at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open({Reward(RewardType::Coin, 1)}, c.x);
        EXPECT_EQ(box->VLGBox->padding.left, c.left);
        EXPECT_EQ(box->VLGBox->padding.right, c.right);
    }
}

TEST_F(ListBox, APressOnItsLinesKeepsItOpenAPressElsewhereClosesIt) {
    Open({Reward(RewardType::Coin, 5)}, 0);
    Frames(1);
    const engine::Vector3 middle = box->ContentShowItem->transform()->position();
    engine::ui::Input::PressPointer({middle.x, middle.y});
    // The press is handled during a frame, so the state is read after one has run.
    Frames(1);
    EXPECT_TRUE(box->isShow);
    EXPECT_TRUE(box->GroupBox->gameObject()->activeSelf());
    // A point near the screen's corner, away from the lines.
    engine::ui::Input::PressPointer({5, 5});
    Frames(1);
    EXPECT_FALSE(box->isShow);
    EXPECT_FALSE(box->GroupBox->gameObject()->activeSelf());
    // The hide event closes it too.
    Open({Reward(RewardType::Coin, 5)}, 0);
    // Takes effect at once, with no frame in between.
    EventDispatcher::TriggerEvent(Texts::EventOnHideItemInfo);
    EXPECT_FALSE(box->isShow);
}

class RewardInfoCell : public WidgetTest {
protected:
    RewardInfoCell() {
        engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("GroupRewardInfo", canvas);
        // A layout that fails to build leaves the cell null, which the test asserts on before use.
        cell = built ? built.root->AddComponent<GroupRewardInfo>() : nullptr;
        PropItemInfo chestRow;
        chestRow.Type = RewardType::ChoiceEquips;
        chestRow.IsChoiceChest = true;
        BagSystem::PropInfoDic[chestRow.Type] = chestRow;
        // The count of 0 differs from the 2 in the test's list, so the amount shown must come from
        // the list entry.
        RewardInfo chest = Reward(RewardType::ChoiceEquips, 0, 501);
        chest.Id = 501;
        chest.Icon = "UIAssets/UISprites/ItemIcons/OwnChest";
        // Keyed by the ItemId of the list entry; the icon stored here is the one the cell shows
        // for the chest.
        BagSystem::ChoiceAndRandomChestDataDic[501] = chest;
    }
    GroupRewardInfo* cell = nullptr;
};

TEST_F(RewardInfoCell, ItShowsItsEntryAndAChestOpensItsPreview) {
    ASSERT_NE(cell, nullptr);
    const std::vector<RewardInfo> list = {Reward(RewardType::Role, 5, 3), Reward(RewardType::ChoiceEquips, 2, 501),
                                          Reward(RewardType::Coin, 40)};
    const struct {
        int index;
        const char* amount;
        // A role shows "1" although its count is 5; the chest and the coins show their counts.
        std::string icon;
    } cases[] = {{0, "1", Texts::GetRewardIconPath(list[0])},
                 {1, "2", "UIAssets/UISprites/ItemIcons/OwnChest"},
                 {2, "40", Texts::GetRewardIconPath(list[2])}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        cell->Init(c.index, list);
        EXPECT_EQ(cell->Index, c.index);
        EXPECT_EQ(cell->TextAmount->text, c.amount);
        EXPECT_EQ(cell->ImgIcon->sprite->path, c.icon);
    }

    std::vector<int> previews;
    EventDispatcher::AddEventListener(Texts::EventOpenShowEquipmentPopUpUI, EventHandler<RewardInfo>(this, [&](RewardInfo r) { previews.push_back(r.Id); }));
    int infoBoxes = 0;
    EventDispatcher::AddEventListener(Texts::EventOnShowSmallInfoBox,
                                      EventHandler<std::string, std::string, engine::Vector3>(this, [&](std::string, std::string, engine::Vector3) { ++infoBoxes; }));
    cell->Init(1, list);
    ASSERT_TRUE(Driver().Press("BtnShow"));
    // The list entry has 501 as its ItemId and leaves Id unset, so the Id seen here comes from the
    // chest's stored record.
    EXPECT_EQ(previews, (std::vector<int>{501}));
    cell->Init(2, list);
    ASSERT_TRUE(Driver().Press("BtnShow"));
    EXPECT_EQ(infoBoxes, 1);
    // The same cell, now on the coins, opens the info box and no second preview.
    EXPECT_EQ(previews.size(), 1u);
}

}  // namespace
}  // namespace widgettest
