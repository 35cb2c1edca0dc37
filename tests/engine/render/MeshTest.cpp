// Built-in meshes: sizes and outward-facing clockwise triangles.
#include "engine/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace engine {
namespace {

// Checks the built-in meshes from a table of factory functions, then the mesh operations on small
// or copied meshes. The table pairs a name for failure messages with a factory and an expected
// size; the winding test reuses it and leaves the size zero because it does not read it. Sizes,
// roundness and winding are measured from the vertex and index data itself.
struct MeshCase {
    const char* name;
    std::shared_ptr<Mesh> (*make)();
    Vector3 size;
};

TEST(MeshBuiltIns, HaveTheirUsualSizes) {
    const MeshCase cases[] = {
        {"Sphere", Mesh::Sphere, {1, 1, 1}}, {"Capsule", Mesh::Capsule, {1, 2, 1}},
        {"Cube", Mesh::Cube, {1, 1, 1}},     {"Plane", Mesh::Plane, {10, 0, 10}},
        {"Quad", Mesh::Quad, {1, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        Bounds b = m->GetBounds();
        EXPECT_NEAR(b.center.Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR(b.Size().x, c.size.x, 1e-4f);
        EXPECT_NEAR(b.Size().y, c.size.y, 1e-4f);
        EXPECT_NEAR(b.Size().z, c.size.z, 1e-4f);
        // Equal pointers mean the second call returned the same mesh object, so callers share it
        // and an edit would show everywhere.
        EXPECT_EQ(m, c.make()) << "built-ins are made once";
    }
}

TEST(MeshBuiltIns, SphereAndCapsuleHaveRadiusHalf) {
    for (const Vector3& v : Mesh::Sphere()->vertices) EXPECT_NEAR(v.Magnitude(), 0.5f, 1e-5f);
    for (const Vector3& v : Mesh::Capsule()->vertices) {
        // Distance from the capsule's axis segment (y in -0.5..0.5).
        Vector3 onAxis(0, std::clamp(v.y, -0.5f, 0.5f), 0);
        // Between the caps the clamp keeps the vertex's own height, leaving the sideways distance;
        // in a cap it measures from that cap's centre, so y = 1 gives 1 - 0.5 = 0.5.
        EXPECT_NEAR(Vector3::Distance(v, onAxis), 0.5f, 1e-5f);
    }
}

TEST(MeshBuiltIns, TrianglesAreValidAndFaceOutwards) {
    const MeshCase cases[] = {
        {"Sphere", Mesh::Sphere, {}}, {"Capsule", Mesh::Capsule, {}}, {"Cube", Mesh::Cube, {}},
        {"Plane", Mesh::Plane, {}},   {"Quad", Mesh::Quad, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = c.make();
        // These are fatal checks because the loop below indexes normals and vertices by the same
        // numbers and reads indices in threes.
        ASSERT_EQ(m->normals.size(), m->vertices.size());
        ASSERT_EQ(m->uv.size(), m->vertices.size());
        ASSERT_FALSE(m->triangles.empty());
        ASSERT_EQ(m->triangles.size() % 3, 0u);
        int inward = 0;
        for (size_t i = 0; i < m->triangles.size(); i += 3) {
            uint32_t a = m->triangles[i], b = m->triangles[i + 1], t = m->triangles[i + 2];
            ASSERT_LT(std::max({a, b, t}), m->vertices.size());
            // Clockwise from the front in a left-handed world: this cross product points out.
            Vector3 face =
                Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[t] - m->vertices[a]);
            // A zero-area triangle has a zero cross product and so also counts as inward.
            if (Vector3::Dot(face, m->normals[a]) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

TEST(MeshBuiltIns, PlaneFacesUpAndQuadFacesTheDefaultCamera) {
    for (const Vector3& n : Mesh::Plane()->normals) EXPECT_EQ(n, Vector3::up());
    for (const Vector3& n : Mesh::Quad()->normals) EXPECT_EQ(n, Vector3::back());
}

TEST(Mesh, RecalculateNormalsFollowsTheWinding) {
    Mesh m;
    m.vertices = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.triangles = {0, 1, 2};  // clockwise seen from -z
    unsigned before = m.Version();
    // The edges are (0, 1, 0) and (1, 0, 0), whose cross product is (0, 0, -1), which is
    // Vector3::back().
    m.RecalculateNormals();
    for (const Vector3& n : m.normals) EXPECT_EQ(n, Vector3::back());
    EXPECT_NE(m.Version(), before);
}

TEST(Mesh, CopiesAreDistinctAssets) {
    Mesh copy(*Mesh::Cube());
    EXPECT_NE(copy.Id(), Mesh::Cube()->Id());
    EXPECT_EQ(copy.vertices.size(), Mesh::Cube()->vertices.size());
}

}  // namespace
}  // namespace engine
