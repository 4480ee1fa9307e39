// The chest contents and the chest preview pop-ups, each built from its layout: titles, the odds
// line, the equipment cells and the icon and colour chosen by type and quality.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/LayoutBuilder.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/widgets/WidgetScreens.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Builds the named layout under the canvas and puts Screen on its root. A failed build is recorded
// with the builder's message and gives null, because a fatal assertion cannot be used in a
// function that returns a value. Callers therefore check the pointer before they use it.
template <class Screen>
Screen* Build(const char* layout, engine::Transform* canvas) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen(layout, canvas);
    EXPECT_TRUE(built) << built.error;
    return built ? built.root->AddComponent<Screen>() : nullptr;
}

// Fixture with one known equipment, 2001, and the details pop-up already built. The equipment is
// registered before a test calls Init, so that the cells can find its icon and S mark; a test
// picks another id, such as 9999, to get an unknown one.
class ChestDetails : public WidgetTest {
protected:
    ChestDetails() {
        auto equip = std::make_shared<EquipStaticData>();
        equip->Id = 2001;
        equip->IsS = true;
        equip->IconPath = "UIAssets/UISprites/EquipIcons/2001";
        EquipSystem::EquipInfoDic[2001] = equip;
        popup = Build<ShowDetailsPopUp>("ShowDetailsPopUpUI", canvas);
    }
    // The rate is a fraction of one, so 0.0125 reads as 1.25%. Each reward takes the quality of
    // its line, and this is the quality a click on its cell later hands on.
    static std::shared_ptr<ChestRewardInfo> Line(bool s, int quality, float rate, std::vector<int> items) {
        auto line = std::make_shared<ChestRewardInfo>();
        line->IsS = s;
        line->Quality = quality;
        line->Rate = rate;
        for (int id : items) {
            RewardInfo reward;
            reward.Type = RewardType::Equip;
            reward.ItemId = id;
            reward.Quality = quality;
            line->RewardInfos.push_back(reward);
        }
        return line;
    }
    std::vector<GroupDetailsItem*> Rows() const {
        std::vector<GroupDetailsItem*> rows;
        engine::Transform* content = popup->Content->transform();
        // Child 0 is the row template. Hidden children are passed over as well, so the result
        // holds just the rows a player can see.
        for (int i = 1; i < content->childCount(); ++i) {
            if (content->GetChild(i)->gameObject()->activeSelf()) rows.push_back(content->GetChild(i)->gameObject()->GetComponent<GroupDetailsItem>());
        }
        return rows;
    }
    // This initialiser runs before the constructor body, so it does not overwrite the built
    // pop-up. The pointer is null when the build failed, and the test has to check it first.
    ShowDetailsPopUp* popup = nullptr;
};

