/*
 * Collects the enabled top-level canvases of the loaded scenes, sorts them and paints each object
 * tree depth first, so that a parent lies under its children. Draw builds the canvas list,
 * DrawTree carries alpha, pointer blocking and the camera down the hierarchy, and DrawObject turns
 * one object's components into shapes and text. The same walk fills targets_ in drawing order, so
 * the topmost hit is found by reading the list from the back. A clip pushed for a subtree has to
 * be popped on the way out, or later siblings would be cut by it.
 */
#include "engine/window/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/object/Scene.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::window {
namespace {

Color Faded(Color color, float alpha) { return Color(color.r, color.g, color.b, color.a * alpha); }
// The grey UI shader (disabled buttons, locked entries) drawn as the colour's luminance.
Color Greyed(Color color) {
    const float grey = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return Color(grey, grey, grey, color.a);
}

// The rectangle's box on the picture: its corners through the canvas's camera (none for an
// overlay), y turned to run down.
void PictureBox(const ui::RectTransform& rect, const Camera* camera, int pictureHeight, float& x0, float& y0, float& x1,
                float& y1) {
    // All corners are taken, so a turned rectangle yields the upright box around it. On a picture
    // 720 pixels high, a screen y of 700 becomes 20.
    const auto corners = rect.GetWorldCorners();
    x0 = y0 = 1e30f;
    x1 = y1 = -1e30f;
    for (const Vector3& corner : corners) {
        const Vector2 screen = ui::WorldToScreenPoint(camera, corner);
        const float y = static_cast<float>(pictureHeight) - screen.y;
        x0 = std::min(x0, screen.x);
        x1 = std::max(x1, screen.x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
}

// Applies the painter's pixel-centre rule, so that clips and targets agree with what FillRect
// covers. Edges 10.4 and 12.6 give a start of 10 and a width of 3, as the centres 10.5, 11.5 and
// 12.5 lie between them.
PixelRect Covered(float x0, float y0, float x1, float y1) {
    const int px0 = static_cast<int>(std::ceil(x0 - 0.5f)), py0 = static_cast<int>(std::ceil(y0 - 0.5f));
    const int px1 = static_cast<int>(std::ceil(x1 - 0.5f)), py1 = static_cast<int>(std::ceil(y1 - 0.5f));
    return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

// Rectangles that don't meet give a zero size, never a negative one, and PixelRect::Contains is
// then false for every point.
PixelRect Cut(PixelRect a, PixelRect b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

template <class T>
bool Has(const GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// A graphic that is disabled or no raycast target doesn't settle the matter: the object can still
// qualify through a selectable, a pointer handler or a scroll view, which count by their presence
// alone.
bool CatchesPointers(const GameObject& object) {
    if (const auto* graphic = object.GetComponent<ui::Graphic>(); graphic && graphic->enabled() && graphic->raycastTarget) {
        return true;
    }
    return Has<ui::Selectable>(object) || Has<ui::IPointerDownHandler>(object) || Has<ui::IPointerClickHandler>(object) ||
           Has<ui::ScrollRect>(object);
}

// A filled part of an image: a bar for the straight fills, a pie from the top for the radial ones.
void DrawFill(Painter& picture, const ui::Image& image, float x0, float y0, float x1, float y1, Color color) {
    const float amount = image.fillAmount();
    switch (image.fillMethod) {
        case ui::FillMethod::Horizontal: picture.FillRect(x0, y0, x0 + (x1 - x0) * amount, y1, color); return;
        // Grows from the bottom edge: y runs down, so the top is the side that moves.
        case ui::FillMethod::Vertical: picture.FillRect(x0, y1 - (y1 - y0) * amount, x1, y1, color); return;
        default: break;
    }
    const float turn = image.fillMethod == ui::FillMethod::Radial90 ? 0.25f : image.fillMethod == ui::FillMethod::Radial180 ? 0.5f : 1.0f;
    const Vector2 centre((x0 + x1) / 2, (y0 + y1) / 2);
    // The pie has to reach past the corners, which lie about 1.41 half-extents from the centre. At
    // 1.5 even the middle of a chord between two steps stays near 1.49, and the clip cuts off the
    // excess.
    const float rx = (x1 - x0) / 2 * 1.5f, ry = (y1 - y0) / 2 * 1.5f;
    // A full turn gets 32 wedges, so none is wider than 11.25 degrees; half of a Radial180 takes
    // 0.5 * 0.5 * 32 = 8. The minimum of one keeps the divisions below from dividing by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil(amount * turn * 32)));
    picture.PushClip(Covered(x0, y0, x1, y1));
    for (int i = 0; i < steps; ++i) {
        // Angles start at the top and run clockwise. One wedge's a1 is the next one's a0, so that
        // neighbours meet along an edge.
        const float a0 = 2 * std::numbers::pi_v<float> * turn * amount * static_cast<float>(i) / static_cast<float>(steps);
        const float a1 = 2 * std::numbers::pi_v<float> * turn * amount * static_cast<float>(i + 1) / static_cast<float>(steps);
        const Vector2 tri[] = {centre, centre + Vector2(std::sin(a0) * rx, -std::cos(a0) * ry),
                               centre + Vector2(std::sin(a1) * rx, -std::cos(a1) * ry)};
        picture.FillConvex(tri, color);
    }
    picture.PopClip();
}

}  // namespace

void CanvasPainter::Draw(Painter& picture) {
    targets_.clear();
    canvases_.clear();
    canvasesDrawn_ = 0;
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        if (!scene) continue;
        scene->GetRootGameObjects(roots_);
        for (GameObject* root : roots_) {
            if (!root->activeInHierarchy()) continue;
            root->GetComponentsInChildren(found_);
            for (ui::Canvas* canvas : found_) {
                // A canvas below another is drawn as part of it.
                const Transform* parent = canvas->transform()->parent();
                const bool nested = parent && parent->gameObject()->GetComponentInParent<ui::Canvas>();
                if (canvas->enabled() && !nested) canvases_.push_back(canvas);
            }
        }
    }
    // Stable, so canvases with equal sorting order keep the order in which the scenes and roots
    // were walked.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const ui::Canvas* a, const ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (ui::Canvas* canvas : canvases_) {
        const Camera* camera = canvas->renderMode == ui::RenderMode::ScreenSpaceOverlay ? nullptr : canvas->worldCamera.Get();
        GameObject* root = canvas->gameObject();
        float alpha = 1.0f;
        bool blocks = true;
        if (const Transform* parent = root->transform()->parent()) {
            // DrawTree applies the groups from the canvas's own object downwards, so the alpha
            // from above is asked of the parent; this way the canvas's own group isn't counted
            // twice.
            alpha = ui::CanvasGroup::CombinedAlpha(parent->gameObject());
        }
        DrawTree(picture, *root, alpha, blocks, camera);
        ++canvasesDrawn_;
    }
}

// alpha and blocks are passed by value: a group changes them for its own subtree, while its
// siblings still get the parent's values. Alpha 0 doesn't end the walk, because a group further
// down may ignore its parents and be visible again.
void CanvasPainter::DrawTree(Painter& picture, GameObject& object, float alpha, bool blocks, const Camera* camera) {
    if (!object.activeInHierarchy()) return;
    if (const auto* group = object.GetComponent<ui::CanvasGroup>(); group && group->enabled()) {
        // Under an alpha of 0.5, a group at 0.5 gives its subtree 0.25, or 0.5 when it ignores its
        // parents.
        alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    const auto* rect = object.GetComponent<ui::RectTransform>();
    bool clipped = false;
    if (rect) {
        float x0, y0, x1, y1;
        PictureBox(*rect, camera, picture.height(), x0, y0, x1, y1);
        const PixelRect covered = Covered(x0, y0, x1, y1);
        DrawObject(picture, object, covered, x0, y0, x1, y1, alpha);
        // Listed before the children are visited, so a child comes later in the list than its
        // parent. The clip in force is still that of the enclosing scroll views, so a scroll
        // view's own target isn't cut to its own viewport.
        if (blocks && alpha > 0 && CatchesPointers(object)) {
            targets_.push_back({Ref<GameObject>(&object), Cut(covered, picture.clip()), Ref<Camera>(const_cast<Camera*>(camera))});
        }
        // A scroll view shows its content only inside its viewport.
        if (const auto* scroll = object.GetComponent<ui::ScrollRect>()) {
            const ui::RectTransform* viewport = scroll->viewport ? scroll->viewport.Get() : rect;
            float vx0, vy0, vx1, vy1;
            PictureBox(*viewport, camera, picture.height(), vx0, vy0, vx1, vy1);
            picture.PushClip(Covered(vx0, vy0, vx1, vy1));
            clipped = true;
        }
    }
    const Transform* placement = object.transform();
    for (int i = 0; i < placement->childCount(); ++i) {
        DrawTree(picture, *placement->GetChild(i)->gameObject(), alpha, blocks, camera);
    }
    // Popped only after the whole subtree, and only if this object pushed, which leaves the clip
    // stack as the caller had it.
    if (clipped) picture.PopClip();
}

// The parts are painted in a fixed order, so on an object with several widgets the label comes
// last and stays on top.
void CanvasPainter::DrawObject(Painter& picture, GameObject& object, const PixelRect& rect, float x0, float y0, float x1,
                               float y1, float alpha) {
    if (alpha <= 0 || rect.width <= 0 || rect.height <= 0) return;
    if (const auto* image = object.GetComponent<ui::Image>(); image && image->enabled()) {
        Color color = Faded(image->color, alpha);
        if (image->material && image->material->shaderName == "UI/Gray") color = Greyed(color);
        if (image->fillAmount() < 1.0f) DrawFill(picture, *image, x0, y0, x1, y1, color);
        else picture.FillRect(x0, y0, x1, y1, color);
        // A sprite shows its frame, so that a sprite image reads apart from a plain colour.
        if (image->sprite) picture.StrokeRect(x0, y0, x1, y1, 2, Faded(Color(0, 0, 0, 0.35f), alpha));
    }
    if (const auto* slider = object.GetComponent<ui::Slider>(); slider && slider->enabled()) {
        // The track takes a third of the height: 30 pixels give a half of 5, a bar 10 thick and a
        // knob of radius 10. At either end of the range the knob reaches past the rectangle by its
        // radius.
        const float mid = (y0 + y1) / 2, half = std::max(2.0f, (y1 - y0) / 6);
        picture.FillRect(x0, mid - half, x1, mid + half, Faded(Color(0.15f, 0.15f, 0.2f, 0.9f), alpha));
        const float at = x0 + (x1 - x0) * slider->normalizedValue();
        picture.FillRect(x0, mid - half, at, mid + half, Faded(Color(0.35f, 0.75f, 1.0f, 1.0f), alpha));
        picture.FillCircle({at, mid}, half * 2, Faded(Color::white, alpha));
    }
    if (const auto* toggle = object.GetComponent<ui::Toggle>(); toggle && toggle->enabled()) {
        // The box is the largest square that fits, at the left edge and centred vertically. A side
        // of 24 gives a frame 2 wide and an inset of 6, so the mark is 12 across.
        const float side = std::min(x1 - x0, y1 - y0);
        const float bx0 = x0, by0 = (y0 + y1 - side) / 2;
        picture.FillRect(bx0, by0, bx0 + side, by0 + side, Faded(Color(0.1f, 0.1f, 0.12f, 0.8f), alpha));
        picture.StrokeRect(bx0, by0, bx0 + side, by0 + side, std::max(2.0f, side / 12), Faded(Color::white, alpha));
        if (toggle->isOn()) {
            const float inset = side / 4;
            picture.FillRect(bx0 + inset, by0 + inset, bx0 + side - inset, by0 + side - inset, Faded(Color(0.4f, 0.9f, 0.4f, 1.0f), alpha));
        }
    }
    if (const auto* button = object.GetComponent<ui::Button>(); button && button->enabled() && !object.GetComponent<ui::Graphic>()) {
        // A button with no picture of its own still shows where it can be pressed.
        const Color edge = button->IsInteractable() ? Color(1, 1, 1, 0.55f) : Color(0.6f, 0.6f, 0.6f, 0.35f);
        picture.StrokeRect(x0, y0, x1, y1, 2, Faded(edge, alpha));
    }
    if (const auto* label = object.GetComponent<ui::Text>(); label && label->enabled() && !label->text.empty()) {
        TextBlock block;
        block.text = label->text;
        block.fontSize = label->fontSize;
        block.color = Faded(label->color, alpha);
        block.x0 = x0;
        block.y0 = y0;
        block.x1 = x1;
        block.y1 = y1;
        // Relies on the alignment values running row by row, three to a row: 7 gives horizontal 1
        // and vertical 2.
        const int anchor = static_cast<int>(label->alignment);
        block.horizontal = anchor % 3;
        block.vertical = anchor / 3;
        block.wrap = label->horizontalOverflow == ui::HorizontalWrapMode::Wrap;
        block.truncate = label->verticalOverflow == ui::VerticalWrapMode::Truncate;
        block.richText = label->supportRichText;
        text_.Draw(picture, block);
    }
}

}  // namespace engine::window
