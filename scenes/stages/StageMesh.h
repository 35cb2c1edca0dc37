// StageMesh: box meshes for arena walls whose texture coordinates run in metres, so that a
// stage texture keeps its size on walls of any size.
#pragma once

#include <memory>

#include "engine/math/Vector.h"
#include "engine/render/Mesh.h"

namespace scenes {

// A unit cube (to be scaled by `size`) with each face's UV = its position across the face ×
// the face's size in metres.
std::shared_ptr<engine::Mesh> WorldUvCube(engine::Vector3 size);

}  // namespace scenes
