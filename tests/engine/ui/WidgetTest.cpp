/*
 * Drives the UI widgets through their public calls on a small object tree and checks returned
 * results, stored values and raised events together. The fixture builds the tree and counts clicks
 * of one button; tests switch its canvas groups or hang further widgets under the panel, so those
 * widgets answer to the same groups. Two rules recur: a press or typed input is refused with false
 * and raises nothing when the widget may not interact, and a setter raises its event only when the
 * held value really changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::GameObject;
using namespace engine::ui;

// screen > panel > button, with a canvas group on the screen and on the panel.
class WidgetTest : public RuntimeTest {
protected:
    // Member initialisers run in declaration order, and each object takes its parent from one
    // above it, so the order of these lines matters.
    GameObject* screen = CreateUiObject("screen");
    CanvasGroup* screenGroup = screen->AddComponent<CanvasGroup>();
    GameObject* panel = CreateUiObject("panel", screen->transform());
    CanvasGroup* panelGroup = panel->AddComponent<CanvasGroup>();
    Button* button = CreateWidget<Button>("button", panel->transform());
    int clicks = 0;

    void SetUp() override {
        button->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(WidgetTest, PressHonoursInteractableAndEveryGroupAbove) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool panelInteractable;
        bool screenInteractable;
        bool panelIgnoresParents;
        bool panelGroupEnabled;
        bool pressed;
    };
    // A row that refuses the press has one switch off and the others on. The last two rows show
    // what lifts a refusal: the panel group ignoring its parents hides the screen group's false,
    // and a disabled panel group no longer applies its own false.
    const Case cases[] = {
        {"all on", true, true, true, false, true, true},
        {"button off", false, true, true, false, true, false},
        {"panel group off", true, false, true, false, true, false},
        {"screen group off", true, true, false, false, true, false},
        {"panel ignores the screen group", true, true, false, true, true, true},
        {"disabled group does not count", true, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        button->interactable = c.buttonInteractable;
        panelGroup->interactable = c.panelInteractable;
        screenGroup->interactable = c.screenInteractable;
        panelGroup->ignoreParentGroups = c.panelIgnoresParents;
        panelGroup->SetEnabled(c.panelGroupEnabled);
        // The rows share one fixture, so the count restarts for each; a refused press must leave
        // it at 0.
        clicks = 0;
        EXPECT_EQ(button->Press(), c.pressed);
        EXPECT_EQ(clicks, c.pressed ? 1 : 0);
    }
}

TEST_F(WidgetTest, InactiveOrDisabledButtonDoesNotPress) {
    button->SetEnabled(false);
    EXPECT_FALSE(button->Press());
    button->SetEnabled(true);
    panel->SetActive(false);
    EXPECT_FALSE(button->Press());
    panel->SetActive(true);
    EXPECT_TRUE(button->Press());
    // Only the last press counts; the two refused ones, by the disabled button and under the
    // inactive panel, raised no click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, SilentSettersRaiseNothing) {
    auto* toggle = CreateWidget<Toggle>("toggle", panel->transform());
    auto* slider = CreateWidget<Slider>("slider", panel->transform());
    auto* field = CreateWidget<InputField>("field", panel->transform());
    std::vector<std::string> raised;
    toggle->onValueChanged.AddListener([&](bool on) { raised.push_back(on ? "on" : "off"); });
    slider->onValueChanged.AddListener([&](float v) { raised.push_back(std::to_string(v)); });
    field->onValueChanged.AddListener([&](const std::string& t) { raised.push_back(t); });

    // These calls do change the values, which is why SetIsOn(false) further down finds the toggle
    // already off and stays silent.
    toggle->SetIsOnWithoutNotify(false);
    slider->SetValueWithoutNotify(0.25f);
    field->SetTextWithoutNotify("quiet");
    EXPECT_TRUE(raised.empty());
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(slider->value(), 0.25f);
    EXPECT_EQ(field->text(), "quiet");

    toggle->SetIsOn(false);  // unchanged: nothing to tell
    toggle->SetIsOn(true);
    slider->SetValue(0.5f);
    field->SetText("loud");
    // The float is expected through std::to_string as well, so both sides carry the same
    // formatting.
    EXPECT_EQ(raised, (std::vector<std::string>{"on", std::to_string(0.5f), "loud"}));
}

TEST_F(WidgetTest, TogglePressFlipsOnlyWhenInteractable) {
    // The last argument starts the toggle off, so the first press turns it on.
    auto* toggle = CreateWidget<Toggle>("toggle", panel->transform(), false);
    int changes = 0;
    toggle->onValueChanged.AddListener([&](bool) { ++changes; });
    EXPECT_TRUE(toggle->Press());
    EXPECT_TRUE(toggle->isOn());
    // The group two levels up blocks the toggle too; its state stays on and the change count stays
    // 1.
    screenGroup->interactable = false;
    EXPECT_FALSE(toggle->Press());
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetTest, SliderHoldsItsRangeAndWholeNumbers) {
    auto* slider = CreateWidget<Slider>("slider", panel->transform());
    std::vector<float> raised;
    slider->onValueChanged.AddListener([&](float v) { raised.push_back(v); });
    slider->SetMaxValue(10.0f);
    // 12 is above the maximum of 10, so 10 is stored and raised.
    slider->SetValue(12.0f);
    EXPECT_EQ(slider->value(), 10.0f);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.5f);  // halves to even
    EXPECT_EQ(slider->value(), 4.0f);
    // 4 in the range 0 to 10 gives 0.4.
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
    slider->SetMaxValue(2.0f);  // the value follows the shrinking range
    EXPECT_EQ(slider->value(), 2.0f);
    // Three events for three changes: 12 held to 10, 3.5 rounded to 4, and 4 pulled down to 2 by
    // the new maximum. Raising the maximum and switching to whole numbers left the value alone and
    // raised nothing.
    EXPECT_EQ(raised, (std::vector<float>{10.0f, 4.0f, 2.0f}));
}

TEST_F(WidgetTest, InputFieldLimitCountsCharactersNotBytes) {
    auto* field = CreateWidget<InputField>("field", panel->transform());
    field->characterLimit = 3;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(field->Type("玩家"));
    // Two characters are in and the limit is 3, so only the first of these two fits; Type still
    // returns true for the shortened text. In UTF-8 each of them takes three bytes, so a limit on
    // bytes would have stopped after one.
    EXPECT_TRUE(field->Type("名字"));
    EXPECT_EQ(field->text(), "玩家名");
    EXPECT_TRUE(field->EndEdit());
    // From here typing and ending the edit are refused, so onEndEdit has been raised just once.
    field->interactable = false;
    EXPECT_FALSE(field->Type("x"));
    EXPECT_FALSE(field->EndEdit());
    EXPECT_EQ(ended, (std::vector<std::string>{"玩家名"}));
    // A limit of 0 means no limit, and SetText works although the field is not interactable.
    field->characterLimit = 0;
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abcdef");
}

TEST_F(WidgetTest, ImageFillIsHeldAndNoMaterialMeansTheDefault) {
    auto* image = CreateWidget<Image>("image", panel->transform());
    // Fill amounts are held to 0..1: 1.5 becomes 1 and -1 becomes 0.
    image->SetFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1.0f);
    image->SetFillAmount(-1.0f);
    EXPECT_EQ(image->fillAmount(), 0.0f);
    EXPECT_EQ(image->materialForRendering(), Graphic::defaultMaterial());
    image->material = std::make_shared<engine::Material>("gray");
    EXPECT_EQ(image->materialForRendering()->name, "gray");
}

TEST_F(WidgetTest, CopiedButtonStartsWithoutTheOriginalsListeners) {
    // Given no parent, the copy lands at the root, outside both groups; it can be pressed, but the
    // fixture's click counter is not among its listeners.
    Button* copy = engine::Object::Instantiate(button);
    EXPECT_TRUE(copy->Press());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(copy->gameObject()->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace enginetest
