/*
 * Paints the loaded scenes as flat shapes seen through one camera. Draw copies the camera's
 * numbers into projection_, walks the hierarchy into a queue of objects with their styles, sorts
 * the queue by order and hands each entry to DrawObject; instanced draws follow on top. DrawObject
 * and DrawMark share points_ as scratch space, and DrawMark leaves its outer radius in markRadius_
 * for the facing tick. Every point passes through Projection::ToPicture, which drops its height to
 * the ground first.
 */
#include "engine/window/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Graphics.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace engine::window {
namespace {

Vector3 Ground(Vector3 p) { return {p.x, 0.0f, p.z}; }

}  // namespace

// May return null when no camera is found; Draw then stops after clearing the picture.
Camera* ScenePainter::DrawingCamera() {
    if (Camera* main = Camera::main()) return main;
    static std::vector<Camera*> cameras;
    Camera::GetAllCameras(cameras);
    return cameras.empty() ? nullptr : cameras.front();
}

Color ScenePainter::LayerColor(int layer, std::string_view tag) {
    // The default layer is the scenery: a muted stone colour that anything coloured stands out on.
    if (layer == 0 && tag == "Untagged") return Color(0.46f, 0.43f, 0.38f, 1.0f);
    // Steps the hue by the golden ratio and keeps the fraction, so neighbouring layers land far
    // apart: layer 1 gives about 0.62, layer 2 about 0.24 and layer 3 about 0.85.
    const float hue = std::fmod(static_cast<float>(layer) * 0.61803398f, 1.0f);
    // An FNV-1a hash of the tag, so a tag keeps its brightness from run to run, which std::hash
    // does not promise. The remainder 0 to 39 maps to a value from 0.55 to 0.94; two tags can
    // share one.
    std::uint32_t hash = 2166136261u;
    for (char c : tag) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    const float value = tag == "Untagged" ? 0.75f : 0.55f + static_cast<float>(hash % 40) / 100.0f;
    Color color = Color::HSVToRGB(hue, 0.55f, value);
    color.a = 1.0f;
    return color;
}

// Asks the camera itself and flips y to the picture's top-left origin. It needs no earlier Draw,
// unlike Projection, which holds the values of the last one.
Vector2 ScenePainter::GroundToPicture(const Camera& camera, Vector3 world, int pictureHeight) {
    const Vector3 screen = camera.WorldToScreenPoint(Ground(world));
    return {screen.x, static_cast<float>(pictureHeight) - screen.y};
}

// Turns the point into the camera's frame and divides by half the view's size at that depth. With
// a width of 800 and a half width of 10, local.x = 5 gives (0.5 + 0.25) * 800 = 600. The camera's
// view is taken to sit at the bottom left of the picture.
Vector2 ScenePainter::Projection::ToPicture(Vector3 world) const {
    const Vector3 local = toEye * (Ground(world) - eye);
    const float halfHeight = orthographic ? orthographicSize : local.z * tanHalfFov;
    const float halfWidth = halfHeight * aspect;
    // A perspective point level with the eye has no extent to divide by; it goes to the middle of
    // the view instead of to infinity.
    if (halfWidth == 0.0f || halfHeight == 0.0f) return {width / 2, pictureHeight - height / 2};
    return {(0.5f + 0.5f * local.x / halfWidth) * width, pictureHeight - (0.5f + 0.5f * local.y / halfHeight) * height};
}

// Projects the centre and a point `radius` along world x, and measures between them. That one
// scale serves for all directions, so a round mark stays round under a tilted camera.
float ScenePainter::Projection::Radius(Vector3 centre, float radius) const {
    const Vector2 a = ToPicture(centre);
    const Vector2 b = ToPicture(centre + Vector3(radius, 0, 0));
    return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
}

