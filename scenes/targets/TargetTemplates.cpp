// Target templates: builders of the sphere target and the HP bar.
#include "scenes/targets/TargetTemplates.h"

#include <memory>

#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetRenderer.h"
#include "game/targets/TargetStaticObject.h"
#include "scenes/targets/BotTemplates.h"

namespace scenes {

namespace {

std::shared_ptr<engine::Material> DefaultTargetMaterial() {
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("TargetDefault");
        m->color = engine::Color(0.95f, 0.25f, 0.2f, 1.0f);
        return m;
    }();
    return material;
}

}  // namespace

engine::Prefab SphereTargetTemplate() {
    return {"SphereTarget", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("SphereTarget", parent);
                auto* target = root->AddComponent<TargetStaticObject>();

                engine::GameObject* body = engine::CreateMeshObject(
                    "Body", engine::Mesh::Sphere(), DefaultTargetMaterial(), root->GetTransform());
                body->SetTag("Target");
                body->SetLayer(TargetLayers::Shootable);
                body->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                body->AddComponent<TargetRenderer>();
                auto* hitbox = body->AddComponent<TargetHitbox>();

                engine::GameObject* barPoint =
                    engine::GameObject::Create("HpBarPoint", body->GetTransform());
                barPoint->GetTransform()->SetLocalPosition({0, 0.9f, 0});

                target->localObjectParent = body->GetTransform();
                target->hpBarFollowPoint = barPoint->GetTransform();
                target->hitbox = hitbox;
                return root;
            }};
}

engine::Prefab HpBarTemplate() {
    return {"TargetHpBar", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("TargetHpBar", parent);
                auto* bar = root->AddComponent<TargetHpBar>();
                engine::GameObject* mask = engine::GameObject::Create("Mask", root->GetTransform());
                bar->hpBarMask = mask->GetTransform();
                return root;
            }};
}

TargetTemplateDefinition BuildTargetTemplateDefinition() {
    TargetTemplateDefinition definition;
    definition.hpBarTemplate = HpBarTemplate();
    definition.templates.push_back({TargetShape::Sphere, SphereTargetTemplate()});
    AddBotTemplates(definition);
    return definition;
}

void RegisterTargetTemplates() {
    if (engine::LayerMask::LayerToName(TargetLayers::Shootable).empty())
        engine::LayerMask::SetLayerName(TargetLayers::Shootable, TargetLayers::ShootableName);
    TargetManager::Initialize(BuildTargetTemplateDefinition());
}

}  // namespace scenes
