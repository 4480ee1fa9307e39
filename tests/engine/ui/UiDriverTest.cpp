/*
 * Checks the driver that lets tests use a screen as a player would: finding widgets, pressing,
 * typing, and refusing what is hidden, disabled or absent. The fixture builds one small screen and
 * a driver on its root. Lookups give the first match in depth-first order and are remembered
 * between calls, so much of the work here is changing the tree and asking again. Refusals come
 * back as false or an empty value, and leave a warning in the log.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/RuntimeFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::GameObject;
using namespace engine::ui;

// A small screen: Root > Top > (Title, Ok > Label), Root > Options > (Sound, Volume, Name).
class UiDriverTest : public RuntimeTest {
protected:
    // Members are made in the order they are declared, and each one is handed its parent's
    // transform, so a parent has to stand above its children and the driver below the root.
    GameObject* rootObject = CreateUiObject("Root");
    GameObject* top = CreateUiObject("Top", rootObject->transform());
    Text* title = CreateWidget<Text>("Title", top->transform(), "设置");
    Button* ok = CreateWidget<Button>("Ok", top->transform());
    Text* label = CreateWidget<Text>("Label", ok->transform(), "确定");
    GameObject* options = CreateUiObject("Options", rootObject->transform());
    Toggle* sound = CreateWidget<Toggle>("Sound", options->transform());
    Slider* volume = CreateWidget<Slider>("Volume", options->transform());
    InputField* nameField = CreateWidget<InputField>("Name", options->transform());
    UiDriver driver{rootObject};
};

TEST_F(UiDriverTest, FindsByPathOrByNameAnywhereBelow) {
    // A name with slashes is a path from just below the root; a bare name is searched for at any
    // depth.
    EXPECT_EQ(driver.Find("Top/Ok/Label"), label->gameObject());
    EXPECT_EQ(driver.Find("Label"), label->gameObject());
    EXPECT_EQ(driver.Get<Toggle>("Sound"), sound);
    options->SetActive(false);
    EXPECT_EQ(driver.Get<Slider>("Volume"), volume);  // inactive ones are found
    EXPECT_FALSE(driver.IsShown("Volume"));
    EXPECT_EQ(driver.Find("Top/Missing"), nullptr);
}

// A name found once is kept; each change below the root that could alter the depth-first answer
// is seen on the next call, however deep it is. Each case gets its own screen:
// Screen > (Top > (Title, Ok > Label), Options > Sound).
TEST_F(UiDriverTest, KeptFindsFollowChangesBelowTheRoot) {
    struct Screen {
        GameObject* root;
        GameObject* top;
        GameObject* title;
        GameObject* label;
        GameObject* sound;
    };
    struct Case {
        const char* what;
        std::function<GameObject*(Screen&)> change;  // gives the object now expected for "Sound"
    };
    // Title, and whatever hangs below Label, come before Sound in depth-first order, so a "Sound"
    // there takes over. A twin starts out after the original, and wins only once it is moved to
    // the front or under Top.
    const Case cases[] = {
        {"an earlier object renamed", [](Screen& s) { s.title->name = "Sound"; return s.title; }},
        {"an earlier object added deep", [](Screen& s) { return CreateUiObject("Sound", s.label->transform()); }},
        {"the found one renamed away", [](Screen& s) { s.sound->name = "Quiet"; return (GameObject*)nullptr; }},
        {"the found one destroyed",
         [](Screen& s) { engine::Object::DestroyImmediate(s.sound); return (GameObject*)nullptr; }},
        {"a later twin moved first",
         [](Screen& s) {
             GameObject* twin = CreateUiObject("Sound", s.root->transform());
             twin->transform()->SetSiblingIndex(0);
             return twin;
         }},
        {"a later twin moved under an earlier parent",
         [](Screen& s) {
             GameObject* twin = CreateUiObject("Sound", s.sound->transform()->parent());
             twin->transform()->SetParent(s.top->transform());
             return twin;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s{};
        s.root = CreateUiObject("Screen");
        s.top = CreateUiObject("Top", s.root->transform());
        s.title = CreateUiObject("Title", s.top->transform());
        GameObject* ok = CreateUiObject("Ok", s.top->transform());
        s.label = CreateUiObject("Label", ok->transform());
        GameObject* options = CreateUiObject("Options", s.root->transform());
        s.sound = CreateUiObject("Sound", options->transform());
        UiDriver screen{s.root};
        // These two calls make the driver remember one hit and one miss. Without them the calls
        // after the change would be first lookups and prove nothing about kept answers.
        ASSERT_EQ(screen.Find("Sound"), s.sound);
        ASSERT_EQ(screen.Find("Missing"), nullptr);
        // The change runs with no frame after it, so a kept answer must be dropped at once; that
        // is also why the destroying case uses DestroyImmediate.
        GameObject* expected = c.change(s);
        EXPECT_EQ(screen.Find("Sound"), expected);
        EXPECT_EQ(screen.Find("Missing"), nullptr);
    }
    // A name that appears later is found even after it was missed.
    EXPECT_EQ(driver.Find("Late"), nullptr);
    // The miss just before was remembered as well, and adding an object must undo it.
    GameObject* late = CreateUiObject("Late", options->transform());
    EXPECT_EQ(driver.Find("Late"), late);
}

TEST_F(UiDriverTest, PressesReadsAndTypes) {
    int clicks = 0;
    ok->onClick.AddListener([&] { ++clicks; });
    std::string submitted;
    nameField->onEndEdit.AddListener([&](const std::string& text) { submitted = text; });

    EXPECT_TRUE(driver.Press("Ok"));
    EXPECT_EQ(driver.ReadText("Ok"), "确定");  // a button reads as its caption
    EXPECT_EQ(driver.ReadText("Top/Title"), "设置");
    // Pressing a toggle flips it; it starts on, so one press leaves it off.
    EXPECT_TRUE(driver.Press("Sound"));
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(driver.SetSlider("Volume", 0.75f));
    EXPECT_EQ(volume->value(), 0.75f);
    // Typing also finishes the edit, so the onEndEdit listener receives the whole text.
    EXPECT_TRUE(driver.Type("Name", "hero"));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(submitted, "hero");

    // The group sits on the parent of all three option widgets, and turning it off there blocks
    // the driver's actions on them.
    options->AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(driver.SetToggle("Sound", true));
    EXPECT_FALSE(driver.SetSlider("Volume", 0.1f));
    EXPECT_FALSE(sound->isOn());
}

TEST_F(UiDriverTest, MissingWidgetsAreLoggedAndRefused) {
    EXPECT_FALSE(driver.Press("Nowhere"));
    EXPECT_FALSE(driver.Press("Title"));  // a label is not pressable
    // A toggle without a text below it gives an empty optional, not an empty string.
    EXPECT_EQ(driver.ReadText("Sound"), std::nullopt);
    // One warning for each refused call above: two presses and one read.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "UiDriver"), 3);
}

TEST_F(UiDriverTest, DriverOfADestroyedRootFindsNothing) {
    engine::Object::Destroy(rootObject);
    // The destruction goes through during this frame. The driver outlives its root, and must
    // notice that instead of following a dangling pointer.
    Frames(1);
    EXPECT_EQ(driver.Find("Ok"), nullptr);
}

}  // namespace
}  // namespace enginetest