TEST_F(ChestDetails, EachLineReadsItsGradeQualityAndOddsAndListsItsEquipment) {
    ASSERT_NE(popup, nullptr);
    popup->Init(2, {Line(true, 3, 0.0125f, {2001, 9999}), Line(false, 6, 0.5f, {2001})});
    EXPECT_EQ(popup->TextPopUpTitle->text, "<color=#FF6CFF>大型补给箱</color>");
    const auto rows = Rows();
    // The size is asserted, not just expected, because the next lines index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // The S mark is a prefix of its own, independent of the quality: the second line has a higher
    // quality but no S. Odds are shown with two decimals, so 0.5 becomes 50.00%.
    EXPECT_EQ(rows[0]->TextPopUpDes->text, "<color=#FFE951><size=50>S</size></color> <color=#FF6CFF>杰出级</color>: 包含保底综合概率1.25%");
    EXPECT_EQ(rows[1]->TextPopUpDes->text, "<color=#FFE951>史诗级</color>: 包含保底综合概率50.00%");

    // The known equipment is drawn; the unknown id leaves its cell as the template was.
    std::vector<GroupShowItem*> cells;
    rows[0]->ContentReward->GetComponentsInChildren<GroupShowItem>(cells);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0]->itemId, 2001);
    EXPECT_EQ(cells[0]->ImgItemIcon->sprite->path, "UIAssets/UISprites/EquipIcons/2001");
    EXPECT_TRUE(cells[0]->ImgIsS->activeSelf());
    EXPECT_EQ(cells[1]->itemId, 0);
    EXPECT_FALSE(cells[1]->ImgIsS->activeSelf());

    std::vector<std::pair<int, int>> opened;
    EventDispatcher::AddEventListener(Texts::EventOpenEquipmentInfoUI,
                                      EventHandler<EquipDynamicData, EquipInfoUIMode>(this, [&](EquipDynamicData e, EquipInfoUIMode mode) {
                                          // The mode is folded into the pair: the quality is kept
                                          // if the info screen is asked for without its bottom
                                          // buttons and becomes -1 otherwise. Comparing with
                                          // {2001, 3} therefore checks id, quality and mode at
                                          // once.
                                          opened.emplace_back(e.EquipId, mode == EquipInfoUIMode::NoBottomBtn ? e.Quality : -1);
                                      }));
    cells[0]->OnClick();
    EXPECT_EQ(opened, (std::vector<std::pair<int, int>>{{2001, 3}}));

    // Opened again with an index it has no title for: the title stays, the rows are the new ones.
    popup->Init(3, {Line(false, 0, 0.1f, {})});
    // The rows are counted a frame later, by which time the two old ones must no longer show. The
    // new line lists no equipment and still gets its row.
    Frames(1);
    EXPECT_EQ(popup->TextPopUpTitle->text, "<color=#FF6CFF>大型补给箱</color>");
    EXPECT_EQ(Rows().size(), 1u);
}

class ChestPreview : public WidgetTest {};

TEST_F(ChestPreview, TheTitleTakesItsQualitysColourAndAChestWithoutIconItsTypesPicture) {
    auto* popup = Build<ShowEquipmentPopUp>("ShowEquipmentPopUpUI", canvas);
    ASSERT_NE(popup, nullptr);
    // The cases share one pop-up and depend on their order: the last expects the picture that the
    // third one set. An icon of the bag's own wins over the picture of its type, as the third case
    // shows.
    const struct {
        RewardType type;
        int quality;
        std::string icon;
        const char* colour;
        std::string shownIcon;
    } cases[] = {{RewardType::ChoiceEquips, 0, "", "<color=#FF6CFF>", "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Skull"},
                 {RewardType::RandomEquips, 7, "", "<color=#FFE951>", "UIAssets/UISprites/ItemIcons/ItemIcon_Chest_Gold"},
                 {RewardType::GiftBag, 1, "UIAssets/Own", "<color=#00FF00>", "UIAssets/Own"},
                 {RewardType::GiftBag, 10, "", "<color=#FF0000>", "UIAssets/Own"}};  // no picture for its type: the last stays
    for (const auto& c : cases) {
        // Two cases share a picture, so the quality is added to tell them apart in a failure
        // message.
        SCOPED_TRACE(c.shownIcon + " " + std::to_string(c.quality));
        RewardInfo bag;
        bag.Type = c.type;
        bag.Quality = c.quality;
        bag.Icon = c.icon;
        bag.Name = "Bag";
        // The contents go from one to three and back to one, so cells left over from the bag
        // before would show up in the child count.
        bag.GiftBagReward = std::vector<RewardInfo>(c.quality == 7 ? 3 : 1);
        popup->Init(bag);
        // The frame gives the cells of the previous bag time to go before the children are
        // counted.
        Frames(1);
        EXPECT_EQ(popup->TextPopUpTitle->text, std::string(c.colour) + "Bag</color>");
        EXPECT_EQ(popup->ImgPopUpIcon->sprite->path, c.shownIcon);
        // Three contents give 1 + 3 = 4 children, one content gives 2.
        EXPECT_EQ(popup->ContentReward->transform()->childCount(), 1 + static_cast<int>(bag.GiftBagReward->size()))
            << "the first child and one cell per content";
    }
}

}  // namespace
}  // namespace widgettest
