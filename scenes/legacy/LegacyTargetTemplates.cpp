// Target templates of every legacy target kind.
#include "scenes/legacy/LegacyTargetTemplates.h"

#include <memory>
#include <string>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/targets/TargetLayers.h"
#include "game/targets/TargetRenderer.h"
#include "legacy/targets/TargetCircle.h"
#include "legacy/targets/TargetFall.h"
#include "legacy/targets/TargetGrow.h"
#include "legacy/targets/TargetHumanBody.h"
#include "legacy/targets/TargetHumanBodyTrack.h"
#include "legacy/targets/TargetHumanHead.h"
#include "legacy/targets/TargetHumanHeadTrack.h"
#include "legacy/targets/TargetHumanInputStrafeCircle.h"
#include "legacy/targets/TargetHumanStatic.h"
#include "legacy/targets/TargetHumanStrafe.h"
#include "legacy/targets/TargetHumanStrafeTrack.h"
#include "legacy/targets/TargetJump.h"
#include "legacy/targets/TargetJumpPlus.h"
#include "legacy/targets/TargetStatic.h"
#include "legacy/targets/TargetStrafe.h"
#include "legacy/targets/TargetStrafe360.h"
#include "legacy/targets/TargetTrackStrafe.h"
#include "legacy/targets/TargetWall.h"
#include "legacy/targets/TargetWallBounce.h"

