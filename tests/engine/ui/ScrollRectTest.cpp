// The scroll view: a drag moves the content by the pointer's vertical travel, held between the start
// and the content's height beyond the viewport; content shorter than the viewport does not move.

#include "engine/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Vector2;

// The view exists from construction, but scroll and content stay null until Build runs, so a test
// must call Build first.
class ScrollView : public RuntimeTest {
protected:
    engine::GameObject* view = engine::GameObject::Create("view");
    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;

    // Makes a 100 x 200 viewport whose content has the given height. The rectangle and the content
    // are in place before the scroll view is pointed at them.
    void Build(float contentHeight) {
        view->AddComponent<engine::ui::RectTransform>()->sizeDelta = {100, 200};
        engine::GameObject* list = engine::GameObject::Create("content");
        // With false the content keeps its local values under the new parent instead of its place
        // in the world.
        list->transform()->SetParent(view->transform(), false);
        content = list->AddComponent<engine::ui::RectTransform>();
        content->sizeDelta = {100, contentHeight};
        scroll = view->AddComponent<engine::ui::ScrollRect>();
        scroll->content = engine::Ref<engine::ui::RectTransform>(content);
    }
};

TEST_F(ScrollView, ADragMovesTheContentWithinItsRange) {
    Build(600);
    // The range is the content's height less the viewport's: 600 - 200 = 400.
    EXPECT_FLOAT_EQ(scroll->MaxScroll(), 400);
    struct Case {
        float startY;
        float travel;
        float want;
    } cases[] = {{0, 120, 120}, {100, -40, 60}, {50, -500, 0}, {350, 300, 400}};
    for (const Case& c : cases) {
        scroll->SetContentY(c.startY);
        scroll->OnBeginDrag({10, 20});
        scroll->OnDrag({12, 20 + c.travel / 2});
        // The drag event covers half the travel and the end event brings the rest, so the end must
        // move the content too. The small change in x has no effect here.
        scroll->OnEndDrag({14, 20 + c.travel});
        EXPECT_FLOAT_EQ(scroll->ContentY(), c.want) << c.startY << " + " << c.travel;
        EXPECT_FALSE(scroll->IsDragging());
    }
}

TEST_F(ScrollView, ContentShorterThanTheViewportStaysAtTheStart) {
    Build(150);
    EXPECT_FLOAT_EQ(scroll->MaxScroll(), 0);
    scroll->OnBeginDrag({0, 0});
    scroll->OnDrag({0, 80});
    EXPECT_FLOAT_EQ(scroll->ContentY(), 0);
    // Setting the position directly is held to the same range as dragging.
    scroll->SetContentY(-30);
    EXPECT_FLOAT_EQ(scroll->ContentY(), 0);
}

TEST_F(ScrollView, NormalisedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
    Build(600);
    struct Case {
        float set;
        float contentY;
        float read;
    } cases[] = {{1, 0, 1}, {0, 400, 0}, {0.25f, 300, 0.25f}, {-2, 400, 0}, {7, 0, 1}};
    for (const Case& c : cases) {
        scroll->SetVerticalNormalizedPosition(c.set);
        EXPECT_FLOAT_EQ(scroll->ContentY(), c.contentY) << c.set;
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), c.read) << c.set;
    }
    // A drag moves it too; halving toward the bottom approaches it without passing it.
    scroll->SetContentY(100);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.75f);
    for (int step = 0; step < 3; ++step) {
        scroll->SetVerticalNormalizedPosition(scroll->verticalNormalizedPosition() / 2);
    }
    // Three halvings of 0.75 give 0.09375, which also shows that reading back a value just set
    // loses nothing here.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.09375f);
}

TEST_F(ScrollView, FittingContentReadsAsTheTop) {
    Build(150);
    scroll->SetVerticalNormalizedPosition(0);
    // With a range of 0 there is nothing to divide by, so the position reads as 1 even after 0 was
    // set.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->ContentY(), 0);
}

TEST_F(ScrollView, ASidewaysViewMovesOnlyAlongXAndTellsTheDragsBeginAndEnd) {
    Build(600);
    // The content is widened after Build, giving a sideways range of 300 - 100 = 200. Content
    // moves left to show more, so x runs from -200 to 0.
    content->sizeDelta = {300, 600};
    scroll->horizontal = true;
    scroll->vertical = false;
    std::vector<std::string> heard;
    scroll->onBeginDrag = [&] { heard.push_back("begin at " + std::to_string(int(scroll->ContentX()))); };
    scroll->onEndDrag = [&] { heard.push_back("end at " + std::to_string(int(scroll->ContentX()))); };
    struct Case {
        engine::ui::ScrollRect::MovementType movement;
        float travel;
        float want;
    } cases[] = {{engine::ui::ScrollRect::MovementType::Clamped, -150, -150},
                 {engine::ui::ScrollRect::MovementType::Clamped, -500, -200},
                 {engine::ui::ScrollRect::MovementType::Clamped, 80, 0},
                 {engine::ui::ScrollRect::MovementType::Unrestricted, 80, 80},
                 {engine::ui::ScrollRect::MovementType::Unrestricted, -500, -500}};
    for (const Case& c : cases) {
        heard.clear();
        scroll->movementType = c.movement;
        scroll->SetContentX(0);
        scroll->OnBeginDrag({10, 20});
        // The pointer also moves 70 in y, which must not move the content while vertical is off.
        scroll->OnDrag({10 + c.travel / 2, 90});
        scroll->OnEndDrag({10 + c.travel, 90});
        EXPECT_FLOAT_EQ(scroll->ContentX(), c.want) << c.travel;
        EXPECT_FLOAT_EQ(scroll->ContentY(), 0) << c.travel;
        // "end at" shows the final x, so the end callback runs after the last movement has been
        // applied.
        EXPECT_EQ(heard, (std::vector<std::string>{"begin at 0", "end at " + std::to_string(int(c.want))}));
    }
    // An end without a drag tells nothing.
    heard.clear();
    scroll->OnEndDrag({0, 0});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace enginetest
