// StageMesh: planar UVs per cube face.
#include "scenes/stages/StageMesh.h"

#include <cmath>

namespace scenes {

// The copy takes the new UVs, so the mesh Mesh::Cube() hands out keeps its own.
std::shared_ptr<engine::Mesh> WorldUvCube(engine::Vector3 size) {
    auto mesh = std::make_shared<engine::Mesh>(*engine::Mesh::Cube());
    mesh->name = "WorldUvCube";
    mesh->uv.resize(mesh->vertices.size());
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
        const engine::Vector3 p = mesh->vertices[i];
        const engine::Vector3 n = i < mesh->normals.size() ? mesh->normals[i] : engine::Vector3();
        engine::Vector2 uv;
        // The normal's main axis is dropped and the other two become the UV. With size {4, 3, 1},
        // a vertex at z 0.5, y 0.5 on an x face gets (0.5, 1.5).
        if (std::fabs(n.x) > 0.5f)
            uv = {p.z * size.z, p.y * size.y};
        else if (std::fabs(n.y) > 0.5f)
            uv = {p.x * size.x, p.z * size.z};
        else
            uv = {p.x * size.x, p.y * size.y};
        mesh->uv[i] = uv;
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace scenes
