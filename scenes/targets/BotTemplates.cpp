// Target templates: builders of the capsule target and the humanoid bot.
#include "scenes/targets/BotTemplates.h"

#include <memory>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/targets/TargetBotObject.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetRenderer.h"
#include "game/targets/TargetStaticObject.h"
#include "scenes/targets/TargetTemplates.h"

namespace scenes {

namespace {

// Bot proportions in metres: the body's capsule mesh is 2 tall at unit scale.
constexpr float kBodyWidth = 0.7f;
constexpr float kBodyHeightScale = 0.8f;  // 1.6 m body
constexpr float kHeadDiameter = 0.5f;
// Equal to the head's radius, so the head rests on the body: its centre is 1.85 above the feet and
// it spans 1.6 to 2.1. Change it together with kHeadDiameter, or the head sinks in or floats.
constexpr float kHeadAboveBody = 0.25f;  // head centre over the body's top
// The root is the bot's centre as the tasks place it: 1 above the feet.
constexpr float kFeetBelowRoot = 1.0f;

// Makes a new material on each call. The functions below keep the result in a static, so it is
// made on first use and then shared; recolouring it would recolour the targets that still use it.
std::shared_ptr<engine::Material> SharedMaterial(const char* name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = color;
    return m;
}

std::shared_ptr<engine::Material> CapsuleMaterial() {
    static auto material = SharedMaterial("TargetCapsuleDefault", {0.95f, 0.25f, 0.2f, 1.0f});
    return material;
}
std::shared_ptr<engine::Material> BodyMaterial() {
    static auto material = SharedMaterial("TargetBodyDefault", {0.2f, 0.6f, 0.86f, 1.0f});
    return material;
}
std::shared_ptr<engine::Material> HeadMaterial() {
    static auto material = SharedMaterial("TargetHeadDefault", {0.95f, 0.25f, 0.2f, 1.0f});
    return material;
}

// A shootable part: tag, layer, renderer switch and hitbox.
TargetHitbox* MakeShootable(engine::GameObject* part, TargetRenderer::TargetType type) {
    part->SetTag("Target");
    part->SetLayer(TargetLayers::Shootable);
    // The type tells the parts apart: a bot's body is Body, while its head has the same Normal
    // type as the plain capsule.
    part->AddComponent<TargetRenderer>()->initialTargetType = type;
    AddReplayMaterial(part);
    return part->AddComponent<TargetHitbox>();
}

}  // namespace

engine::Prefab CapsuleTargetTemplate() {
    return {"CapsuleTarget", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("CapsuleTarget", parent);
                auto* target = root->AddComponent<TargetStaticObject>();
                engine::GameObject* body = engine::CreateMeshObject(
                    "Body", engine::Mesh::Capsule(), CapsuleMaterial(), root->GetTransform());
                body->AddComponent<engine::CapsuleCollider>();  // radius 0.5, height 2, along y
                auto* hitbox = MakeShootable(body, TargetRenderer::TargetType::Normal);

                engine::GameObject* barPoint =
                    engine::GameObject::Create("HpBarPoint", body->GetTransform());
                // The capsule's top is 1 above its centre, so the bar floats 0.4 over it. As a
                // child of the body, the point follows when the body is moved under the root.
                barPoint->GetTransform()->SetLocalPosition({0, 1.4f, 0});

                // The body is the object to be moved under the root, and mesh, collider, hitbox
                // and bar point go with it.
                target->localObjectParent = body->GetTransform();
                target->hpBarFollowPoint = barPoint->GetTransform();
                target->hitbox = hitbox;
                target->localObjectReplayTransform = AddReplayTransform(body, true);
                AddTargetReplayParts(root, "CapsuleTarget");
                return root;
            }};
}

// The chain is root, Bot, Feet, then body, head and bar point side by side. Tasks place the root,
// behaviours offset Bot, and Feet holds the fixed drop of 1, so the heights below are measured
// from the ground.
engine::Prefab BotTargetTemplate() {
    return {"BotTarget", [](engine::Transform* parent) {
                engine::GameObject* root = engine::GameObject::Create("BotTarget", parent);
                auto* target = root->AddComponent<TargetBotObject>();
                // The inner object stays at the root (movement behaviours offset it); the feet
                // object below it carries the bot's height offset.
                engine::GameObject* inner = engine::GameObject::Create("Bot", root->GetTransform());
                engine::GameObject* feet =
                    engine::GameObject::Create("Feet", inner->GetTransform());
                feet->GetTransform()->SetLocalPosition({0, -kFeetBelowRoot, 0});

                engine::GameObject* body = engine::CreateMeshObject(
                    "Body", engine::Mesh::Capsule(), BodyMaterial(), feet->GetTransform());
                // Centred at its own height scale, so it spans 0 .. 2 × scale y above the feet.
                body->GetTransform()->SetLocalScale({kBodyWidth, kBodyHeightScale, kBodyWidth});
                body->GetTransform()->SetLocalPosition({0, kBodyHeightScale, 0});
                body->AddComponent<engine::CapsuleCollider>();
                auto* bodyHitbox = MakeShootable(body, TargetRenderer::TargetType::Body);

                engine::GameObject* head = engine::CreateMeshObject(
                    "Head", engine::Mesh::Sphere(), HeadMaterial(), feet->GetTransform());
                // Only the head itself is scaled. Body and head are siblings, so neither one's
                // scale distorts the other.
                head->GetTransform()->SetLocalScale({kHeadDiameter, kHeadDiameter, kHeadDiameter});
                head->GetTransform()->SetLocalPosition(
                    {0, 2.0f * kBodyHeightScale + kHeadAboveBody, 0});
                // The radius is in the head's local units: 0.5 times the scale of 0.5 gives 0.25
                // m, matching the visible sphere.
                head->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                auto* headHitbox = MakeShootable(head, TargetRenderer::TargetType::Normal);

                // Hung on the unscaled Feet rather than the head, whose scale of 0.5 would halve
                // the offset.
                engine::GameObject* barPoint =
                    engine::GameObject::Create("HpBarPoint", feet->GetTransform());
                // 1.6 + 0.5 + 0.3 = 2.4 above the feet, which is 0.3 over the head and 1.4 above
                // the root, the same height as on the capsule target.
                barPoint->GetTransform()->SetLocalPosition(
                    {0, 2.0f * kBodyHeightScale + kHeadDiameter + 0.3f, 0});

                // Must be the inner object and not Feet: an offset written to Feet would replace
                // its drop of 1 and lift the bot off the ground.
                target->localObjectParent = inner->GetTransform();
                target->hpBarFollowPoint = barPoint->GetTransform();
                target->head = headHitbox;
                target->body = bodyHitbox;
                // Bot, head and body each get their own replay transform, in addition to the parts
                // added to the root.
                target->localObjectReplayTransform = AddReplayTransform(inner, true);
                target->headReplayTransform = AddReplayTransform(head, false);
                target->bodyReplayTransform = AddReplayTransform(body, false);
                AddTargetReplayParts(root, "BotTarget");
                return root;
            }};
}

// Appends to the list and leaves existing entries in place, so a second call on the same
// definition would list both shapes twice.
void AddBotTemplates(TargetTemplateDefinition& definition) {
    definition.templates.push_back({TargetShape::Capsule, CapsuleTargetTemplate()});
    definition.templates.push_back({TargetShape::Bot, BotTargetTemplate()});
}

}  // namespace scenes
