/*
 * Checks the estimate of a label's width and the layout rebuild that is forced on the spot. Widths
 * are worked out from character counts and the font size, with no font loaded by the test. The
 * rebuild test adds an object to a tree that is already laid out, then forces the layout from the
 * top and compares world corners.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

namespace enginetest {
namespace {

using namespace engine::ui;

class LayoutUtilityTest : public RuntimeTest {};

TEST_F(LayoutUtilityTest, ALabelsWidthCountsHalfAFontSizeForLatinAWholeOneForOthersAndNoneForTags) {
    const struct {
        const char* text;
        bool richText;
        float width;
    } cases[] = {{"", true, 0},
                 {"ab", true, 20},
                 {"小明", true, 40},
                 {"[] 小明！", true, 90},
                 {"<color=#FF0000>ab</color>", true, 20},
                 {"<b><size=50>S</size></b>", true, 10},
                 {"<color=#FF0000>ab</color>", false, 250},
                 {"a < b", true, 50},
                 {"abcd\nx", true, 40},
                 {"x\n小明小明", true, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(LayoutUtility::MeasureWidth(c.text, 20, c.richText), c.width);
    }
    Text label("小明 ok");
    label.fontSize = 30;
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(label), 60 + 15 * 3);
}

TEST_F(LayoutUtilityTest, AnImmediateRebuildPlacesNestedGroupsWithoutWaitingForTheFrame) {
    LayoutResult built = LayoutBuilder::Build("panel", R"({"objects": [
      {"name": "Panel", "kind": "Empty", "rect": {"size": [400, 300]},
       "components": [{"type": "VerticalLayoutGroup", "spacing": 10}]},
      {"name": "Row", "parent": "Panel", "kind": "Empty", "rect": {"size": [400, 100]},
       "components": [{"type": "HorizontalLayoutGroup", "spacing": 5}]},
      {"name": "A", "parent": "Panel/Row", "kind": "Image", "rect": {"size": [50, 50]}}
    ]})");
    ASSERT_TRUE(built) << built.error;
    UiDriver driver(built.root);
    // A second cell comes after the layout ran.
    LayoutResult extra = LayoutBuilder::Build("cell", R"({"objects": [{"name": "B", "kind": "Image", "rect": {"size": [50, 50]}}]})",
                                              driver.Find("Row")->transform());
    ASSERT_TRUE(extra) << extra.error;
    auto* b = driver.Get<RectTransform>("B");
    auto* a = driver.Get<RectTransform>("A");
    // The rebuild starts at the panel, yet B sits one group further down, so the call has to reach
    // Row as well.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*built.root->transform());
    // A is 50 wide and Row's spacing is 5, so the left edges are 55 apart.
    EXPECT_FLOAT_EQ(b->GetWorldCorners()[1].x - a->GetWorldCorners()[1].x, 55) << "beside A, the spacing apart";
    EXPECT_FLOAT_EQ(b->GetWorldCorners()[1].y, a->GetWorldCorners()[1].y);
}

}  // namespace
}  // namespace enginetest
