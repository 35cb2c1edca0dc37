// Renderer materials, MeshRenderer bounds and mesh objects.
#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Tracks renderers in a list joined on construction and left on destruction, and manages whether
// each one uses a shared material or its own. MeshRenderer looks up its mesh through the
// MeshFilter on the same object whenever asked, so a swapped mesh shows up without notification.
// CreateMeshObject puts the pieces together.
std::vector<Renderer*>& Registry() {
    static auto* renderers = new std::vector<Renderer*>();  // outlives static destruction
    return *renderers;
}

}  // namespace

Renderer::Renderer() {
    Registry().push_back(this);
    RenderSystem::EnsureInstalled();
}

Renderer::~Renderer() {
    std::erase(Registry(), this);
}

const std::vector<Renderer*>& Renderer::All() {
    return Registry();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    material = std::move(m);
    ownsMaterial = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    if (!ownsMaterial) {
        // Without a shared material the renderer gets a default one, so the result is never null.
        material = material ? std::make_shared<Material>(*material) : std::make_shared<Material>();
        material->name += " (Instance)";
        ownsMaterial = true;
    }
    return material;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    material = std::move(m);
    // Null does not count as owned; otherwise GetMaterial would return null instead of making a
    // default material.
    ownsMaterial = material != nullptr;
}

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const {
    auto* filter = GetComponent<MeshFilter>();
    return filter ? filter->SharedMesh() : nullptr;
}

Bounds MeshRenderer::WorldBounds() const {
    Transform* t = GetTransform();
    auto mesh = GetMesh();
    if (!mesh || mesh->vertices.empty()) return Bounds(t->Position(), Vector3::zero());
    const Bounds& local = mesh->GetBounds();
    const Matrix4x4& m = t->LocalToWorldMatrix();
    Vector3 center = m.MultiplyPoint3x4(local.center);
    // Extents of a transformed box: sum of the absolute axis contributions.
    Vector3 e = local.extents, out;
    // Absolute values keep rotated axes from cancelling out. With extents (1, 2, 3) turned 90
    // degrees about y, the x row is (0, 0, ±1), so out is (3, 2, 1).
    for (int r = 0; r < 3; ++r)
        out[r] = std::fabs(m(r, 0)) * e.x + std::fabs(m(r, 1)) * e.y + std::fabs(m(r, 2)) * e.z;
    return Bounds(center, out * 2.0f);
}

GameObject* CreateMeshObject(std::string name, std::shared_ptr<Mesh> mesh,
                             std::shared_ptr<Material> material, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    go->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

}  // namespace engine