bool ScenePainter::Draw(Painter& picture, Color ground) {
    // Cleared before looking for a camera, so the picture holds the plain ground even when this
    // returns false.
    picture.Clear(ground);
    shapesDrawn_ = 0;
    const Camera* camera = DrawingCamera();
    if (!camera) return false;
    projection_.toEye = Quaternion::Inverse(camera->transform()->rotation());
    projection_.eye = camera->transform()->position();
    projection_.orthographic = camera->orthographic;
    // Half the field of view, in radians: 60 degrees gives tan(30 degrees), about 0.577.
    projection_.tanHalfFov = std::tan(camera->fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
    projection_.orthographicSize = camera->orthographicSize;
    projection_.aspect = camera->aspect();
    projection_.width = static_cast<float>(camera->pixelWidth());
    projection_.height = static_cast<float>(camera->pixelHeight());
    projection_.pictureHeight = static_cast<float>(picture.height());
    // Depth first in sibling order, so that a child draws over its parent, and later roots over
    // earlier; then by the styles' orders.
    queued_.clear();
    for (int s = 0; s < SceneManager::sceneCount(); ++s) {
        const Scene* scene = SceneManager::GetSceneAt(s);
        if (!scene) continue;
        scene->GetRootGameObjects(roots_);
        for (GameObject* root : roots_) {
            // walk_ is used as a stack, one root at a time, which avoids recursion and keeps its
            // storage between frames.
            walk_.assign(1, root);
            while (!walk_.empty()) {
                GameObject* object = walk_.back();
                walk_.pop_back();
                // Skips the whole subtree, because the children are pushed further down.
                if (!object->activeInHierarchy()) continue;
                std::optional<ShapeStyle> asked = hook_ ? hook_(*object) : std::nullopt;
                if (!asked) {
                    asked.emplace();
                    asked->fill = LayerColor(object->layer, object->tag);
                    asked->edge = Color(asked->fill.r * 0.45f, asked->fill.g * 0.45f, asked->fill.b * 0.45f, 1.0f);
                }
                // The queue holds plain pointers, so the objects must live until the drawing loop
                // is done. Hidden leaves out this object alone; its children are still walked and
                // styled by themselves.
                if (asked->mark != Mark::Hidden) queued_.push_back({object, *asked});
                const Transform* placement = object->transform();
                // Pushed last to first, so that the first child is popped first.
                for (int i = placement->childCount() - 1; i >= 0; --i) walk_.push_back(placement->GetChild(i)->gameObject());
            }
        }
    }
    // The sort must be stable: objects of equal order keep the walk's order, which puts a child
    // over its parent. With orders 0, 1, 0 the two zeros are drawn first, in the order they were
    // queued.
    std::stable_sort(queued_.begin(), queued_.end(), [](const Queued& a, const Queued& b) { return a.style.order < b.style.order; });
    for (const Queued& queued : queued_) DrawObject(picture, *queued.object, queued.style);
    // Instanced draws carry no object: a point at each instance's place, in the layer's colour.
    for (const InstancedDraw& draw : Graphics::frameDraws()) {
        // These points come after all queued objects, so the style's order has no effect on them.
        // A Shape mark ends up as a circle, since DrawMark has no outline to follow.
        std::optional<ShapeStyle> asked = instancedHook_ ? instancedHook_(draw) : std::nullopt;
        if (!asked) {
            asked.emplace();
            // The fixed tag differs from "Untagged", so instances on layer 0 get a hue and do not
            // blend in with the scenery colour.
            asked->fill = LayerColor(draw.layer, "Instanced");
            asked->edge = asked->fill;
        }
        if (asked->mark == Mark::Hidden) continue;
        for (const Matrix4x4& matrix : draw.matrices) {
            const Vector3 at = matrix.GetPosition();
            DrawMark(picture, projection_.ToPicture(at), projection_.Radius(at, 0.08f), *asked);
            ++shapesDrawn_;
        }
    }
    return true;
}

void ScenePainter::DrawMark(Painter& picture, Vector2 centre, float radius, const ShapeStyle& style) {
    // Scaled first and then held to at least 2 pixels, so a distant or tiny object still shows.
    radius = std::max(2.0f, radius * style.scale);
    // The radius of the outermost ring, by the same step as the ring loop below. A radius of 10,
    // an edge of 2 and two rings put the rings at 17 and 24, and this is 24.
    markRadius_ = radius + static_cast<float>(style.rings) * (style.edgeWidth * 2 + 3);
    switch (style.mark) {
        case Mark::Square: {
            picture.FillRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, style.fill);
            picture.StrokeRect(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, style.edgeWidth, style.edge);
            break;
        }
        case Mark::Diamond:
        case Mark::Triangle: {
            points_.clear();
            if (style.mark == Mark::Diamond) {
                points_ = {{centre.x, centre.y - radius}, {centre.x + radius, centre.y}, {centre.x, centre.y + radius}, {centre.x - radius, centre.y}};
            } else {
                // An upward triangle with its corners about `radius` from the centre: 0.87 and 0.5
                // are close to the sine and cosine of 60 degrees.
                points_ = {{centre.x, centre.y - radius}, {centre.x + radius * 0.87f, centre.y + radius * 0.5f},
                           {centre.x - radius * 0.87f, centre.y + radius * 0.5f}};
            }
            picture.FillConvex(points_, style.fill);
            // Repeats the first corner so that the polyline closes.
            points_.push_back(points_.front());
            picture.Polyline(points_, style.edgeWidth, style.edge);
            break;
        }
        default:
            // An opaque mark with an opaque edge: the edge as a disc and the mark over it cost two
            // plain fills instead of a ring's spans.
            if (style.fill.a >= 1.0f && style.edge.a >= 1.0f && style.edgeWidth < radius && radius <= 16.0f) {
                picture.FillCircle(centre, radius, style.edge);
                picture.FillCircle(centre, radius - style.edgeWidth, style.fill);
            } else {
                picture.FillCircle(centre, radius, style.fill);
                picture.StrokeCircle(centre, radius, style.edgeWidth, style.edge);
            }
            break;
    }
    for (int ring = 1; ring <= style.rings; ++ring) {
        picture.StrokeCircle(centre, radius + static_cast<float>(ring) * (style.edgeWidth * 2 + 3), style.edgeWidth, style.edge);
    }
}

