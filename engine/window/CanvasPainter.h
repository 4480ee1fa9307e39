#pragma once
// Draws every active canvas over the scene, lowest sorting order first and, within a canvas, in
// sibling order (a later sibling over an earlier one): images, labels, sliders, toggles and
// buttons in their rectangles, faded by their canvas groups, cut to their scroll views. While it
// draws it lists what a pointer can land on, top last, for the pointer router to look up.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/window/Painter.h"
#include "engine/window/TextPainter.h"

namespace engine::ui {
class Canvas;
}

namespace engine::window {

// Something a pointer can land on, as drawn in the last frame.
struct PointerTarget {
    Ref<GameObject> object;
    PixelRect rect;  // picture pixels, top-left origin, already cut to its scroll views
    Ref<Camera> camera;  // its canvas's camera; empty for a screen overlay
};

class CanvasPainter {
public:
    explicit CanvasPainter(TextPainter& text) : text_(text) {}

    // Every active canvas of the loaded scenes, into the picture.
    void Draw(Painter& picture);
    // What the last Draw listed, bottom first.
    const std::vector<PointerTarget>& targets() const { return targets_; }
    // Canvases drawn by the last Draw.
    int canvasesDrawn() const { return canvasesDrawn_; }

private:
    void DrawTree(Painter& picture, GameObject& object, float alpha, bool blocks, const Camera* camera);
    void DrawObject(Painter& picture, GameObject& object, const PixelRect& rect, float x0, float y0, float x1, float y1,
                    float alpha);

    TextPainter& text_;
    std::vector<PointerTarget> targets_;
    std::vector<ui::Canvas*> canvases_;
    std::vector<ui::Canvas*> found_;
    std::vector<GameObject*> roots_;
    int canvasesDrawn_ = 0;
};

}  // namespace engine::window
