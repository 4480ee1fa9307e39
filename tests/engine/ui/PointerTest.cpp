/*
 * Checks the step from a screen point to a rectangle's own coordinates, and the order of events a
 * widget hears when a UiDriver plays the finger. The conversion is tried without a camera, where
 * screen and world points coincide, and with one, where a ray has to meet the rectangle's plane.
 * For the events, a Pad writes what it hears into a journal, which is compared as a whole, so an
 * extra or missing event fails the test.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using namespace engine::ui;

class PointerRects : public RuntimeTest {};

TEST_F(PointerRects, AScreenPointBecomesTheRectanglesLocalPointOnAnOverlayAndThroughACamera) {
    GameObject* canvas = CreateUiObject("Canvas");
    GameObject* box = CreateUiObject("Box", canvas->transform());
    box->transform()->SetLocalPosition(Vector3(300, 200, 0));
    struct Case {
        float scale;
        Vector2 screen;
        Vector2 local;
    };
    // The last case has scale 2: the point is 100 pixels right of the box, which is 50 of the
    // box's own units.
    const Case cases[] = {{1, {300, 200}, {0, 0}}, {1, {350, 150}, {50, -50}}, {2, {400, 200}, {50, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        canvas->transform()->SetLocalScale(Vector3(c.scale, c.scale, 1));
        // Dividing by the scale keeps the box at (300, 200) on the screen while its canvas grows,
        // so the expected values depend on the offset from the box alone.
        box->transform()->SetLocalPosition(Vector3(300 / c.scale, 200 / c.scale, 0));
        const auto local = ScreenPointToLocalPointInRectangle(*box->GetComponent<RectTransform>(), c.screen, nullptr);
        ASSERT_TRUE(local);
        EXPECT_NEAR(local->x, c.local.x, 1e-3f);
        EXPECT_NEAR(local->y, c.local.y, 1e-3f);
    }

    // A camera canvas in front of a camera: the screen centre meets the rectangle's centre.
    GameObject* eye = GameObject::Create("Eye");
    auto* camera = eye->AddComponent<engine::Camera>();
    GameObject* sheet = CreateUiObject("Sheet");
    sheet->transform()->SetPosition(Vector3(0, 0, 10));
    // The centre comes from the camera's own pixel size, so the test holds at whatever resolution
    // is set.
    const Vector2 centre(camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f);
    const auto middle = ScreenPointToLocalPointInRectangle(*sheet->GetComponent<RectTransform>(), centre, camera);
    ASSERT_TRUE(middle);
    EXPECT_NEAR(middle->x, 0, 1e-3f);
    EXPECT_NEAR(middle->y, 0, 1e-3f);
    // Behind the camera there is no point.
    sheet->transform()->SetPosition(Vector3(0, 0, -10));
    // The result is an empty optional, not a point mirrored through the camera, so callers must
    // test it before use.
    EXPECT_FALSE(ScreenPointToLocalPointInRectangle(*sheet->GetComponent<RectTransform>(), centre, camera));
}

// Writes the pointer events it hears into a journal, in order. The driver takes an object as a
// target when it carries handlers like these.
class Pad : public engine::MonoBehaviour, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler,
            public IPointerClickHandler {
public:
    std::vector<std::string>* journal = nullptr;
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

private:
    void Note(const char* what, const PointerEventData& e) {
        // An entry is the event, x and the change in x since the last event, cut to whole numbers;
        // y is left out. A drag from 10 to 40 reads "drag 40,30 dragging".
        journal->push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.position.x)) + "," +
                           std::to_string(static_cast<int>(e.delta.x)) + (e.dragging ? " dragging" : ""));
    }
};

TEST_F(PointerRects, TheDriverPressesDragsAndReleasesAtPointsAndRefusesWhatNoFingerCouldDo) {
    GameObject* root = CreateUiObject("Root");
    GameObject* padObject = CreateUiObject("Pad", root->transform());
    padObject->AddComponent<Pad>()->journal = &journal;
    CreateUiObject("Plain", root->transform());
    UiDriver driver(root);

    EXPECT_FALSE(driver.Drag("Pad", {5, 0}));  // no finger is down
    EXPECT_TRUE(driver.PointerDown("Pad", {10, 0}));
    EXPECT_TRUE(driver.Drag("Pad", {40, 0}));
    // The release still counts as dragging, and no click follows it. It also ends the press, so
    // the second release is refused.
    EXPECT_TRUE(driver.PointerUp("Pad", {40, 0}));
    EXPECT_FALSE(driver.PointerUp("Pad", {40, 0}));
    // A click is a press and a release at one point, so the pad hears three events, with no drag
    // among them. The refused calls leave no entry in the journal.
    EXPECT_TRUE(driver.Click("Pad", {7, 0}));
    EXPECT_EQ(journal, (std::vector<std::string>{"down 10,0", "drag 40,30 dragging", "up 40,0 dragging", "down 7,0",
                                                 "up 7,0", "click 7,0"}));
    EXPECT_FALSE(driver.PointerDown("Plain", {0, 0}));  // nothing there takes pointers
    padObject->SetActive(false);
    EXPECT_FALSE(driver.PointerDown("Pad", {0, 0}));  // a hidden widget is not touched
}

}  // namespace
}  // namespace enginetest
