// WeaponModels: box-built guns held low right of the view, a muzzle burst at the barrel's tip
// and a short kick back and up when firing.
#include "scenes/weapons/WeaponModels.h"

#include <memory>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/Player.h"
#include "game/play/Weapon.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The values that set one gun apart from the next. Template captures a Look to build the gun's
// objects, and Profile pairs that prefab with the same id. The two lists below fill the fields by
// position, so changing their order here silently changes what each literal means.
struct Look {
    std::string id;
    Color body, accent;
    float length;  // metres, barrel tip to back
    // Adds the magazine as well as the stock, so it separates the long full-auto guns from the
    // single-fire ones.
    bool stock;
    // Colour at which the muzzle burst starts, before it fades to a transparent orange.
    Color flash;
};

// Makes a new material on each call, so two guns with equal colours still hold separate material
// objects.
std::shared_ptr<engine::Material> Plain(const std::string& name, Color c) {
    auto m = std::make_shared<engine::Material>(name);
    m->color = c;
    return m;
}

void Part(engine::Transform* parent, const char* name, Vector3 center, Vector3 size,
          const std::shared_ptr<engine::Material>& material) {
    GameObject* go = engine::CreateMeshObject(name, engine::Mesh::Cube(), material, parent);
    go->GetTransform()->SetLocalPosition(center);
    go->GetTransform()->SetLocalScale(size);
}

// The builder copies look into its capture because it runs after this call has returned, when the
// caller's temporary Look is gone. Materials are made inside it, so each built gun gets its own
// pair.
engine::Prefab Template(const Look& look) {
    // The id goes into the name as it is: "smg" gives "Weapon_smg", and the empty id gives
    // "Weapon_".
    return engine::Prefab{"Weapon_" + look.id, [look](engine::Transform* parent) {
        // The root follows the view (Weapon moves its parent); the gun hangs low right of it.
        GameObject* root = GameObject::Create("WeaponRoot", parent);
        GameObject* gun = GameObject::Create("Gun", root->GetTransform());
        gun->GetTransform()->SetLocalPosition({0.2f, -0.2f, 0.55f});
        engine::Transform* g = gun->GetTransform();
        auto body = Plain("WeaponBody", look.body), accent = Plain("WeaponAccent", look.accent);
        // The parts scale with the length along z, while their widths and heights stay fixed. For
        // 0.5 the barrel is centred at 0.21 and scaled to 0.15, and the muzzle sits at 0.29, so it
        // moves with the barrel when the length changes.
        const float l = look.length;
        Part(g, "Body", {0, 0, 0}, {0.045f, 0.065f, l * 0.7f}, body);
        Part(g, "Barrel", {0, 0.012f, l * 0.42f}, {0.026f, 0.026f, l * 0.3f}, accent);
        Part(g, "Grip", {0, -0.07f, -l * 0.2f}, {0.038f, 0.1f, 0.045f}, body);
        Part(g, "Sight", {0, 0.042f, l * 0.2f}, {0.012f, 0.02f, 0.02f}, accent);
        if (look.stock) {
            Part(g, "Stock", {0, -0.015f, -l * 0.45f}, {0.04f, 0.06f, l * 0.25f}, accent);
            Part(g, "Magazine", {0, -0.08f, l * 0.05f}, {0.03f, 0.09f, 0.05f}, body);
        }
        // A child of the gun, so the burst follows the kick. It shares the barrel's height of
        // 0.012.
        GameObject* muzzle = GameObject::Create("Muzzle", g);
        muzzle->GetTransform()->SetLocalPosition({0, 0.012f, l * 0.58f});
        auto* burst = muzzle->AddComponent<engine::ParticleSystem>();
        burst->burstCount = 14;
        burst->startLifetime = 0.07f;
        burst->startSpeed = 2.5f;
        burst->startSize = 0.05f;
        burst->spreadAngle = 22.0f;
        burst->startColor = look.flash;
        burst->endColor = Color(1.0f, 0.35f, 0.05f, 0.0f);
        auto* weapon = gun->AddComponent<Weapon>();
        // Weapon gets the muzzle object here, not the particle component on it.
        weapon->particle = muzzle;
        // Kick: back and muzzle up at once, then settle over a tenth of a second.
        auto* animator = gun->AddComponent<engine::Animator>();
        // The key at time 0 already holds most of the kick, 0.035 of 0.045 back and 7 of 9 in
        // rotation, so there is no slow start. The last key is all zeros, so a finished shot
        // leaves no offset behind.
        animator->AddState("Fire", {{0.0f, {0, 0.004f, -0.035f}, {-7, 0, 0}},
                                    {0.03f, {0, 0.006f, -0.045f}, {-9, 0, 0}},
                                    {0.13f, {0, 0, 0}, {0, 0, 0}}});
        weapon->animator = animator;
        return root;
    }};
}

