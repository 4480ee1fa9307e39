// The carousel's offsets, snap and scale over a scroll view with a layout group, and the avatar turned by
// horizontal drags.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDriver.h"
#include "game/ui/hub/widgets/AvatarRotator.h"
#include "game/ui/hub/widgets/CenterOnChild_UGUI.h"

namespace {

using engine::ui::RectTransform;

// Builds small scenes by hand and steps the runtime through them. The carousel tests call Build,
// drag the content with DragTo, let it come to rest with Settle, and compare its position, the
// reported index and the scales. The rotator tests send pointer events to an area and compare the
// target yaw, which is set at once, with the avatar's yaw, which follows over several frames. Time
// moves only in runtime.Step, so a smoothed value means something only after enough steps.
class Carousel : public ::testing::Test {
protected:
    // A 600 x 300 view whose content starts at its left edge, with `widths` children `spacing` apart.
    CenterOnChild_UGUI* Build(const std::vector<float>& widths, float spacing, bool withLayout = true) {
        view = engine::GameObject::Create("view");
        view->AddComponent<RectTransform>()->sizeDelta = {600, 300};
        engine::GameObject* list = engine::GameObject::Create("content", view->transform());
        content = list->AddComponent<RectTransform>();
        // With anchor and pivot both on the left edge, the content's x is the distance of its left
        // edge from the left edge of the view. The offsets in the tests are given in these terms.
        content->anchorMin = content->anchorMax = {0, 0.5f};
        content->pivot = {0, 0.5f};
        content->sizeDelta = {1000, 300};
        if (withLayout) list->AddComponent<engine::ui::HorizontalLayoutGroup>()->spacing = spacing;
        for (float w : widths) {
            engine::GameObject* child = engine::GameObject::Create("child", list->transform());
            child->AddComponent<RectTransform>()->sizeDelta = {w, 200};
        }
        auto* scroll = view->AddComponent<engine::ui::ScrollRect>();
        // The content is linked before the carousel is added, so the carousel can find its
        // children from its first callback on.
        scroll->content = engine::Ref<RectTransform>(content);
        scroll->horizontal = true;
        auto* carousel = view->AddComponent<CenterOnChild_UGUI>();
        // Set before the first step, so a report made while starting up would be recorded too. The
        // one-child test never clears the list and so relies on there being none.
        carousel->ActionOnEndDrag = [this](int index) { reported.push_back(index); };
        // One step lets the components start and the children be laid out, which the offsets
        // depend on.
        runtime.Step(0.02f);
        return carousel;
    }
    void Settle() {
        for (int i = 0; i < 30; ++i) runtime.Step(0.02f);
    }
    // Drags the view so that the content ends at x.
    void DragTo(float x) {
        auto* scroll = view->GetComponent<engine::ui::ScrollRect>();
        // The pointer moves by the distance the content still has to go. From 200 to 150 it starts
        // at 300 and ends at 250.
        const float from = scroll->ContentX();
        scroll->OnBeginDrag({300, 100});
        scroll->OnEndDrag({300 + x - from, 100});
    }
    float Scale(int child) const { return content->transform()->GetChild(child)->localScale().x; }

    engine::Runtime runtime;
    engine::LogCapture logs;
    engine::GameObject* view = nullptr;
    RectTransform* content = nullptr;
    std::vector<int> reported;
};

TEST_F(Carousel, ThreeChildrenGetTheirOffsetsAndADragPastAFifthOfTheIntervalSnapsOnce) {
    CenterOnChild_UGUI* carousel = Build({200, 200, 200}, 20);
    ASSERT_TRUE(carousel->IsStarted);
    // An offset is the content x that puts a child's centre at the view's centre, 300. The centres
    // lie at 100, 320 and 540, which gives 200, -20 and -240.
    EXPECT_EQ(carousel->ChildrenPositions(), (std::vector<float>{200, -20, -240}));
    // One width plus one gap: 200 + 20. A fifth of it is the 44 used below.
    EXPECT_FLOAT_EQ(carousel->itemInterval, 220);
    // e = 200 - 150 = 50 > 44: the next child, told once.
    carousel->SetCenterChild(0);
    Settle();
    // Drops anything reported while child 0 was being centred, so that only the drag counts.
    reported.clear();
    DragTo(150);
    EXPECT_EQ(reported, std::vector<int>{1});
    Settle();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -20);
    EXPECT_EQ(carousel->CurrentChildIndex(), 1);
    EXPECT_EQ(carousel->CurCenterChildItem(), content->transform()->GetChild(1)->gameObject());
    // The centred child at the largest scale, its neighbours a whole width away at 1.
    EXPECT_FLOAT_EQ(Scale(1), 3);
    EXPECT_FLOAT_EQ(Scale(0), 1);
    EXPECT_FLOAT_EQ(Scale(2), 1);

    // Each case starts where the one before came to rest. From -20 to 10 is 30 and stays at child
    // 1, and from -20 to 30 is 50 and goes to child 0. The three drags to -900 then reach child 1,
    // child 2 and again child 2, and the drag to 900 steps back to child 1.
    struct Case {
        float endAt;
        int index;
    };
    // From child 1 at -20: within 44 it stays; past it one child, however far; never past the ends.
    for (const Case& c : {Case{10, 1}, Case{30, 0}, Case{-900, 1}, Case{-900, 2}, Case{-900, 2}, Case{900, 1}}) {
        reported.clear();
        DragTo(c.endAt);
        Settle();
        // A drag that ends on the same child is reported as well, once.
        EXPECT_EQ(reported, std::vector<int>{c.index}) << c.endAt;
    }
}

