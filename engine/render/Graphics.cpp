/*
 * Each accepted draw is copied into an open record, and closing a frame swaps that record with the
 * closed one, which readers then see as a span. Pre-cull callbacks run before the swap, so what
 * they draw still lands in the frame being closed. Both records sit in one function-local static
 * without a lock.
 */
#include "engine/render/Graphics.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/base/Debug.h"

namespace engine {
namespace {

// The draws of one frame. Records past `used` are kept so that their buffers are reused by the
// next frames instead of being allocated again.
struct FrameRecord {
    std::vector<InstancedDraw> draws;
    std::size_t used = 0;

    // The record may still carry an earlier frame's values, so the caller must overwrite every
    // field. The reference lasts only until the next call, which may reallocate `draws`.
    InstancedDraw& Next() {
        if (used == draws.size()) draws.emplace_back();
        return draws[used++];
    }
};

struct GraphicsState {
    FrameRecord open;
    FrameRecord closed;
    int frames = 0;
};

GraphicsState& State() {
    static GraphicsState state;
    return state;
}

}  // namespace

void Graphics::DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, int submeshIndex,
                                 const std::shared_ptr<Material>& material, std::span<const Matrix4x4> matrices,
                                 int count, const MaterialPropertyBlock* properties, ShadowCastingMode castShadows,
                                 bool receiveShadows, int layer, Camera* camera) {
    if (!mesh || !material) {
        Debug::LogError("DrawMeshInstanced: a mesh and a material are needed");
        return;
    }
    if (!material->enableInstancing) {
        Debug::LogError("DrawMeshInstanced: material " + material->name + " does not enable instancing");
        return;
    }
    if (count < 0 || count > kMaxInstances || count > static_cast<int>(matrices.size())) {
        Debug::LogError("DrawMeshInstanced: instance count " + std::to_string(count) + " is outside [0, " +
                        std::to_string(std::min<std::size_t>(kMaxInstances, matrices.size())) + "]");
        return;
    }
    if (count == 0) return;

    InstancedDraw& draw = State().open.Next();
    draw.mesh = mesh;
    draw.submeshIndex = submeshIndex;
    draw.material = material;
    // assign keeps the vector's capacity: a reused record that once held 100 matrices takes 80
    // without allocating.
    draw.matrices.assign(matrices.begin(), matrices.begin() + count);
    if (properties) {
        draw.properties.CopyFrom(*properties);
    } else {
        draw.properties.Clear();
    }
    draw.castShadows = castShadows;
    draw.receiveShadows = receiveShadows;
    draw.layer = layer;
    draw.camera = Ref<Camera>(camera);
    // Taken from the argument itself, so it does not depend on what `camera` reads as later.
    draw.forEveryCamera = camera == nullptr;
}

void Graphics::RenderFrame() {
    GraphicsState& state = State();
    static std::vector<Camera*> cameras;  // kept to spare an allocation per frame
    Camera::GetAllCameras(cameras);
    for (Camera* camera : cameras) {
        // An earlier camera's callback may have disabled or destroyed this one since the list was
        // taken.
        if (IsAlive(camera) && camera->isActiveAndEnabled()) Camera::SendPreCull(*camera);
    }
    std::swap(state.open, state.closed);
    state.open.used = 0;
    ++state.frames;
}

// Points into the closed record, so use it only until the next RenderFrame or ClearRecords.
std::span<const InstancedDraw> Graphics::frameDraws() {
    const FrameRecord& closed = State().closed;
    return {closed.draws.data(), closed.used};
}

int Graphics::renderedFrames() { return State().frames; }

void Graphics::ClearRecords() {
    GraphicsState& state = State();
    state.open = {};
    state.closed = {};
}

}  // namespace engine