// The id and the prefab vary between weapons; the sound name and the last vector are the same for
// each of them.
WeaponProfileData Profile(const Look& look) {
    return WeaponProfileData{look.id, Template(look), "shot_click", {50, -30, 0}};
}

}  // namespace

// The blaster passes its own blue flash instead of the shared warm one.
std::vector<WeaponProfileData> SingleFireWeaponProfiles() {
    const Color flash(1.0f, 0.85f, 0.45f, 1);
    return {Profile({"", {0.2f, 0.21f, 0.24f, 1}, {0.5f, 0.52f, 0.56f, 1}, 0.24f, false, flash}),
            Profile({"revolver", {0.42f, 0.28f, 0.16f, 1}, {0.72f, 0.74f, 0.78f, 1}, 0.28f, false,
                     flash}),
            Profile({"blaster", {0.14f, 0.32f, 0.7f, 1}, {0.4f, 0.9f, 1.0f, 1}, 0.26f, false,
                     Color(0.5f, 0.9f, 1.0f, 1)})};
}

std::vector<WeaponProfileData> FullAutoWeaponProfiles() {
    const Color flash(1.0f, 0.8f, 0.4f, 1);
    return {Profile({"", {0.18f, 0.2f, 0.18f, 1}, {0.45f, 0.38f, 0.27f, 1}, 0.5f, true, flash}),
            Profile({"smg", {0.18f, 0.18f, 0.22f, 1}, {0.82f, 0.52f, 0.14f, 1}, 0.38f, true,
                     flash}),
            Profile({"carbine", {0.3f, 0.34f, 0.2f, 1}, {0.8f, 0.8f, 0.76f, 1}, 0.55f, true,
                     flash})};
}

// The player must not be null. Calling this twice would add a second body and append its renderers
// to playerModels again.
void BuildPlayerModel(Player* player) {
    // Body and head are given the same material object, so both draw with one alpha.
    auto material = Plain("PlayerBody", Color(0.35f, 0.55f, 0.85f, 0.5f));
    material->renderQueue = 3000;  // see-through: its alpha is the player transparency setting
    engine::Transform* t = player->GetTransform();
    GameObject* body = engine::CreateMeshObject("PlayerBody", engine::Mesh::Capsule(), material, t);
    body->GetTransform()->SetLocalPosition({0, 1.4f, 0});
    body->GetTransform()->SetLocalScale({0.9f, 1.4f, 0.9f});
    GameObject* head = engine::CreateMeshObject("PlayerHead", engine::Mesh::Sphere(), material, t);
    head->GetTransform()->SetLocalPosition({0, 3.1f, 0});
    head->GetTransform()->SetLocalScale({0.6f, 0.6f, 0.6f});
    for (GameObject* go : {body, head})
        if (auto* r = go->GetComponent<engine::Renderer>()) {
            // The renderers start hidden and are handed to the player, whose playerModels list is
            // the handle for showing them later.
            r->SetEnabled(false);
            player->playerModels.emplace_back(r);
        }
}

}  // namespace scenes
