// Toasts and the small info box, raised through their events.

#include <string>
#include <vector>

#include "engine/object/Time.h"
#include "engine/ui/LayoutGroup.h"
#include "game/data/Texts.h"
#include "game/ui/hub/widgets/SmallInfoBoxController.h"
#include "game/ui/hub/widgets/TipMessageController.h"
#include "game/ui/hub/widgets/TipMessageItem.h"
#include "tests/game/ui/hub/WidgetFixture.h"

namespace widgettest {
namespace {

// Raises toasts and the small info box through their events and reads the result from the objects
// their controllers hold under the fixture's canvas. Each fixture builds its controller from the
// layout and steps one frame before the test body starts. The toast tests then move the clock to
// see which texts are left, while the info box tests place the box by the panel's own measures and
// read its padding and visibility.
class Toasts : public WidgetTest {
protected:
    Toasts() {
        controller = TipMessageController::CreateLayout(canvas);
        Frames(1);
    }
    // The texts of the toasts standing under the root, in order.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        engine::Transform* root = controller->TipRoot.Get();
        for (int i = 0; i < root->childCount(); ++i) {
            engine::GameObject* child = root->GetChild(i)->gameObject();
            // A child that is switched off or already destroyed may still hang under the root, and
            // it must not count as a standing toast.
            if (!child->activeSelf() || child->IsDestroyed()) continue;
            texts.push_back(child->GetComponent<TipMessageItem>()->TextContent->text);
        }
        return texts;
    }
    void Raise(const char* text) { EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, std::string(text)); }
    TipMessageController* controller = nullptr;
};

TEST_F(Toasts, EachGoesThreeSecondsOfRealTimeAfterItsOwnEvenWhilePaused) {
    ASSERT_NE(controller, nullptr);
    // With the game clock stopped, only real time can take a toast away.
    engine::Time::SetTimeScale(0);
    Raise("a");
    Raise("b");
    Raise("c");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"a", "b", "c"}));
    Seconds(1);
    Raise("d");
    // At 2.9 s for a, b and c and 1.9 s for d, all four still stand. The next 0.2 s takes the
    // first three to 3.1 s but d only to 2.1 s, and the last second brings d to 3.1 s.
    Seconds(1.9f);
    EXPECT_EQ(Shown().size(), 4u);
    Seconds(0.2f);
    EXPECT_EQ(Shown(), std::vector<std::string>{"d"});
    Seconds(1);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(Toasts, TheRichLabelWinsWhenTheTemplateHasOne) {
    engine::GameObject* item = engine::ui::CreateUiObject("Item");
    auto* toast = item->AddComponent<TipMessageItem>();
    auto* plain = engine::ui::CreateUiObject("Plain", item->transform())->AddComponent<engine::ui::Text>();
    toast->TextContent = engine::Ref<engine::ui::Text>(plain);
    // No rich label is set yet, so the text goes to the plain one. Once both are set, the second
    // Init writes the rich label alone and the plain one keeps its old text.
    toast->Init("plain");
    EXPECT_EQ(plain->text, "plain");
    auto* rich = engine::ui::CreateUiObject("Rich", item->transform())->AddComponent<engine::ui::Text>();
    toast->TMPTextContent = engine::Ref<engine::ui::Text>(rich);
    toast->Init("<b>rich</b>");
    EXPECT_EQ(rich->text, "<b>rich</b>");
    EXPECT_EQ(plain->text, "plain");
}

class InfoBox : public WidgetTest {
protected:
    InfoBox() {
        controller = SmallInfoBoxController::CreateLayout(canvas);
        Frames(1);
    }
    // The world point that puts the box's centre at local x on the panel.
    engine::Vector3 AtLocalX(float x) const {
        engine::Transform* panel = controller->PanelCanvas->transform();
        return panel->TransformPoint({x, 0, 0});
    }
    float PanelRight() const { return controller->PanelCanvas->rect().xMax(); }
    float PanelLeft() const { return controller->PanelCanvas->rect().xMin(); }
    float HalfBox() const { return controller->GroupBox->rect().width / 2; }
    void Open(engine::Vector3 at) {
        EventDispatcher::TriggerEvent(Texts::EventOnShowSmallInfoBox, std::string("title"), std::string("desc"), at);
    }
    SmallInfoBoxController* controller = nullptr;
};

TEST_F(InfoBox, AnOverflowingBoxShiftsItsContentBackByTheOverflowPlusTen) {
    ASSERT_NE(controller, nullptr);
    struct Case {
        const char* name;
        float x;
        int left, right;
    } cases[] = {
        {"30 past the right edge", PanelRight() - HalfBox() + 30, 0, 80},
        {"30 past the left edge", PanelLeft() + HalfBox() - 30, 80, 0},
        {"inside", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same box is opened again without a close, so the last case also proves that padding
        // left by an earlier overflow goes back to 0.
        Open(AtLocalX(c.x));
        EXPECT_EQ(controller->VLGBox->padding.left, c.left);
        EXPECT_EQ(controller->VLGBox->padding.right, c.right);
        // The box itself stays centred on the asked point even when it overflows; the correction
        // is in the padding alone.
        EXPECT_NEAR(controller->GroupBox->transform()->localPosition().x, c.x, 0.01f);
    }
    EXPECT_EQ(Read("TextTitle"), "title");
    EXPECT_EQ(Read("TextDesc"), "desc");
}

TEST_F(InfoBox, TheNextPressClosesItButNotTheClickThatOpenedIt) {
    EXPECT_FALSE(Driver().IsShown("GroupBox"));
    Open(AtLocalX(0));
    // Frames without a new press must leave the box open; only the press made after them closes
    // it.
    Frames(2);
    EXPECT_TRUE(Driver().IsShown("GroupBox"));
    engine::ui::Input::PressPointer({10, 10});
    Frames(1);
    EXPECT_FALSE(Driver().IsShown("GroupBox"));
    EXPECT_FALSE(controller->isShow);
}

}  // namespace
}  // namespace widgettest
