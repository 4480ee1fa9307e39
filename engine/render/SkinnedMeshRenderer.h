#pragma once
// Draws a mesh bent by a skeleton (posed by the animation layer; the recorded layer keeps the mesh).

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
