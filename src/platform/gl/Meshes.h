#pragma once
// The built-in primitive meshes, flat shaded: every triangle carries its own face normal, so the
// low-poly facets read clearly under a single directional light.
//
// All meshes fit the unit box centred on the origin (-0.5..0.5 on each axis). Triangles wind
// clockwise seen from outside in our left-handed frame (see Transform.h); the renderer culls the
// other side.

#include "engine/Render.h"

#include <glm/glm.hpp>

#include <vector>

namespace platform::gl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

/// Triangle list (three vertices per triangle) of a primitive.
std::vector<MeshVertex> buildMesh(engine::MeshKind kind);

} // namespace platform::gl
