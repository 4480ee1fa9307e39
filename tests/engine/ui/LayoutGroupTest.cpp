/*
 * Checks where the row, column and grid groups put their children, and how a caller adds a
 * component type of its own to the builder. Panel wraps one component's JSON into a fixed panel,
 * LayoutBuilder builds it, and TopLeft turns world corners into offsets that can be compared with
 * sums done by hand. Placement is read both straight after a build and after a frame that follows
 * changes to the children.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace engine::ui;

class LayoutGroupTest : public RuntimeTest {};

// A 400 x 300 panel holding three children of different sizes (the middle one's pivot off centre) and
// a hidden fourth, which takes no room.
std::string Panel(const std::string& component) {
    // The component text is pasted in as it stands, so it has to be a complete JSON object.
    // "Hidden" sits between B and C, so room wrongly kept for it would shift C. C has stretching
    // anchors, yet the expected places count it as 40 x 20, not as stretched over the panel.
    return R"({"objects": [
      {"name": "Panel", "kind": "Empty", "rect": {"size": [400, 300]}, "components": [)" + component + R"(]},
      {"name": "A", "parent": "Panel", "kind": "Image", "rect": {"size": [100, 50]}},
      {"name": "B", "parent": "Panel", "kind": "Image", "rect": {"size": [60, 80], "pivot": [0, 1]}},
      {"name": "Hidden", "parent": "Panel", "kind": "Image", "active": false, "rect": {"size": [500, 500]}},
      {"name": "C", "parent": "Panel", "kind": "Image", "rect": {"size": [40, 20], "anchorMin": [0, 0], "anchorMax": [1, 1]}}
    ]})";
}

// The child's top-left corner, right and down from the panel's top-left.
Vector2 TopLeft(UiDriver& driver, const char* name) {
    const auto* rect = driver.Get<RectTransform>(name);
    const auto* panel = rect->parentRect();
    const auto corners = rect->GetWorldCorners();  // [1] is top-left
    const auto panelCorners = panel->GetWorldCorners();
    // World y grows upwards, so the vertical difference is taken the other way round to count
    // downwards. Corners already take in pivot and anchors, so B's corner pivot needs no special
    // care.
    return {corners[1].x - panelCorners[1].x, panelCorners[1].y - corners[1].y};
}

TEST_F(LayoutGroupTest, RowsColumnsAndGridsPlaceTheActiveChildrenInsideThePadding) {
    struct Case {
        const char* what;
        const char* component;
        Vector2 a, b, c;
    };
    // Padding is ordered left, right, top, bottom. In the first row A starts at 10, B at 10 + 100
    // + 20 = 130 and C at 130 + 60 + 20 = 210. In the right-aligned column the right edge is 400 -
    // 30 = 370, so A starts at 270. The column from the bottom is 150 tall and starts at 300 - 10
    // - 150 = 140.
    const Case cases[] = {
        {"row", R"({"type": "HorizontalLayoutGroup", "padding": [10, 0, 5, 0], "spacing": 20})", {10, 5}, {130, 5}, {210, 5}},
        // 200 wide with spacing; 200 of free room, half of it on the left; each child centred on the height.
        {"centred row", R"({"type": "HorizontalLayoutGroup", "spacing": 0, "childAlignment": "MiddleCenter"})",
         {100, 125}, {200, 110}, {260, 140}},
        {"column aligned right", R"({"type": "VerticalLayoutGroup", "padding": [0, 30, 0, 0], "spacing": 10, "childAlignment": "UpperRight"})",
         {270, 0}, {310, 60}, {330, 150}},
        {"column from the bottom", R"({"type": "VerticalLayoutGroup", "padding": [0, 0, 0, 10], "childAlignment": "LowerLeft"})",
         {0, 140}, {0, 190}, {0, 270}},
        // 400 wide holds three 120-wide cells with 10 between; cells take the cell size.
        {"flexible grid", R"({"type": "GridLayoutGroup", "cellSize": [120, 40], "spacing": [10, 5]})", {0, 0}, {130, 0}, {260, 0}},
        {"two columns", R"({"type": "GridLayoutGroup", "cellSize": [120, 40], "spacing": [10, 5], "constraint": "FixedColumnCount", "constraintCount": 2})",
         {0, 0}, {130, 0}, {0, 45}},
        {"one row of a fixed row count", R"({"type": "GridLayoutGroup", "cellSize": [50, 50], "constraint": "FixedRowCount", "constraintCount": 1,
            "childAlignment": "UpperCenter"})", {125, 0}, {175, 0}, {225, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // No frame is run between this build and the readings below, so the children must be in
        // place without one.
        const LayoutResult built = LayoutBuilder::Build("Panel.json", Panel(c.component));
        ASSERT_TRUE(built) << built.error;
        UiDriver driver(built.root);
        // Only the first pair spells out its type; the list's element type is deduced from it, and
        // the braced ones convert to that.
        for (const auto& [name, expected] : {std::pair{"A", c.a}, {"B", c.b}, {"C", c.c}}) {
            SCOPED_TRACE(name);
            const Vector2 at = TopLeft(driver, name);
            EXPECT_NEAR(at.x, expected.x, 1e-3f);
            EXPECT_NEAR(at.y, expected.y, 1e-3f);
        }
        GameObject::Destroy(built.root);
        // Lets the destruction go through before the next case builds another tree with the same
        // names.
        Frames(1);
    }
}

TEST_F(LayoutGroupTest, AChildAddedOrShownDuringAFrameIsPlacedBeforeTheFrameEnds) {
    const LayoutResult built = LayoutBuilder::Build("Panel.json", Panel(R"({"type": "VerticalLayoutGroup", "spacing": 10})"));
    ASSERT_TRUE(built) << built.error;
    UiDriver driver(built.root);
    auto* group = built.root->GetComponent<VerticalLayoutGroup>();
    ASSERT_NE(group, nullptr);
    // A column's preferred height is the sum of the active children and the gaps between them, 170
    // here; "Hidden" adds neither its height nor a gap.
    EXPECT_FLOAT_EQ(group->PreferredSize().y, 50 + 10 + 80 + 10 + 20);

    driver.Get<RectTransform>("Hidden")->gameObject()->SetActive(true);
    driver.Get<RectTransform>("A")->sizeDelta = {100, 70};
    Frames(1);
    // A's new height gives B 70 + 10 = 80, then "Hidden" 80 + 80 + 10 = 170, then C 170 + 500 + 10
    // = 680. C lands far below the 300-high panel: children run over the end and are not squeezed.
    EXPECT_NEAR(TopLeft(driver, "B").y, 80, 1e-3f);
    EXPECT_NEAR(TopLeft(driver, "Hidden").y, 170, 1e-3f);
    EXPECT_NEAR(TopLeft(driver, "C").y, 680, 1e-3f);
    // Across the column the widest child counts, which is now "Hidden" with 500.
    EXPECT_FLOAT_EQ(group->PreferredSize().x, 500);
}

TEST_F(LayoutGroupTest, AnUpperLayerRegistersItsOwnComponentWithCheckedSettings) {
    struct Marker : engine::MonoBehaviour {
        float speed = 0;
        std::string label;
    };
    // Each setting is declared with its name and kind, so the builder can refuse a wrong value by
    // itself. The callback then adds the component and reads the settings, giving a fallback for
    // what the JSON left out.
    LayoutBuilder::RegisterComponent("Marker", {{"speed", SettingKind::Number, {}}, {"label", SettingKind::Text, {"a", "b"}}},
                                     [](GameObject& object, const ComponentSettings& settings) {
                                         auto* marker = object.AddComponent<Marker>();
                                         marker->speed = settings.Number("speed", 1);
                                         marker->label = settings.Text("label", "a");
                                     });
    const auto built = LayoutBuilder::Build("M.json", R"({"objects": [{"name": "M", "kind": "Empty",
        "components": [{"type": "Marker", "label": "b"}]}]})");
    ASSERT_TRUE(built) << built.error;
    const auto* marker = built.root->GetComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    // "speed" is not in the JSON, so 1 is the callback's fallback; the member's own default would
    // have been 0.
    EXPECT_FLOAT_EQ(marker->speed, 1);
    EXPECT_EQ(marker->label, "b");

    const auto refused = LayoutBuilder::Build("M.json", R"({"objects": [{"name": "N", "kind": "Empty",
        "components": [{"type": "Marker", "speed": "fast"}]}]})");
    EXPECT_EQ(refused.error, "M.json: object \"N\": speed is not a number");
}

}  // namespace
}  // namespace enginetest
