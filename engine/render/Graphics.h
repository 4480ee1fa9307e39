#pragma once
// Immediate draws that belong to no renderer, recorded per frame. A draw made during a frame (in an
// Update, or in a camera's pre-cull callback) joins that frame's record; RenderFrame closes the
// frame, and tests (and later a window back end) read what it drew. Main thread only.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// One instanced draw as it was asked for.
struct InstancedDraw {
    std::shared_ptr<Mesh> mesh;
    int submeshIndex = 0;
    std::shared_ptr<Material> material;
    std::vector<Matrix4x4> matrices;  // one per instance
    MaterialPropertyBlock properties;  // a copy, as the block stood at the call
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    int layer = 0;
    Ref<Camera> camera;  // empty: every camera
    bool forEveryCamera = true;
};

class Graphics {
public:
    // Instances one draw call can take.
    static constexpr int kMaxInstances = 1023;

    // Draws the first `count` matrices' worth of the mesh. Refused with an error for a missing mesh
    // or material, a material without instancing, or a count outside [0, kMaxInstances] or beyond
    // the matrices given; a count of 0 draws nothing.
    static void DrawMeshInstanced(const std::shared_ptr<Mesh>& mesh, int submeshIndex,
                                  const std::shared_ptr<Material>& material, std::span<const Matrix4x4> matrices,
                                  int count, const MaterialPropertyBlock* properties = nullptr,
                                  ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                  int layer = 0, Camera* camera = nullptr);

    // Closes the frame: each enabled camera in turn gets its pre-cull callbacks, then everything
    // drawn since the last frame becomes the frame's record.
    static void RenderFrame();
    // What the last closed frame drew, in call order.
    static std::span<const InstancedDraw> frameDraws();
    // Frames closed so far.
    static int renderedFrames();
    // Drops the open and the closed frame's draws.
    static void ClearRecords();
};

}  // namespace engine
