#pragma once
// A mesh as the recorded layer knows it: a name and the box its vertices fill. Shared by pointer
// between the filters and renderers that draw it.

#include <string>

#include "engine/math/Bounds.h"

namespace engine {

struct Mesh {
    std::string name;
    Bounds bounds;  // in the mesh's own space
};

}  // namespace engine
