// The reward cells: what a reset leaves, the bag's clicks, the override, the reveal states, and the
// plain list cells.

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "game/meta/BagSystem.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/widgets/GroupRequireItem.h"
#include "game/ui/hub/widgets/GroupResourceItem.h"
#include "game/ui/hub/widgets/GroupSmallRewardItem.h"
#include "game/ui/hub/widgets/GroupTitleItem.h"
#include "tests/game/ui/hub/MenuFixture.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Builds reward cells under a canvas, clicks them through the UI driver and tells the outcome from
// what lands in opened: "use", "info" or "override". The Cell fixture listens for the two events a
// click can raise, and tests add the override themselves. Init comes before the bag, usable, badge
// and override setters, because it resets them all. The title, require and resource cells are
// assembled by hand from named child objects, and the resource bar runs on the placed UI root
// instead of this fixture.
RewardInfo Reward(RewardType type, int count, int id = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.Id = id;
    reward.ItemId = id;
    return reward;
}

// One cell, and what its clicks opened: the use screen, the info box, an override.
class Cell : public WidgetTest {
protected:
    Cell() {
        cell = GroupRewardItem::Create(canvas);
        Frames(1);
        EventDispatcher::AddEventListener(Texts::EventOpenSelectPropUI,
                                          EventHandler<RewardInfo>(this, [this](RewardInfo) { opened.push_back("use"); }));
        EventDispatcher::AddEventListener(
            Texts::EventOnShowSmallInfoBox,
            EventHandler<std::string, std::string, engine::Vector3>(this, [this](std::string, std::string, engine::Vector3) { opened.push_back("info"); }));
    }
    // Create makes a copy, and the copy's name carries the "(Clone)" suffix. False means the press
    // was not taken, as with a hidden or disabled cell.
    bool Click() { return Driver().Press("GroupRewardItem(Clone)"); }
    bool RedDotShown() const { return cell->ImgRedDot->activeSelf(); }

    GroupRewardItem* cell = nullptr;
    std::vector<std::string> opened;
};

TEST_F(Cell, AReusedCellComesBackNeutral) {
    ASSERT_NE(cell, nullptr);
    // Every mark a cell can carry is set on this first reward, so whatever the second Init fails
    // to reset shows up below.
    cell->Init(Reward(RewardType::EquipPieceChoiceChest, 3, 7));
    cell->SetIsInBag(true);
    cell->SetCanUse();
    cell->SetHasRedDot(true);
    cell->HasGotReward(true);
    cell->SetSelected(true);
    cell->SetOverrideCallback([this] { opened.push_back("override"); });
    cell->DisableBtn();
    cell->Init(Reward(RewardType::GoldenKey, 2));
    EXPECT_FALSE(RedDotShown());
    EXPECT_FALSE(cell->GroupHasGot->activeSelf());
    EXPECT_FALSE(cell->GroupSelected->activeSelf());
    // Passes only if Init also undid DisableBtn.
    ASSERT_TRUE(Click());
    // Not in the bag, not usable, no override: the reward's detail.
    EXPECT_EQ(opened, std::vector<std::string>{"info"});
    EXPECT_EQ(cell->CachedRewardInfo().Type, RewardType::GoldenKey);
}

TEST_F(Cell, ABagCellsFirstClickClearsItsNewMarkThenEachOpensTheUseScreen) {
    // 7 is this cell's id; 9 stands for another new chest whose mark has to survive the click.
    BagSystem::NewChoiceChests = {7, 9};
    cell->Init(Reward(RewardType::EquipPieceChoiceChest, 3, 7));
    cell->SetIsInBag(true);
    cell->SetCanUse();
    cell->SetHasRedDot(true);
    EXPECT_TRUE(RedDotShown());
    ASSERT_TRUE(Click());
    EXPECT_FALSE(RedDotShown());
    EXPECT_EQ(BagSystem::NewChoiceChests, std::vector<int>{9});
    EXPECT_EQ(opened, std::vector<std::string>{"use"});
    // The mark is put back by hand while the badge stays off, so the second click can show that it
    // leaves the list alone.
    BagSystem::NewChoiceChests = {7};
    ASSERT_TRUE(Click());
    EXPECT_EQ(opened, (std::vector<std::string>{"use", "use"}));
    EXPECT_EQ(BagSystem::NewChoiceChests, std::vector<int>{7}) << "only a badged click drops the mark";
    EXPECT_TRUE(SoundAsked(Texts::SoundPathBtnNormal));
}

TEST_F(Cell, ABadgedResetItemClearsTheResetMark) {
    BagSystem::HasNewResetRole = true;
    // The same id as the cell's, to show that a reset item clears its own flag and does not touch
    // the chest list.
    BagSystem::NewChoiceChests = {42};
    cell->Init(Reward(RewardType::ResetRole, 1, 42));
    cell->SetIsInBag(true);
    cell->SetHasRedDot(true);
    ASSERT_TRUE(Click());
    EXPECT_FALSE(BagSystem::HasNewResetRole);
    EXPECT_EQ(BagSystem::NewChoiceChests, std::vector<int>{42});
}

TEST_F(Cell, AnOverrideWinsOverTheUseScreenAndTheInfoBox) {
    cell->Init(Reward(RewardType::EquipPieceChoiceChest, 1, 7));
    // Usable is enough for the use screen to be the competing choice; the cell is not marked as in
    // the bag.
    cell->SetCanUse();
    cell->SetOverrideCallback([this] { opened.push_back("override"); });
    ASSERT_TRUE(Click());
    EXPECT_EQ(opened, std::vector<std::string>{"override"});
}

