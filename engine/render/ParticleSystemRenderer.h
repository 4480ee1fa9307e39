#pragma once
// Draws the particles of the ParticleSystem on the same object; `mesh` when each particle is a mesh.

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystemRenderer final : public Renderer {
public:
    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