TEST_F(Carousel, OneChildHasOneOffsetAndNoIntervalAndStaysCentred) {
    CenterOnChild_UGUI* carousel = Build({200}, 20);
    EXPECT_EQ(carousel->ChildrenPositions(), std::vector<float>{200});
    EXPECT_FLOAT_EQ(carousel->itemInterval, 0);
    // A fifth of a zero interval is zero, so these 60 units would count as a step, but there is no
    // other child to go to.
    DragTo(260);
    Settle();
    EXPECT_EQ(reported, std::vector<int>{0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 200);
}

TEST_F(Carousel, TheClosestOffsetIsTheFirstOfEquals) {
    CenterOnChild_UGUI* carousel = Build({200, 200, 200}, 20);
    // 7 is no valid index, so a call that failed to write its result would be noticed.
    int index = 7;
    // 90 lies 110 from both 200 and -20, and the earlier child wins. The same tie occurs at -130
    // between -20 and -240.
    EXPECT_FLOAT_EQ(carousel->FindClosestChildPos(90, index), 200);
    EXPECT_EQ(index, 0);
    EXPECT_FLOAT_EQ(carousel->FindClosestChildPos(-130, index), -20);
    EXPECT_EQ(index, 1);
    // Beyond the last offset the last child is still the closest, so the result stays within the
    // list.
    EXPECT_FLOAT_EQ(carousel->FindClosestChildPos(-1000, index), -240);
    EXPECT_EQ(index, 2);
}

TEST_F(Carousel, AContentWithoutALayoutGroupIsNamedInTheLogAndHasNoOffsets) {
    CenterOnChild_UGUI* carousel = Build({200, 200}, 0, false);
    EXPECT_TRUE(carousel->ChildrenPositions().empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "布局"), 1);
    // With no offsets there is nothing to snap to, so the drag must end without a report.
    DragTo(50);
    EXPECT_TRUE(reported.empty());
}

class Rotator : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine::GameObject::Create("root");
        engine::GameObject* area = engine::GameObject::Create("area", root->transform());
        area->AddComponent<RectTransform>()->sizeDelta = {400, 400};
        rotator = area->AddComponent<AvatarRotator>();
        // The avatar is only created here. A test hands it over itself, so it can also drag while
        // the rotator has none.
        avatar = engine::GameObject::Create("avatar");
        runtime.Step(0.02f);
    }
    // The move comes in two halves, so the turn has to add up over several drag events. The height
    // stays at 100, which leaves only horizontal motion.
    void Drag(float from, float to) {
        engine::ui::UiDriver ui(root);
        ui.PointerDown("area", {from, 100});
        ui.Drag("area", {(from + to) / 2, 100});
        ui.Drag("area", {to, 100});
        ui.PointerUp("area", {to, 100});
    }
    float Yaw() const {
        const float y = avatar->transform()->localEulerAngles().y;
        // Angles above 180 are folded to negative ones, so a yaw read as 330 compares as -30.
        return y > 180 ? y - 360 : y;
    }

    engine::Runtime runtime;
    engine::GameObject* root = nullptr;
    engine::GameObject* avatar = nullptr;
    AvatarRotator* rotator = nullptr;
};

TEST_F(Rotator, ANewAvatarStandsAtTheStartingYawAndADragRightTurnsItToNegativeYawSmoothly) {
    Drag(100, 200);
    EXPECT_FLOAT_EQ(rotator->TargetRotationY(), -30);  // no avatar yet: nothing turns
    rotator->SetAvatarObject(avatar);
    EXPECT_NEAR(Yaw(), -30, 1e-3f);
    Drag(100, 200);
    // 100 units to the right take 20 degrees off: -30 - 20 = -50. The target is final as soon as
    // the pointer is up, before any step.
    EXPECT_FLOAT_EQ(rotator->TargetRotationY(), -50);
    EXPECT_FALSE(rotator->IsDragging());
    runtime.Step(0.02f);
    EXPECT_GT(Yaw(), -50 + 1);  // still on its way
    // 40 steps of 0.02 are 0.8 seconds, enough for the smoothing to come within 0.1 degrees.
    for (int i = 0; i < 40; ++i) runtime.Step(0.02f);
    EXPECT_NEAR(Yaw(), -50, 0.1f);
    // SetRotation shows the angle at once; the smoothing comes back to it from the old yaw.
    rotator->SetRotation(40);
    EXPECT_NEAR(Yaw(), 40, 1e-3f);
    runtime.Step(0.02f);
    EXPECT_LT(Yaw(), 40);
    for (int i = 0; i < 60; ++i) runtime.Step(0.02f);
    EXPECT_NEAR(Yaw(), 40, 0.1f);
    // A fresh avatar starts again at -30.
    engine::GameObject* next = engine::GameObject::Create("next");
    rotator->SetAvatarObject(next);
    // Read without a step in between, so the yaw jumps from about 40 to the start instead of
    // turning there.
    EXPECT_FLOAT_EQ(rotator->CurrentRotationY(), -30);
}

}  // namespace