namespace scenes {
namespace {

using engine::GameObject;

// Makes a named material with the given colour. The four accessors below keep the result in a
// function static, so it is created on the first call and the same object is handed to later
// builds; changing its colour afterwards would concern more than one target.
std::shared_ptr<engine::Material> LegacyMaterial(const char* name, engine::Color color) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = color;
    return m;
}

// The old modes' look: warm orange targets, a blue-grey body and a red head on the bots.
const std::shared_ptr<engine::Material>& TargetMaterial() {
    // Created on first use rather than at program start-up. The returned reference stays valid
    // because the static holds the shared pointer.
    static auto m = LegacyMaterial("LegacyTarget", engine::Color(1.0f, 0.55f, 0.1f, 1));
    return m;
}
const std::shared_ptr<engine::Material>& BodyMaterial() {
    static auto m = LegacyMaterial("LegacyBody", engine::Color(0.35f, 0.45f, 0.6f, 1));
    return m;
}
const std::shared_ptr<engine::Material>& HeadMaterial() {
    static auto m = LegacyMaterial("LegacyHead", engine::Color(0.9f, 0.2f, 0.2f, 1));
    return m;
}
const std::shared_ptr<engine::Material>& BarMaterial() {
    static auto m = LegacyMaterial("LegacyHpBar", engine::Color(0.2f, 0.9f, 0.3f, 1));
    return m;
}

// A hittable part: tagged "Target" on the shootable layer, with its look switch.
void MakeHittable(GameObject* part, TargetRenderer::TargetType look) {
    part->SetTag("Target");
    part->SetLayer(TargetLayers::Shootable);
    part->AddComponent<TargetRenderer>()->initialTargetType = look;
}

// Wraps a build function for a one-object target: mesh, tag, layer, look and collider sit on the
// root together with the kind's own component. Nothing is created until the prefab's build runs
// with a parent.
template <class TKind>
engine::Prefab SphereKind(const char* name) {
    // The lambda copies the pointer, not the characters, so the name must outlive the prefab. The
    // table below passes string literals, which do.
    return {name, [name](engine::Transform* parent) {
                GameObject* root = engine::CreateMeshObject(name, engine::Mesh::Sphere(),
                                                            TargetMaterial(), parent);
                MakeHittable(root, TargetRenderer::TargetType::Normal);
                root->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                // The kind component goes on last, when the renderer, look switch and collider are
                // already on the object.
                root->AddComponent<TKind>();
                return root;
            }};
}

// Builds an ordinary sphere target first, then hangs a health bar from its root and wires it. The
// bar does not go through MakeHittable, so it gets neither the "Target" tag nor the shootable
// layer here.
engine::Prefab WallBounceKind() {
    return {"LegacyWallBounce", [](engine::Transform* parent) {
                GameObject* root = SphereKind<TargetWallBounce>("LegacyWallBounce").build(parent);
                GameObject* bar = engine::CreateMeshObject("HpBar", engine::Mesh::Cube(),
                                                           BarMaterial(), root->GetTransform());
                // Measured from the sphere's centre: with a collider radius of 0.5, the bar's
                // centre is 0.25 above the top of the collider.
                bar->GetTransform()->SetLocalPosition({0, 0.75f, 0});
                bar->GetTransform()->SetLocalScale({0.8f, 0.08f, 0.08f});
                // SphereKind has already added the component, so it is fetched here; it receives
                // the bar's renderer, not its object.
                root->GetComponent<TargetWallBounce>()->hpBar =
                    bar->GetComponent<engine::MeshRenderer>();
                return root;
            }};
}

// A bot of height 2 whose origin is its centre, 1 above its feet: a capsule body and a head.
template <class TRoot, class THead, class TBody>
engine::Prefab HumanKind(const char* name) {
    // The root itself carries no mesh, tag or collider. Hits land on the body and head children,
    // which have their own components and so can be told apart.
    return {name, [name](engine::Transform* parent) {
                GameObject* root = GameObject::Create(name, parent);
                GameObject* body = engine::CreateMeshObject("Body", engine::Mesh::Capsule(),
                                                            BodyMaterial(), root->GetTransform());
                body->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
                MakeHittable(body, TargetRenderer::TargetType::Body);
                body->AddComponent<engine::CapsuleCollider>();
                body->AddComponent<TBody>();
                // The head is a child of the root, not of the body, so the body's 0.8 scale does
                // not shrink or move it.
                GameObject* head = engine::CreateMeshObject("Head", engine::Mesh::Sphere(),
                                                            HeadMaterial(), root->GetTransform());
                head->GetTransform()->SetLocalPosition({0, 1.05f, 0});
                head->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
                MakeHittable(head, TargetRenderer::TargetType::Normal);
                head->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
                head->AddComponent<THead>();
                // Added after both parts, so the root component joins a complete bot.
                root->AddComponent<TRoot>();
                return root;
            }};
}

// Pairs a lookup name with a plain function pointer. The lambdas in the table convert to it
// because they capture nothing; an entry that captured a variable would not compile.
struct Kind {
    std::string_view name;
    engine::Prefab (*make)();
};

// The lookup name is the class name of the root component, while the string inside the maker names
// the spawned object: "TargetStatic" yields an object called "LegacyStatic". The order here is the
// order LegacyTargetKinds reports.
const Kind kKinds[] = {
    {"TargetStatic", [] { return SphereKind<TargetStatic>("LegacyStatic"); }},
    {"TargetCircle", [] { return SphereKind<TargetCircle>("LegacyCircle"); }},
    {"TargetFall", [] { return SphereKind<TargetFall>("LegacyFall"); }},
    {"TargetGrow", [] { return SphereKind<TargetGrow>("LegacyGrow"); }},
    {"TargetJump", [] { return SphereKind<TargetJump>("LegacyJump"); }},
    {"TargetJumpPlus", [] { return SphereKind<TargetJumpPlus>("LegacyJumpPlus"); }},
    {"TargetStrafe", [] { return SphereKind<TargetStrafe>("LegacyStrafe"); }},
    {"TargetTrackStrafe", [] { return SphereKind<TargetTrackStrafe>("LegacyTrackStrafe"); }},
    {"TargetStrafe360", [] { return SphereKind<TargetStrafe360>("LegacyStrafe360"); }},
    {"TargetWall", [] { return SphereKind<TargetWall>("LegacyWall"); }},
    {"TargetWallBounce", &WallBounceKind},
    {"TargetHumanStatic",
     [] { return HumanKind<TargetHumanStatic, TargetHumanHead, TargetHumanBody>("LegacyBot"); }},
    {"TargetHumanStrafe",
     [] {
         return HumanKind<TargetHumanStrafe, TargetHumanHead, TargetHumanBody>("LegacyStrafeBot");
     }},
    {"TargetHumanStrafeTrack",
     [] {
         // The tracking bot needs the tracking versions of both head and body; the static and
         // plain strafe bots use the ordinary pair.
         return HumanKind<TargetHumanStrafeTrack, TargetHumanHeadTrack, TargetHumanBodyTrack>(
             "LegacyTrackBot");
     }},
    {"TargetHumanInputStrafe",
     [] {
         return HumanKind<TargetHumanInputStrafe, TargetHumanHeadTrack, TargetHumanBodyTrack>(
             "LegacyInputBot");
     }},
    {"TargetHumanInputStrafeCircle",
     [] {
         return HumanKind<TargetHumanInputStrafeCircle, TargetHumanHeadTrack, TargetHumanBodyTrack>(
             "LegacyCircleBot");
     }},
};

}  // namespace

// Searches the table for an exact, case-sensitive match and makes a new prefab on each successful
// call; the materials behind it are still shared. With two entries of one name, the earlier would
// win.
engine::Prefab LegacyTargetTemplate(std::string_view kind) {
    for (const Kind& k : kKinds)
        if (k.name == kind) return k.make();
    return {};
}

std::vector<std::string_view> LegacyTargetKinds() {
    // The views point at the string literals in the table, so they stay valid after the vector is
    // gone.
    std::vector<std::string_view> out;
    for (const Kind& k : kKinds) out.push_back(k.name);
    return out;
}

}  // namespace scenes
