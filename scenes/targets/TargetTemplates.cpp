// Target templates: builders of the sphere target and the HP bar.
#include "scenes/targets/TargetTemplates.h"

#include <memory>

#include "engine/core/Layers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTransform.h"
#include "game/results/ReplayHpBar.h"
#include "game/results/ReplayTargetMaterial.h"
#include "game/targets/ReplayTarget.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetRenderer.h"
#include "game/targets/TargetStaticObject.h"
#include "scenes/targets/BotTemplates.h"

namespace scenes {

namespace {

// The material is made on the first call and kept in a function-local static, so each later call
// hands out the same pointer and the spheres are given one shared material instead of one each.
std::shared_ptr<engine::Material> DefaultTargetMaterial() {
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("TargetDefault");
        m->color = engine::Color(0.95f, 0.25f, 0.2f, 1.0f);
        return m;
    }();
    return material;
}

}  // namespace

// Call this after the root's target component has been added: the last step looks up a TargetBase
// on the root and stores what it finds. The template name becomes the replay object's prefab id,
// so pass the same name the prefab itself carries.
void AddTargetReplayParts(engine::GameObject* root, const char* templateName) {
    root->AddComponent<engine::ReplayObject>()->prefabId = templateName;
    // Movement behaviours move the root; the inner object's parts follow the behaviour flags.
    root->AddComponent<engine::ReplayTransform>()->recordScale = false;
    root->AddComponent<ReplayTarget>()->target = root->GetComponent<TargetBase>();
}

// The part must already carry its TargetRenderer, because it is looked up here, once, and stored.
void AddReplayMaterial(engine::GameObject* part) {
    part->AddComponent<ReplayTargetMaterial>()->targetRenderer = part->GetComponent<TargetRenderer>();
}

// The component is returned so that a caller can keep it: the sphere stores it in its target,
// while the HP bar has no use for it.
engine::ReplayTransform* AddReplayTransform(engine::GameObject* part, bool position) {
    auto* t = part->AddComponent<engine::ReplayTransform>();
    t->recordPosition = position;
    t->recordRotation = false;
    t->recordScale = false;
    t->recordActive = false;
    return t;
}

// The prefab is a name plus a builder function, and objects are created only when that builder
// runs. The root carries the behaviour and the inner "Body" carries all that is seen and hit, so
// the body can move relative to the root.
engine::Prefab SphereTargetTemplate() {
    return {"SphereTarget", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("SphereTarget", parent);
                auto* target = root->AddComponent<TargetStaticObject>();

                engine::GameObject* body = engine::CreateMeshObject(
                    "Body", engine::Mesh::Sphere(), DefaultTargetMaterial(), root->GetTransform());
                body->SetTag("Target");
                body->SetLayer(TargetLayers::Shootable);
                // Half the mesh's unit diameter, so that the collider's surface coincides with the
                // visible one.
                body->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                body->AddComponent<TargetRenderer>();
                auto* hitbox = body->AddComponent<TargetHitbox>();
                AddReplayMaterial(body);
                target->localObjectReplayTransform = AddReplayTransform(body, true);

                // As a child of the body, the point moves along with it. Its height of 0.9 from
                // the centre leaves 0.4 above the sphere's top at 0.5.
                engine::GameObject* barPoint =
                    engine::GameObject::Create("HpBarPoint", body->GetTransform());
                barPoint->GetTransform()->SetLocalPosition({0, 0.9f, 0});

                // The target was added before the objects it refers to, so these links are filled
                // in once they exist.
                target->localObjectParent = body->GetTransform();
                target->hpBarFollowPoint = barPoint->GetTransform();
                target->hitbox = hitbox;
                AddTargetReplayParts(root, "SphereTarget");
                return root;
            }};
}

engine::Prefab HpBarTemplate() {
    return {"TargetHpBar", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("TargetHpBar", parent);
                auto* bar = root->AddComponent<TargetHpBar>();
                engine::GameObject* mask = engine::GameObject::Create("Mask", root->GetTransform());
                bar->hpBarMask = mask->GetTransform();
                // The bar follows its target and faces the camera by itself; playback turns it
                // to the camera each frame, so only where it is and its value are recorded.
                root->AddComponent<engine::ReplayObject>()->prefabId = "TargetHpBar";
                AddReplayTransform(root, true);
                root->AddComponent<ReplayHpBar>()->hpBar = bar;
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

// The layer gets its name only if it has none yet, so a name set earlier stays. The target
// manager, in contrast, is initialised anew on each call.
void RegisterTargetTemplates() {
    if (engine::LayerMask::LayerToName(TargetLayers::Shootable).empty())
        engine::LayerMask::SetLayerName(TargetLayers::Shootable, TargetLayers::ShootableName);
    TargetManager::Initialize(BuildTargetTemplateDefinition());
}

}  // namespace scenes
