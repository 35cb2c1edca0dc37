// Renderer base, MeshFilter and MeshRenderer: what draws a mesh with a material.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Transform;

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

// A component that draws something with a material. The shared material may be used by many
// renderers; GetMaterial() gives this renderer its own copy on first call (later changes to the
// shared one no longer reach it), as the common engine does.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::shared_ptr<Material> SharedMaterial() const { return material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own material, copied from the shared one the first time.
    std::shared_ptr<Material> GetMaterial();
    // Sets this renderer's own material (no copy is made).
    void SetMaterial(std::shared_ptr<Material> m);
    bool HasOwnMaterial() const { return ownsMaterial; }

    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receiveShadows = true;

    // Every Renderer that exists, in creation order (also disabled ones).
    static const std::vector<Renderer*>& All();

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::shared_ptr<Material> material;
    bool ownsMaterial = false;
};

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> m) { mesh = std::move(m); }

protected:
    bool WantsUpdates() const override { return false; }

private:
    std::shared_ptr<Mesh> mesh;
};

// Draws the mesh of the MeshFilter on the same object.
class MeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> GetMesh() const;
    // World-space box around the mesh (empty at the object's position without a mesh).
    Bounds WorldBounds() const;
};

// Makes an object that draws `mesh` with `material` (MeshFilter + MeshRenderer). No collider is
// added; add one from engine/physics where needed.
GameObject* CreateMeshObject(std::string name, std::shared_ptr<Mesh> mesh,
                             std::shared_ptr<Material> material, Transform* parent = nullptr);

}  // namespace engine
