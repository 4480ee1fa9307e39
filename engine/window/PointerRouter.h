#pragma once
// The mouse as one finger on the UI: a press lands on the topmost thing the last frame drew under
// the pointer, and goes to the pointer handlers of that object or the nearest one above it that has
// them, as a touch would; a release over the object it pressed taps its button or toggle (the same
// press a UiDriver gives). Dragging moves a slider or scrolls a scroll view when nothing nearer takes
// the drag. Points are picture pixels with the origin at the top-left, as the mouse reports them.

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/window/CanvasPainter.h"

namespace engine::window {

class PointerRouter {
public:
    explicit PointerRouter(const CanvasPainter& canvases) : canvases_(canvases) {}

    void Down(Vector2 point, int pictureHeight);
    void Move(Vector2 point, int pictureHeight);
    void Up(Vector2 point, int pictureHeight);
    bool pressed() const { return pressed_; }

    // The object under the point in the last frame, or nullptr.
    GameObject* TargetAt(Vector2 point) const;

private:
    ui::PointerEventData EventAt(Vector2 screen);

    const CanvasPainter& canvases_;
    bool pressed_ = false;
    Ref<GameObject> target_;
    Ref<GameObject> handler_;  // takes down, drag and up
    Ref<GameObject> dragTaker_;  // a slider or scroll view when no handler takes the drag
    Ref<Camera> camera_;
    ui::PointerEventData pointer_;
};

}  // namespace engine::window
