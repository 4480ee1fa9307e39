#pragma once
// A camera: where it looks from (its transform), how it projects, and the pixel size it draws to.
// Viewport points run from (0, 0) bottom-left to (1, 1) top-right; screen points are in pixels from
// the bottom-left; the z of both is the distance in front of the camera along its forward axis.

#include <functional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/object/Behaviour.h"

namespace engine {

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other) = default;

    bool orthographic = false;
    float fieldOfView = 60.0f;  // vertical, degrees
    float orthographicSize = 5.0f;  // half the view height in world units
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first enabled camera tagged "MainCamera", or nullptr.
    static Camera* main();
    // Every enabled camera, in the order they were enabled.
    static void GetAllCameras(std::vector<Camera*>& out);

    // Called with a camera just before it culls (Graphics::RenderFrame), in the order added; the
    // token removes the callback. Removing one during the calls skips it from then on.
    using CameraCallback = std::function<void(Camera&)>;
    static int AddPreCullCallback(CameraCallback callback);
    static void RemovePreCullCallback(int token);
    static void SendPreCull(Camera& camera);

    // The screen, unless a target size was set.
    int pixelWidth() const;
    int pixelHeight() const;
    void SetTargetSize(int width, int height);
    void ClearTargetSize();
    float aspect() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the screen point, away from the camera.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Half the view's width and height at distance `depth` in front of the camera.
    void HalfSize(float depth, float& halfWidth, float& halfHeight) const;

    int targetWidth_ = 0;
    int targetHeight_ = 0;
};

}  // namespace engine