TEST_F(Cell, AfterDisableBtnARevealShowsTheCellButItTakesNoClick) {
    cell->Init(Reward(RewardType::GoldenKey, 1));
    cell->HideParent();
    EXPECT_FALSE(cell->Parent->activeSelf());
    EXPECT_FALSE(Click());
    // Called while the cell is hidden: the later reveal must not turn the button back on.
    cell->DisableBtn();
    cell->ShowParent();
    EXPECT_TRUE(cell->Parent->activeSelf());
    EXPECT_FALSE(Click());
    // Calls the handler directly, past the button. Nothing opens, so the handler itself checks the
    // disabled state as well.
    cell->OnClickBtnItem();
    EXPECT_TRUE(opened.empty());
    // Init lifts the block, which lets a disabled cell be reused.
    cell->Init(Reward(RewardType::GoldenKey, 1));
    EXPECT_TRUE(Click());
}

TEST_F(Cell, UpdateCountWritesThePlainCount) {
    cell->Init(Reward(RewardType::GoldenKey, 3));
    EXPECT_EQ(cell->TextAmount->text, "x3");
    // CachedRewardInfo hands out a reference, so this write reaches the cell's own record and
    // UpdateCount reads it.
    cell->CachedRewardInfo().Count = 7;
    cell->UpdateCount();
    // Init writes the count with an "x" in front, UpdateCount without one.
    EXPECT_EQ(cell->TextAmount->text, "7");
}

TEST_F(Cell, TheSmallCellDrawsAndOpensTheDetailOrItsOverride) {
    GroupSmallRewardItem* small = GroupSmallRewardItem::Create(canvas);
    ASSERT_NE(small, nullptr);
    Frames(1);
    small->Init(Reward(RewardType::GoldenKey, 4));
    EXPECT_EQ(small->TextAmount->text, "x4");
    ASSERT_TRUE(Driver().Press("GroupSmallRewardItem(Clone)"));
    small->SetOverrideCallback([this] { opened.push_back("override"); });
    ASSERT_TRUE(Driver().Press("GroupSmallRewardItem(Clone)"));
    // The first click came before the override was set and opened the detail; the second ran the
    // override instead.
    EXPECT_EQ(opened, (std::vector<std::string>{"info", "override"}));
}

TEST_F(Cell, TheTitleAndRequireCellsShowTheirRecords) {
    engine::GameObject* titleObject = engine::ui::CreateUiObject("GroupTitleItem", canvas);
    std::vector<engine::ui::Text*> labels;
    // The labels are found by name, so they have to exist under these names before the component
    // is initialised.
    for (const char* name : {"TextTitle1", "TextTitle2", "TextTitle3", "TextTitle4"})
        labels.push_back(engine::ui::CreateUiObject(name, titleObject->transform())->AddComponent<engine::ui::Text>());
    // Init takes any type with a RealName method, so this stand-alone struct will do.
    struct Title {
        std::string RealName() const { return "王者"; }
    };
    titleObject->AddComponent<GroupTitleItem>()->Init(Title{});
    for (engine::ui::Text* label : labels) EXPECT_EQ(label->text, "王者");

    engine::GameObject* requireObject = engine::ui::CreateUiObject("GroupRequireItem", canvas);
    auto* icon = engine::ui::CreateUiObject("ImgIcon", requireObject->transform())->AddComponent<engine::ui::Image>();
    TroopInfo troop;
    troop.Id = 2001;
    requireObject->AddComponent<GroupRequireItem>()->Init(troop);
    ASSERT_TRUE(icon->sprite);
    // The icon path ends in the troop's id.
    EXPECT_EQ(icon->sprite->path, "UIAssets/UISprites/TowerIcons/2001");
}

// The resource bar greys with the UI root's material, so it stands on the placed root.
using ResourceCell = menutest::MenuTest;

TEST_F(ResourceCell, TheBarFillsCurrentOverTotalAndGreysWithNothingNeeded) {
    Place();
    engine::GameObject* object = engine::ui::CreateUiObject("GroupResourceItem", menu->transform());
    auto* bar = engine::ui::CreateUiObject("ImgFillProgress", object->transform())->AddComponent<engine::ui::Image>();
    auto* text = engine::ui::CreateUiObject("TextDesc", object->transform())->AddComponent<engine::ui::Text>();
    auto* cell = object->AddComponent<GroupResourceItem>();
    struct Case {
        int current, total;
        const char* desc;
        float fill;
        bool grey;
        const char* text;
    } cases[] = {
        {3, 4, "", 0.75f, false, "3 / 4"},
        {3, 4, "需要", 0.75f, false, "需要"},
        {3, 0, "", 0.0f, true, ""},
        {5, 4, "", 1.0f, false, "5 / 4"},
    };
    // One cell goes through all the cases, so the last one also checks that the grey of the case
    // before it is taken off again.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.total) + c.desc);
        cell->Init(c.current, c.total, c.desc);
        // 3 of 4 fills 0.75; 5 of 4 would be 1.25 and is capped at 1; a total of 0 gives 0 instead
        // of a division.
        EXPECT_FLOAT_EQ(bar->fillAmount(), c.fill);
        // The null check keeps a bar without a material from counting as grey if the menu's grey
        // material were null too.
        EXPECT_EQ(bar->material != nullptr && bar->material == menu->UIGrayMat, c.grey);
        // A description replaces the numbers, and with a total of 0 and no description the text is
        // empty.
        EXPECT_EQ(text->text, c.text);
    }
}

}  // namespace
}  // namespace widgettest
