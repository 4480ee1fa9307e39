/*
 * Checks how anchors, pivot, size delta and anchored position combine into a local rectangle, a
 * local position and world corners. The tests share a 400 x 200 root with one child, and set the
 * child's anchors or pivot before reading results.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::CreateUiObject;
using engine::ui::RectTransform;

void ExpectNear(Vector3 actual, Vector3 expected) { mathtest::ExpectNear(actual, expected, 1e-4f); }

class RectTransformTest : public RuntimeTest {
protected:
    // Both objects are made as the fixture is constructed, before SetUp runs. The child needs the
    // root's transform, so the root must stay declared first.
    RectTransform* root = CreateUiObject("root")->GetComponent<RectTransform>();
    RectTransform* child = CreateUiObject("child", root->transform())->GetComponent<RectTransform>();

    void SetUp() override {
        root->sizeDelta = {400, 200};  // centred pivot: spans (-200, -100) to (200, 100)
    }
};

TEST_F(RectTransformTest, StretchedChildTakesTheParentsSizePlusDelta) {
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->sizeDelta = {-20, -10};
    // The size is 400 - 20 by 200 - 10. The rectangle is measured from the child's centred pivot,
    // so it starts at minus half of that.
    EXPECT_EQ(child->rect(), engine::Rect(-190, -95, 380, 190));
}

TEST_F(RectTransformTest, AnchoredPositionCountsFromTheAnchorPoint) {
    child->anchorMin = child->anchorMax = {1, 0};  // the root's bottom-right corner
    child->sizeDelta = {50, 20};
    child->SetAnchoredPosition({-10, 5});
    // The anchor corner is (200, -100) from the root's pivot; adding (-10, 5) gives (190, -95).
    ExpectNear(child->transform()->localPosition(), {190, -95, 0});
    child->transform()->Translate({1, 1, 0});
    // Moving the transform directly shows in the anchored position, so the two cannot drift apart.
    EXPECT_EQ(child->anchoredPosition(), Vector2(-9, 6));
}

TEST_F(RectTransformTest, WorldCornersStartBottomLeftAndGoClockwise) {
    root->transform()->SetPosition({1000, 0, 0});
    root->transform()->SetLocalScale({2, 2, 1});
    child->pivot = {0, 0};
    child->sizeDelta = {10, 20};
    // The child's bottom-left pivot sits on the root's centre at x 1000, and the root's scale
    // doubles its 10 x 20 to 20 x 40.
    const auto corners = child->GetWorldCorners();
    ExpectNear(corners[0], {1000, 0, 0});
    ExpectNear(corners[1], {1000, 40, 0});
    ExpectNear(corners[2], {1020, 40, 0});
    ExpectNear(corners[3], {1020, 0, 0});
}

}  // namespace
}  // namespace enginetest
