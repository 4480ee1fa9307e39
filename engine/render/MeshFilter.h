#pragma once
// Hands a mesh to the mesh renderer on the same object.

#include <memory>

#include "engine/object/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter final : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

}  // namespace engine
