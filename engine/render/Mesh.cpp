// Mesh bounds, normals and the built-in primitives.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/internal/AssetIds.h"

namespace engine {
namespace {

// Makes every triangle wind clockwise seen from outside (its face normal agrees with the
// vertex normals) and drops the zero-area ones at the poles.
void OrientTriangles(Mesh& m) {
    std::vector<uint32_t> kept;
    kept.reserve(m.triangles.size());
    // Stopping at i + 2 ignores one or two leftover indices at the end of the list.
    for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
        uint32_t a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
        Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // The cross product's length is twice the area, so this squared limit drops triangles
        // whose area is under about 5e-8. A tolerance is needed because sin(PI) in floats is not
        // exactly zero, which leaves the bottom pole's vertices slightly apart.
        if (face.SqrMagnitude() < 1e-14f) continue;
        // Needs one normal per vertex. Swapping b and c reverses the winding but keeps the
        // corners, so the builders below may list their indices in either order.
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        kept.insert(kept.end(), {a, b, c});
    }
    m.triangles = std::move(kept);
}

// Rows of a (possibly stretched) sphere: latitude rows from the top, `stretch` added to y of
// the upper half and taken from the lower half (0 for a sphere).
std::shared_ptr<Mesh> MakeRoundMesh(const char* name, int slices, int stacks, float stretch) {
    auto m = std::make_shared<Mesh>();
    m->name = name;
    const float r = 0.5f;
    std::vector<std::pair<float, float>> rows;  // (theta, y offset)
    for (int i = 0; i <= stacks; ++i) {
        float theta = Mathf::PI * float(i) / float(stacks);
        // The equator row is doubled when stretching, once moved up and once down, and the quads
        // between the two copies form the capsule's straight wall. This relies on an even
        // `stacks`: with 20, row 10 lies exactly at theta = PI / 2.
        if (stretch > 0 && i == stacks / 2) {
            rows.push_back({theta, stretch});
            rows.push_back({theta, -stretch});
        } else {
            rows.push_back({theta, i < stacks / 2 ? stretch : -stretch});
        }
    }
    // Scales v to run from 0 at the bottom to 1 at the top. For the capsule the height is 2 × 0.5
    // + 2 × 0.5 = 2, so its top at y = 1 gives (1 + 1) / 2 = 1.
    float totalHeight = 2 * r + 2 * stretch;
    for (auto [theta, offset] : rows) {
        // The last column repeats the first one's position, because the seam needs both u = 0 and
        // u = 1. 32 slices therefore give 33 vertices per row.
        for (int j = 0; j <= slices; ++j) {
            float phi = 2 * Mathf::PI * float(j) / float(slices);
            Vector3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                      std::sin(theta) * std::sin(phi));
            Vector3 p = n * r + Vector3(0, offset, 0);
            m->vertices.push_back(p);
            m->normals.push_back(n);
            m->uv.push_back({float(j) / float(slices), (p.y + totalHeight / 2) / totalHeight});
        }
    }
    uint32_t stride = uint32_t(slices + 1);
    for (uint32_t i = 0; i + 1 < rows.size(); ++i) {
        for (uint32_t j = 0; j < uint32_t(slices); ++j) {
            // a and b are neighbours in one row, c and d the vertices below them. With a stride of
            // 33, i = 1 and j = 0 give a = 33, b = 34, c = 66, d = 67.
            uint32_t a = i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            m->triangles.insert(m->triangles.end(), {a, b, c, b, d, c});
        }
    }
    // Has to follow the loops above, since it reads the normals. In the rows touching a pole, one
    // triangle of each quad has collapsed and is removed here.
    OrientTriangles(*m);
    m->RecalculateBounds();
    return m;
}

