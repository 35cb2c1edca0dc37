// Mesh: a shared triangle mesh asset, and the built-in primitives.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"

namespace engine {

// Triangles wind clockwise seen from the front (left-handed world), as the built-ins do.
class Mesh {
public:
    Mesh();
    ~Mesh();
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh&) = delete;

    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;     // one per vertex, or empty
    std::vector<Vector2> uv;          // one per vertex, or empty
    std::vector<uint32_t> triangles;  // three indices per triangle

    // Bounds of the vertices in the mesh's own space; call after changing vertices.
    const Bounds& GetBounds() const { return bounds; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Call after changing the arrays so that backends upload them again.
    void MarkChanged();
    unsigned Version() const { return version; }
    // Unique for the process; backends key their buffers by it.
    uint64_t Id() const { return id; }

    // Built-ins, made once and shared (do not change them; copy first).
    static std::shared_ptr<Mesh> Sphere();   // radius 0.5
    static std::shared_ptr<Mesh> Capsule();  // height 2 along y, radius 0.5
    static std::shared_ptr<Mesh> Cube();     // 1 x 1 x 1
    static std::shared_ptr<Mesh> Plane();    // 10 x 10 on XZ, facing +y
    static std::shared_ptr<Mesh> Quad();     // 1 x 1 on XY, facing -z (towards a default camera)
    // A new sphere of radius 0.5 with 2 × slices × stacks triangles (the built-in: 32 × 20).
    static std::shared_ptr<Mesh> TessellatedSphere(int slices, int stacks);

private:
    Bounds bounds;
    unsigned version = 1;
    uint64_t id;
};

}  // namespace engine
