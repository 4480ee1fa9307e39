#pragma once
// Draws the scene as the battle camera sees its ground: every enabled collider and renderer of the
// loaded scenes as its shape laid on the ground plane (y = 0) and projected through the camera,
// instanced draws as points, lines and trails as polylines, particle systems as dots. Colours come
// from the object's layer and tag unless the owner's style hook says otherwise.

#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/window/Painter.h"

namespace engine::window {

// How the style hook wants an object drawn.
enum class Mark { Shape, Circle, Square, Diamond, Triangle, Hidden };

struct ShapeStyle {
    Color fill = Color::gray;
    Color edge = Color(0, 0, 0, 1.0f);
    float edgeWidth = 2.0f;  // pixels
    Mark mark = Mark::Shape;  // Shape: the collider's or renderer's own outline
    float scale = 1.0f;       // of a mark, against the object's size
    int rings = 0;            // extra rings around a mark (elites and bosses stand out by them)
    // A short tick outside the mark towards where the object faces.
    bool facing = false;
    // Lower orders are drawn first (under higher ones); within an order, in hierarchy order.
    int order = 0;
};

class ScenePainter {
public:
    // Answers a style for an object, or nullopt for the default by layer and tag.
    using StyleHook = std::function<std::optional<ShapeStyle>(const GameObject&)>;
    void SetStyleHook(StyleHook hook) { hook_ = std::move(hook); }
    // The same for the points of instanced draws, by the draw; nullopt for the layer's colour.
    using InstancedStyleHook = std::function<std::optional<ShapeStyle>(const InstancedDraw&)>;
    void SetInstancedStyleHook(InstancedStyleHook hook) { instancedHook_ = std::move(hook); }

    // The default colour of a layer and tag: one hue per layer, a tag shifts its brightness.
    static Color LayerColor(int layer, std::string_view tag);

    // The camera the scene is drawn through: the main camera, else the first enabled one.
    static Camera* DrawingCamera();
    // Draws with the main camera (else the first enabled one); false, drawing only the ground, when
    // there is none.
    bool Draw(Painter& picture, Color ground);
    // Where a world point's ground foot shows on the picture (top-left origin), through `camera`.
    static Vector2 GroundToPicture(const Camera& camera, Vector3 world, int pictureHeight);

    // Shapes drawn by the last Draw.
    int shapesDrawn() const { return shapesDrawn_; }

private:
    // The camera's projection of the ground, taken once a frame: the same numbers as the camera's
    // own, without reading its transform for every point.
    struct Projection {
        Quaternion toEye;
        Vector3 eye;
        bool orthographic = false;
        float tanHalfFov = 0, orthographicSize = 0, aspect = 1, width = 0, height = 0, pictureHeight = 0;
        Vector2 ToPicture(Vector3 world) const;
        // How many pixels `radius` world units at `centre` cover across.
        float Radius(Vector3 centre, float radius) const;
    };
    void DrawObject(Painter& picture, GameObject& object, const ShapeStyle& style);
    void DrawMark(Painter& picture, Vector2 centre, float radius, const ShapeStyle& style);
    Projection projection_;

    StyleHook hook_;
    InstancedStyleHook instancedHook_;
    int shapesDrawn_ = 0;
    float markRadius_ = 0;  // of the last mark drawn, rings included
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> walk_;
    std::vector<Vector2> points_;
    struct Queued {
        GameObject* object;
        ShapeStyle style;
    };
    std::vector<Queued> queued_;
};

}  // namespace engine::window