// A grid face `offset` along its normal, spanning u and v by the half sizes.
void AddFace(Mesh& m, Vector3 normal, float offset, Vector3 u, Vector3 v, float halfU, float halfV,
             int divisions) {
    // Indices start after the vertices already present, so several faces can share one mesh: a
    // cube's second face starts at 4.
    uint32_t base = uint32_t(m.vertices.size());
    for (int i = 0; i <= divisions; ++i) {
        for (int j = 0; j <= divisions; ++j) {
            // s and t run from 0 to 1 and serve as uv; s * 2 - 1 recentres them. On the plane
            // (half size 5, 10 divisions), j = 3 gives s = 0.3 and a position of -0.4 × 5 = -2
            // along u.
            float s = float(j) / float(divisions), t = float(i) / float(divisions);
            m.vertices.push_back(normal * offset + u * ((s * 2 - 1) * halfU) +
                                 v * ((t * 2 - 1) * halfV));
            m.normals.push_back(normal);
            m.uv.push_back({s, t});
        }
    }
    uint32_t stride = uint32_t(divisions + 1);
    for (uint32_t i = 0; i < uint32_t(divisions); ++i)
        for (uint32_t j = 0; j < uint32_t(divisions); ++j) {
            uint32_t a = base + i * stride + j, b = a + 1, c = a + stride, d = c + 1;
            m.triangles.insert(m.triangles.end(), {a, b, c, b, d, c});
        }
}

}  // namespace

Mesh::Mesh() : id(detail::NextAssetId()) {}

// A copy takes a new id and starts again at version 1. Sharing the id would mix up the two meshes'
// backend buffers, and destroying one would release the other's.
Mesh::Mesh(const Mesh& o)
    : name(o.name),
      vertices(o.vertices),
      normals(o.normals),
      uv(o.uv),
      triangles(o.triangles),
      bounds(o.bounds),
      id(detail::NextAssetId()) {}

Mesh::~Mesh() {
    detail::ReleaseMeshOnBackend(id);
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    // Bounds takes a centre and a full size, not half extents: x from -0.5 to 1.5 gives centre 0.5
    // and size 2.
    bounds = Bounds((lo + hi) * 0.5f, hi - lo);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // Triangles with an index past the vertex array are skipped, which keeps the reads and
        // writes below in range.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // The face vector is added without normalizing, so larger triangles pull a shared vertex's
        // normal further their way: one of twice the area counts double.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals) n = n.Normalized();
    MarkChanged();
}

void Mesh::MarkChanged() {
    ++version;
}

std::shared_ptr<Mesh> Mesh::Sphere() {
    // Built on the first call; the static pointer then keeps the mesh alive, and callers get the
    // same object.
    static auto mesh = MakeRoundMesh("Sphere", 32, 20, 0.0f);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::TessellatedSphere(int slices, int stacks) {
    // Three slices and two stacks are the least that enclose a volume: two three-sided pyramids
    // joined at the equator. Nothing is cached, so each call makes a mesh with its own id.
    return MakeRoundMesh("Sphere", std::max(3, slices), std::max(2, stacks), 0.0f);
}

std::shared_ptr<Mesh> Mesh::Capsule() {
    static auto mesh = MakeRoundMesh("Capsule", 32, 20, 0.5f);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cube() {
    static auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Cube";
        Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
        for (int a = 0; a < 3; ++a) {
            // The other two axes follow cyclically: a = 1 gives n = up, u = forward, v = right.
            // Opposite faces use the same u and v, so their windings disagree until
            // OrientTriangles corrects them.
            Vector3 n = axes[a], u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            AddFace(*m, n, 0.5f, u, v, 0.5f, 0.5f, 1);
            AddFace(*m, -n, 0.5f, u, v, 0.5f, 0.5f, 1);
        }
        OrientTriangles(*m);
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Plane() {
    static auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Plane";
        AddFace(*m, Vector3::up(), 0.0f, Vector3::right(), Vector3::forward(), 5.0f, 5.0f, 10);
        OrientTriangles(*m);
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Quad() {
    static auto mesh = [] {
        auto m = std::make_shared<Mesh>();
        m->name = "Quad";
        uint32_t base = 0;
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the side in x and bit 1 the side in y: i = 2 is (-0.5, 0.5) with uv
            // (0, 1).
            float x = (i & 1) ? 0.5f : -0.5f, y = (i & 2) ? 0.5f : -0.5f;
            m->vertices.push_back({x, y, 0});
            m->normals.push_back(Vector3::back());
            m->uv.push_back({x + 0.5f, y + 0.5f});
        }
        m->triangles = {base, base + 1, base + 2, base + 1, base + 3, base + 2};
        OrientTriangles(*m);
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

}  // namespace engine
