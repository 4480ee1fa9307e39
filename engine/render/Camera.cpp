/*
 * Tracks the enabled cameras, runs registered callbacks for a camera, and converts points between
 * world, viewport and screen space. Viewport coordinates run from 0 to 1 across the picture,
 * screen coordinates are pixels, and z is the depth along the view in both. The world conversions
 * rest on HalfSize, which gives half the visible width and height at a depth; the screen ones go
 * through the viewport.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// Enabled cameras, in the order they were enabled.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

struct PreCullList {
    std::map<int, Camera::CameraCallback> callbacks;  // by token, so in the order added
    int nextToken = 1;
};

PreCullList& PreCull() {
    static PreCullList list;
    return list;
}

}  // namespace

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (const Ref<Camera>& ref : Enabled()) {
        Camera* camera = ref.Get();
        if (camera && !camera->IsDestroyed()) out.push_back(camera);
    }
}

int Camera::AddPreCullCallback(CameraCallback callback) {
    PreCullList& list = PreCull();
    const int token = list.nextToken++;
    list.callbacks.emplace(token, std::move(callback));
    return token;
}

void Camera::RemovePreCullCallback(int token) { PreCull().callbacks.erase(token); }

void Camera::SendPreCull(Camera& camera) {
    PreCullList& list = PreCull();
    // A callback may add or remove others: walk by token and look each one up again.
    for (auto it = list.callbacks.begin(); it != list.callbacks.end();) {
        const int token = it->first;
        // A copy, because the callback may remove itself while it runs, which would destroy the
        // stored function.
        CameraCallback callback = it->second;
        try {
            callback(camera);
        } catch (...) {
            Debug::LogCurrentException();
        }
        // With tokens 1, 2 and 4, if 2 removes itself and 4 and adds 5, the walk goes on at 5.
        it = list.callbacks.upper_bound(token);
    }
}

// Of several tagged cameras the one enabled earliest wins; disabling and enabling a camera moves
// it to the end of that order.
Camera* Camera::main() {
    for (const Ref<Camera>& ref : Enabled()) {
        Camera* camera = ref.Get();
        if (camera && !camera->IsDestroyed() && camera->CompareTag("MainCamera")) return camera;
    }
    return nullptr;
}

void Camera::OnEnable() { Enabled().push_back(Ref<Camera>(this)); }

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& ref) { return !ref || ref.Get() == this; });
}

int Camera::pixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : Screen::width(); }
int Camera::pixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : Screen::height(); }

// A size that is not positive in both directions is ignored whole, since 0 stands for no target
// and the height is a divisor in aspect.
void Camera::SetTargetSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    targetWidth_ = width;
    targetHeight_ = height;
}

void Camera::ClearTargetSize() { targetWidth_ = targetHeight_ = 0; }

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

// For a perspective camera, a fieldOfView of 60 at depth 10 gives a half height of tan(30 degrees)
// * 10, about 5.77, and with an aspect of 2 a half width of about 11.55. An orthographic view
// ignores depth.
void Camera::HalfSize(float depth, float& halfWidth, float& halfHeight) const {
    halfHeight = orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad) * depth;
    halfWidth = halfHeight * aspect();
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform* eye = transform();
    const Vector3 local = Quaternion::Inverse(eye->rotation()) * (position - eye->position());
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    HalfSize(local.z, halfWidth, halfHeight);
    // At depth 0 a perspective view has no extent, so the centre is returned instead of dividing
    // by zero.
    if (halfWidth == 0.0f || halfHeight == 0.0f) return {0.5f, 0.5f, local.z};
    // With a half height of 5, a local y of 2.5 lands at 0.75. Behind a perspective camera the
    // half sizes are negative, which mirrors the point; a negative z tells the caller so.
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    HalfSize(position.z, halfWidth, halfHeight);
    const Vector3 local((position.x * 2.0f - 1.0f) * halfWidth, (position.y * 2.0f - 1.0f) * halfHeight, position.z);
    const Transform* eye = transform();
    return eye->position() + eye->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    return {position.x / static_cast<float>(pixelWidth()), position.y / static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    return {position.x * static_cast<float>(pixelWidth()), position.y * static_cast<float>(pixelHeight()), position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

// The z of position is ignored, as the ray starts on the near plane. Perspective rays fan out from
// the eye, so the direction runs from the eye to that point and needs a nearClipPlane other than
// 0; orthographic rays are parallel.
Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Vector3 nearPoint = ViewportToWorldPoint({position.x, position.y, nearClipPlane});
    if (orthographic) return {nearPoint, transform()->forward()};
    return {nearPoint, nearPoint - transform()->position()};
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

}  // namespace engine
