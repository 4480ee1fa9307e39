/*
 * Checks how JSON descriptions become trees of UI objects, and how the canvas scaler and the
 * pointer behave from frame to frame. A description goes through LayoutBuilder::Build, and the
 * result is tested for success before its root is handed to a UiDriver, which looks widgets up by
 * name or path. A bad description must give an exact error text. The scaler and pointer tests
 * change state held by Screen and Input, then step frames by hand to see when a change takes
 * effect.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/object/RuntimeFixture.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::GameObject;
using namespace engine::ui;

class LayoutBuilderTest : public RuntimeTest {};

// A small screen: a root, a group with a title and a hidden button, a faded panel.
constexpr const char* kMail = R"({"objects": [
  {"name": "MailUI", "kind": "Empty", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
  {"name": "GroupTop", "parent": "MailUI", "kind": "Image", "color": "#10203080", "sprite": "UIAssets/top_bar",
   "rect": {"position": [0, 800], "size": [1080, 200], "pivot": [0.5, 1]}},
  {"name": "TextTitle", "parent": "MailUI/GroupTop", "kind": "Text", "text": "邮件", "fontSize": 48, "alignment": "MiddleCenter"},
  {"name": "BtnClose", "parent": "MailUI/GroupTop", "kind": "Button", "active": false},
  {"name": "GroupList", "parent": "MailUI", "kind": "ScrollView", "components": [{"type": "CanvasGroup", "alpha": 0.5, "interactable": false}]},
  {"name": "TextTitle", "parent": "MailUI/GroupList", "kind": "Text", "text": "列表"}
]})";

TEST_F(LayoutBuilderTest, BuildsTheTreeWithItsWidgetsAndSettings) {
    const LayoutResult built = LayoutBuilder::Build("MailUI.json", kMail);
    ASSERT_TRUE(built) << built.error;
    // Driver paths start below the root, so "GroupTop/TextTitle" leaves out "MailUI", while the
    // "parent" entries in the JSON spell the path from the root.
    UiDriver driver(built.root);
    EXPECT_EQ(std::string(built.root->name), "MailUI");
    EXPECT_TRUE(built.root->activeSelf());
    // The same name under two parents is two objects.
    EXPECT_EQ(driver.ReadText("GroupTop/TextTitle"), "邮件");
    EXPECT_EQ(driver.ReadText("GroupList/TextTitle"), "列表");
    EXPECT_EQ(driver.Get<Text>("GroupTop/TextTitle")->fontSize, 48);
    EXPECT_EQ(driver.Get<Text>("GroupTop/TextTitle")->alignment, TextAnchor::MiddleCenter);
    // An inactive widget counts as not shown, yet Get on the next line still finds its Button by
    // bare name two levels down.
    EXPECT_FALSE(driver.IsShown("BtnClose"));
    EXPECT_NE(driver.Get<Button>("BtnClose"), nullptr);

    auto* top = driver.Get<Image>("GroupTop");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->sprite, nullptr);
    EXPECT_EQ(top->sprite->path, "UIAssets/top_bar");
    // "#10203080" holds two hex digits per channel with alpha last: green 0x20 is 32 and alpha
    // 0x80 is 128, each divided by 255.
    EXPECT_FLOAT_EQ(top->color.g, 32.0f / 255.0f);
    EXPECT_FLOAT_EQ(top->color.a, 128.0f / 255.0f);
    const auto* rect = driver.Get<RectTransform>("GroupTop");
    // "size" in the JSON arrives as sizeDelta and "position" as the anchored position.
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, 1080);
    EXPECT_FLOAT_EQ(rect->pivot.y, 1);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 800);
    const auto* group = driver.Get<CanvasGroup>("GroupList");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
}

TEST_F(LayoutBuilderTest, RefusesABadDescriptionWholeNamingFileAndObject) {
    struct Case {
        const char* what;
        const char* json;
        const char* error;
    };
    // Object-level messages read as file, quoted object, reason. The last two entries fail before
    // an object is reached, so their messages name the file alone.
    const Case cases[] = {
        {"unknown kind", R"({"objects": [{"name": "A", "kind": "Empty"}, {"name": "B", "parent": "A", "kind": "Knob"}]})",
         "Bad.json: object \"B\": unknown kind \"Knob\""},
        {"missing parent", R"({"objects": [{"name": "A", "kind": "Empty"}, {"name": "B", "parent": "A/C", "kind": "Text"}]})",
         "Bad.json: object \"B\": parent \"A/C\" is not defined before it"},
        {"parent defined after", R"({"objects": [{"name": "A", "kind": "Empty"}, {"name": "B", "parent": "A/C", "kind": "Text"},
             {"name": "C", "parent": "A", "kind": "Empty"}]})",
         "Bad.json: object \"B\": parent \"A/C\" is not defined before it"},
        {"two siblings of one name", R"({"objects": [{"name": "A", "kind": "Empty"}, {"name": "B", "parent": "A", "kind": "Text"},
             {"name": "B", "parent": "A", "kind": "Image"}]})",
         "Bad.json: object \"B\": a sibling has the same name"},
        {"unknown component", R"({"objects": [{"name": "A", "kind": "Empty", "components": [{"type": "Mask"}]}]})",
         "Bad.json: object \"A\": unknown component \"Mask\""},
        {"text on an image", R"({"objects": [{"name": "A", "kind": "Image", "text": "x"}]})",
         "Bad.json: object \"A\": text is for a Text object"},
        {"bad colour", R"({"objects": [{"name": "A", "kind": "Image", "color": "red"}]})",
         "Bad.json: object \"A\": color is not \"#RRGGBB\" or \"#RRGGBBAA\""},
        {"a setting of the wrong kind", R"({"objects": [{"name": "A", "kind": "Empty",
             "components": [{"type": "GridLayoutGroup", "constraintCount": 1.5}]}]})",
         "Bad.json: object \"A\": constraintCount is not a whole number"},
        {"three numbers for padding", R"({"objects": [{"name": "A", "kind": "Empty",
             "components": [{"type": "VerticalLayoutGroup", "padding": [1, 2, 3]}]}]})",
         "Bad.json: object \"A\": padding is not four numbers"},
        {"a choice not offered", R"({"objects": [{"name": "A", "kind": "Empty",
             "components": [{"type": "HorizontalLayoutGroup", "childAlignment": "Centre"}]}]})",
         "Bad.json: object \"A\": unknown childAlignment"},
        {"no objects", R"({"widgets": []})", "Bad.json: no list \"objects\""},
        {"not JSON", R"({"objects": [)", "Bad.json: not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case "A" is valid and "B" fails after it, so an object that was fine by
        // itself must go too. No frame runs before the Find below, so the clean-up has to show as
        // soon as Build returns.
        const LayoutResult built = LayoutBuilder::Build("Bad.json", c.json);
        EXPECT_FALSE(built);
        EXPECT_EQ(built.error, c.error);
        // Nothing half built is left in the scene.
        EXPECT_EQ(GameObject::Find("A"), nullptr);
    }
}

TEST_F(LayoutBuilderTest, AScreenIsReadFromTheResourcesByName) {
    // The screen's name is wrapped into a resource path, and that path stands where Build's file
    // name would in the error.
    const LayoutResult missing = LayoutBuilder::BuildScreen("NoSuchScreen");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.error, "UILayouts/NoSuchScreen.json: missing");
}

TEST_F(LayoutBuilderTest, TheScalerFitsTheReferenceResolutionToTheScreen) {
    struct Case {
        int width, height;
        float match, scale;
    };
    // 1080 x 1920 reference: a screen twice as wide as tall keeps the geometric blend of both ratios.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    // The scale is the width ratio to the power (1 - match) times the height ratio to the power
    // match. For 2160 x 1920 the ratios are 2 and 1, so match 0 gives 2, match 1 gives 1, and 0.5
    // gives the square root of 2.
    const Case cases[] = {{1080, 1920, 0.5f, 1.0f}, {540, 960, 0.5f, 0.5f}, {2160, 1920, 0.0f, 2.0f},
                          {2160, 1920, 1.0f, 1.0f}, {2160, 1920, 0.5f, 1.41421356f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        engine::Screen::SetResolution(c.width, c.height);
        GameObject* canvas = CreateUiObject("Canvas");
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = c.match;
        scaler->Fit();
        EXPECT_NEAR(scaler->scaleFactor(), c.scale, 1e-5);
        EXPECT_NEAR(canvas->transform()->localScale().x, c.scale, 1e-5);
        // The canvas size is counted in reference units: 540 pixels at scale 0.5 are 1080 units.
        // The tolerance is wider because the values run past a thousand.
        EXPECT_NEAR(canvas->GetComponent<RectTransform>()->sizeDelta.x, c.width / c.scale, 1e-2);
        GameObject::Destroy(canvas);
    }
    // A changed screen is fitted again on the next frame.
    engine::Screen::SetResolution(1080, 1920);
    GameObject* canvas = CreateUiObject("Canvas");
    auto* scaler = canvas->AddComponent<CanvasScaler>();
    // This frame fits the canvas at the reference size first. At 540 x 960 both ratios are 0.5, so
    // the expected scale does not depend on the default match.
    Frames(1);
    engine::Screen::SetResolution(540, 960);
    Frames(1);
    EXPECT_NEAR(canvas->transform()->localScale().x, 0.5f, 1e-5);
    (void)scaler;
    engine::Screen::SetResolution(width, height);
}

TEST_F(LayoutBuilderTest, APointerPressIsSeenByTheNextFrameOnly) {
    struct Probe : engine::MonoBehaviour {
        // Must be set before the first frame, because Update writes through it without a check.
        std::vector<bool>* seen = nullptr;
        void Update() override { seen->push_back(Input::GetPointerDown()); }
    };
    std::vector<bool> seen;
    GameObject::Create("Probe")->AddComponent<Probe>()->seen = &seen;
    Frames(1);
    Input::PressPointer({10, 20});
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 20);
    // The press falls between frames: the frame before it recorded false, the first of these two
    // sees it, and the second shows that it has been cleared. The position, in contrast, is
    // readable at once.
    Frames(2);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace enginetest
