// TitleBackdrop: a small arena in the player's stage skin with floating targets in their
// target skins; the sample target hangs in front of the camera, below sight until the skins
// panel hides the menu.
#include "scenes/title/TitleBackdrop.h"

#include "engine/core/GameObject.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/MaterialManager.h"
#include "menus/skins/ShopElement.h"
#include "menus/skins/SkinsUI.h"
#include "menus/title/TitleUI.h"
#include "scenes/stages/StageMesh.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kHalf = 14.0f;   // arena half width, metres
constexpr float kHeight = 9.0f;  // arena height
constexpr float kEye = 2.0f;     // camera height

std::shared_ptr<engine::Material> OrPlain(const std::shared_ptr<engine::Material>& m,
                                          engine::Color fallback) {
    if (m) return m;
    auto plain = std::make_shared<engine::Material>("Plain");
    plain->color = fallback;
    return plain;
}

void Box(engine::Transform* parent, const char* name, Vector3 center, Vector3 size,
         const std::shared_ptr<engine::Material>& material) {
    GameObject* go = engine::CreateMeshObject(name, WorldUvCube(size), material, parent);
    go->GetTransform()->SetPosition(center);
    go->GetTransform()->SetLocalScale(size);
}

GameObject* Sphere(engine::Transform* parent, const char* name, Vector3 position, float diameter,
                   const std::shared_ptr<engine::Material>& material) {
    GameObject* go = engine::CreateMeshObject(name, engine::Mesh::Sphere(), material, parent);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalScale({diameter, diameter, diameter});
    return go;
}

}  // namespace

engine::ui::Image* BuildTitleShade(engine::Transform* uiRoot) {
    GameObject* go = engine::ui::DefaultControls::CreatePanel(uiRoot, "Shade");
    auto* image = go->GetComponent<engine::ui::Image>();
    image->SetColor(engine::Color(0, 0, 0, 0.125f));
    image->SetRaycastTarget(false);
    return image;
}

void BuildTitleBackdrop(TitleUI* title) {
    GameObject* arena = GameObject::Create("TitleArena");
    // The title previews the player's skins: their settings are applied every physics step.
    arena->AddComponent<MaterialManager>()->ignorePurchase = true;
    engine::Transform* t = arena->GetTransform();
    const auto wall = OrPlain(MaterialManager::WallMaterial, engine::Color(0.55f, 0.56f, 0.6f, 1));
    const auto floor =
        OrPlain(MaterialManager::FloorMaterial, engine::Color(0.45f, 0.46f, 0.5f, 1));
    const auto target =
        OrPlain(MaterialManager::TargetMaterial, MaterialManager::DefaultTargetColor);
    const auto track =
        OrPlain(MaterialManager::TrackingMaterial, MaterialManager::DefaultTrackingColor);
    const auto body = OrPlain(MaterialManager::BodyMaterial, MaterialManager::DefaultBodyColor);
    const float h = kHalf, k = 0.5f;
    Box(t, "TitleFloor", {0, -kEye - k / 2, 0}, {2 * h, k, 2 * h}, floor);
    Box(t, "TitleWallFront", {0, kHeight / 2 - kEye, h}, {2 * h, kHeight, k}, wall);
    Box(t, "TitleWallBack", {0, kHeight / 2 - kEye, -h}, {2 * h, kHeight, k}, wall);
    Box(t, "TitleWallLeft", {-h, kHeight / 2 - kEye, 0}, {k, kHeight, 2 * h}, wall);
    Box(t, "TitleWallRight", {h, kHeight / 2 - kEye, 0}, {k, kHeight, 2 * h}, wall);
    // Targets hanging about the room, as a task would spawn them.
    const Vector3 spots[] = {{-5, 1.5f, 9},  {3, 3, 10},   {8, 0.5f, 4},  {9, 2.5f, -6},
                             {-2, 4, -10},   {-9, 1, -5},  {-10, 3, 3},   {5, -0.5f, -9}};
    for (size_t i = 0; i < std::size(spots); ++i)
        Sphere(t, "TitleTarget", spots[i], 0.9f + 0.2f * float(i % 3), i % 3 == 2 ? track : target);

    GameObject* light = GameObject::Create("TitleLight", t);
    light->AddComponent<engine::Light>();
    light->GetTransform()->SetEulerAngles({50, -30, 0});

    GameObject* camera = GameObject::Find("Main Camera");
    if (!camera) return;
    // The blur of the title's 3D image, on the camera that draws it.
    title->blur = camera->AddComponent<engine::BlurEffect>();
    // The sample target turns with the camera, in the right half of the view (the skins panel
    // covers the left), and sits 4 m lower while the menu shows.
    GameObject* holder = GameObject::Create("SampleTargetHolder", camera->GetTransform());
    holder->GetTransform()->SetLocalPosition({1.3f, 0.1f, 4.5f});
    GameObject* sample = GameObject::Create("SampleTarget", holder->GetTransform());
    Sphere(sample->GetTransform(), "SampleHead", {0, 0.55f, 0}, 0.7f, target);
    GameObject* torso =
        engine::CreateMeshObject("SampleBody", engine::Mesh::Capsule(), body, sample->GetTransform());
    torso->GetTransform()->SetLocalPosition({0, -0.55f, 0});
    torso->GetTransform()->SetLocalScale({0.7f, 0.55f, 0.7f});
    Sphere(sample->GetTransform(), "SampleTrack", {0.9f, 0.2f, 0}, 0.45f, track);
    sample->GetTransform()->SetLocalPosition({0, -4, 0});
    title->sampleTarget = sample->GetTransform();
}

void WireTitleSkinHooks(TitleUI* title) {
    title->onOpenStore = [] { ShopElement::UpdateAll(); };
    title->onOpenSkin = [] {
        if (SkinsUI* skins = SkinsUI::instance.Get()) {
            skins->SetAllValues();
            skins->MakeWeaponSkinView();
            skins->OnOpen();
        }
    };
}

}  // namespace scenes