void ScenePainter::DrawObject(Painter& picture, GameObject& object, const ShapeStyle& style) {
    const Projection& view = projection_;

    bool drawn = false;
    // Reset for each object, as the shapes below that do not go through DrawMark leave it alone;
    // otherwise the tick would start at the previous object's radius.
    markRadius_ = 0;
    const Collider* collider = object.GetComponent<Collider>();
    if (collider && collider->enabled()) {
        const ColliderShape shape = collider->WorldShape();
        const Vector2 centre = view.ToPicture(shape.center);
        if (style.mark != Mark::Shape) {
            // A box has no radius of its own, so the larger of its two horizontal half sizes
            // stands in: half extents of 1 and 3 give 3. Its height is ignored.
            const float radius = shape.kind == ShapeKind::Box ? std::max(shape.halfExtents.x, shape.halfExtents.z) : shape.radius;
            DrawMark(picture, centre, view.Radius(shape.center, radius), style);
        } else if (shape.kind == ShapeKind::Sphere) {
            DrawMark(picture, centre, view.Radius(shape.center, shape.radius), style);
        } else if (shape.kind == ShapeKind::Box) {
            // The box's footprint: its four lower corners, turned with it, laid on the ground.
            const Vector3 e = shape.halfExtents;
            const Vector3 corners[] = {{-e.x, 0, -e.z}, {e.x, 0, -e.z}, {e.x, 0, e.z}, {-e.x, 0, e.z}};
            points_.clear();
            for (const Vector3& corner : corners) points_.push_back(view.ToPicture(shape.center + shape.rotation * corner));
            picture.FillConvex(points_, style.fill);
            points_.push_back(points_.front());
            picture.Polyline(points_, style.edgeWidth, style.edge);
        } else {
            const Vector2 a = view.ToPicture(shape.SegmentStart());
            const Vector2 b = view.ToPicture(shape.SegmentEnd());
            const float radius = view.Radius(shape.center, shape.radius);
            // The remaining kinds are drawn as a segment with round ends: a line as wide as the
            // diameter, and a disc at each end. No edge is drawn here.
            picture.Line(a, b, radius * 2, style.fill);
            picture.FillCircle(a, radius, style.fill);
            picture.FillCircle(b, radius, style.fill);
        }
        drawn = true;
    }

    // Lines, trails and particles are drawn in addition to a collider, so one object can show
    // several parts. Fewer than two positions make no line.
    if (const auto* line = object.GetComponent<LineRenderer>(); line && line->enabled && line->positionCount() > 1) {
        points_.clear();
        for (const Vector3& p : line->GetPositions()) {
            const Vector3 world = line->useWorldSpace ? p : object.transform()->TransformPoint(p);
            points_.push_back(view.ToPicture(world));
        }
        // The width is measured at the object's place and used for the whole line, at least 1
        // pixel.
        const float width = std::max(1.0f, view.Radius(object.transform()->position(), line->startWidth));
        picture.Polyline(points_, width, style.fill);
        drawn = true;
    }
    if (const auto* trail = object.GetComponent<TrailRenderer>(); trail && trail->enabled && trail->positionCount() > 1) {
        points_.clear();
        for (int i = 0; i < trail->positionCount(); ++i) points_.push_back(view.ToPicture(trail->GetPosition(i)));
        picture.Polyline(points_, 2.0f, Color(style.fill.r, style.fill.g, style.fill.b, 0.6f));
        drawn = true;
    }
    if (const auto* particles = object.GetComponent<ParticleSystem>(); particles && particles->enabled() && particles->particleCount() > 0) {
        // Particles keep no places: dots on a fixed spiral round the system, as many as live.
        const Vector3 origin = object.transform()->position();
        // Capped at 64 dots, so a large system costs no more than a middling one.
        const int count = std::min(particles->particleCount(), 64);
        for (int i = 0; i < count; ++i) {
            // Turning by the golden angle and growing the distance with the square root spreads
            // the dots evenly: the first lies 0.15 units out and the 64th 1.2.
            const float angle = static_cast<float>(i) * 2.39996f;
            const float distance = 0.15f * std::sqrt(static_cast<float>(i + 1));
            const Vector3 at = origin + Vector3(std::cos(angle) * distance, 0, std::sin(angle) * distance);
            picture.FillCircle(view.ToPicture(at), 2.0f, Color(1.0f, 0.85f, 0.4f, 0.8f));
        }
        drawn = true;
    }
    if (!drawn) {
        // A renderer with no collider: its box's footprint, outlined.
        const Renderer* renderer = object.GetComponent<Renderer>();
        // An object whose line or trail is disabled or too short also arrives here undrawn; these
        // two checks keep it from showing as a box or dot.
        if (renderer && renderer->enabled && !object.GetComponent<LineRenderer>() && !object.GetComponent<TrailRenderer>()) {
            // Height is left out, since a box with neither width nor depth has no footprint on the
            // ground.
            const bool sized = renderer->localBounds().extents.x > 0 || renderer->localBounds().extents.z > 0;
            const Bounds box = sized ? renderer->bounds() : Bounds();
            const Vector3 c = box.center, e = box.extents;
            if (!sized) {
                // Nothing said how big it is (a bullet's body): a dot where it is.
                const Vector3 at = object.transform()->position();
                DrawMark(picture, view.ToPicture(at), view.Radius(at, 0.08f), style);
                drawn = true;
            } else {
                const Vector3 corners[] = {{c.x - e.x, 0, c.z - e.z}, {c.x + e.x, 0, c.z - e.z}, {c.x + e.x, 0, c.z + e.z}, {c.x - e.x, 0, c.z + e.z}};
                points_.clear();
                for (const Vector3& corner : corners) points_.push_back(view.ToPicture(corner));
                if (style.mark == Mark::Shape) {
                    // Half transparent, unlike a collider's solid fill, so what lies beneath still
                    // shows.
                    picture.FillConvex(points_, Color(style.fill.r, style.fill.g, style.fill.b, 0.5f));
                    points_.push_back(points_.front());
                    picture.Polyline(points_, style.edgeWidth, style.edge);
                } else {
                    DrawMark(picture, view.ToPicture(c), view.Radius(c, std::max(e.x, e.z)), style);
                }
                drawn = true;
            }
        }
    }
    if (drawn && style.facing) {
        // A tick outside the mark, so that the mark's own colour stays at its centre.
        const Vector3 at = object.transform()->position();
        const Vector2 from = view.ToPicture(at);
        // The direction comes from projecting a point one unit ahead, so the tick follows the
        // camera's view of the ground.
        const Vector2 along = view.ToPicture(at + object.transform()->forward()) - from;
        const float length = std::sqrt(along.x * along.x + along.y * along.y);
        // An object facing straight up or down has the same ground point ahead as beneath it. It
        // gets no tick, and the division by length is avoided.
        if (length > 1e-3f) {
            const Vector2 unit(along.x / length, along.y / length);
            // The tick is 16 pixels long at any zoom. After a box, a segment or a line,
            // markRadius_ is 0 and the tick runs from 2 to 18 pixels from the object's place.
            picture.Line(from + unit * (markRadius_ + 2), from + unit * (markRadius_ + 18), 5.0f, style.edge);
        }
    }
    // Counts the object once, however many parts it drew.
    if (drawn) ++shapesDrawn_;
}

}  // namespace engine::window
