// The "Play" scene: a closed room on the shootable layer, the player and camera at its centre,
// the run controller, the HUD routing and the replay state recorder.
#include "scenes/PlayScene.h"

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTransform.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/play/MaterialManager.h"
#include "game/play/MissMarker.h"
#include "game/play/Player.h"
#include "game/results/RecordableGameState.h"
#include "game/results/ReplayGameState.h"
#include "scenes/hud/HudBuilder.h"
#include "scenes/stages/OfficialStages.h"
#include "scenes/stages/StageMesh.h"
#include "scenes/weapons/WeaponModels.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

// Room size in metres: wide and deep enough for targets on a full circle of radius 14 around
// the player, and tall enough for spawn heights up to 15.
constexpr float kRoomHalfWidth = 30.0f;
constexpr float kRoomHeight = 24.0f;
constexpr float kWallThickness = 1.0f;
// Eye height of the player in first person; the weapon model is placed at 2.95.
constexpr float kPlayerHeight = 3.0f;

std::shared_ptr<engine::Material> StageMaterial() {
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("Stage");
        // Light grey: under the play scene's ambient a face turned from every light still reads
        // mid-grey (0.78 x 0.62), and a lit face stays just below white.
        m->color = engine::Color(0.78f, 0.78f, 0.78f, 1);
        return m;
    }();
    return material;
}

void AddWall(engine::Transform* parent, const char* name, Vector3 center, Vector3 size) {
    // The player's stage skin: the shared wall and floor materials (plain grey before start-up).
    const bool floor = std::string_view(name) == "Floor";
    std::shared_ptr<engine::Material> skin =
        floor ? MaterialManager::FloorMaterial : MaterialManager::WallMaterial;
    GameObject* wall = engine::CreateMeshObject(name, WorldUvCube(size),
                                                skin ? skin : StageMaterial(), parent);
    wall->SetLayer(ShootableLayer);
    wall->GetTransform()->SetPosition(center);
    wall->GetTransform()->SetLocalScale(size);
    wall->AddComponent<engine::BoxCollider>();  // unit box, scaled with the object
}

void BuildStage() {
    GameObject* stage = GameObject::Create("Stage");
    engine::Transform* t = stage->GetTransform();
    const float w = kRoomHalfWidth, h = kRoomHeight, k = kWallThickness;
    AddWall(t, "Floor", {0, -k / 2, 0}, {2 * w, k, 2 * w});
    AddWall(t, "Ceiling", {0, h + k / 2, 0}, {2 * w, k, 2 * w});
    AddWall(t, "WallFront", {0, h / 2, w + k / 2}, {2 * w, h, k});
    AddWall(t, "WallBack", {0, h / 2, -w - k / 2}, {2 * w, h, k});
    AddWall(t, "WallLeft", {-w - k / 2, h / 2, 0}, {k, h, 2 * w});
    AddWall(t, "WallRight", {w + k / 2, h / 2, 0}, {k, h, 2 * w});
    // The room is the normal arena; the tasks that want another switch to it through the
    // stage manager.
    BuildOfficialStages(stage);
    // A run shows the player's skins (stage and target textures, colours).
    stage->AddComponent<MaterialManager>()->ignorePurchase = true;

    // A strong ambient and a softer key light: a surface turned from the light still reads
    // mid-grey, a floor in full light stays just below white, and a target keeps a lit half
    // (ambient + key) and a shaded half (ambient only) against the walls.
    engine::RenderSettings::SetAmbientLight(engine::Color(0.62f, 0.62f, 0.64f, 1));
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>()->intensity = 0.45f;
    light->GetTransform()->SetEulerAngles({50, -30, 0});
}

void BuildPlayerAndCamera() {
    GameObject* player = GameObject::Create("Player");
    player->SetTag("Player");
    auto* p = player->AddComponent<Player>();
    p->playerHeight = kPlayerHeight;
    BuildPlayerModel(p);

    GameObject* container = GameObject::Create("CameraContainer");
    container->GetTransform()->SetPosition({0, kPlayerHeight, 0});
    // A replay shows where the player looked.
    container->AddComponent<engine::ReplayObject>();
    container->AddComponent<engine::ReplayTransform>()->recordScale = false;
    GameObject* cameraObject = GameObject::Create("Main Camera", container->GetTransform());
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->fieldOfView = 60.0f;
    auto* mainCamera = cameraObject->AddComponent<MainCamera>();
    mainCamera->container = container->GetTransform();

    GameObject* weaponLight = GameObject::Create("WeaponLight");
    weaponLight->SetTag("WeaponLight");
    // It lights the weapon model; kept soft, since it lights the arena in front of the player too.
    weaponLight->AddComponent<engine::Light>()->intensity = 0.35f;
}

void BuildRunObjects() {
    GameObject* controller = GameObject::Create("GameController");
    auto* gc = controller->AddComponent<GameController>();
    gc->missMarkerTemplate = MissMarkerTemplate();
    auto* state = controller->AddComponent<RecordableGameState>();
    controller->AddComponent<engine::ReplayObject>();
    controller->AddComponent<ReplayGameState>()->gameState = state;

    GameObject* hud = GameObject::Create("GameUI");
    auto* ui = hud->AddComponent<GameUI>();
    GameObject* overlay = GameObject::Create("PreStart", hud->GetTransform());
    ui->preStart = overlay;
    BuildHud(hud);
}

}  // namespace

engine::Prefab MissMarkerTemplate() {
    return engine::Prefab{"MissMarker", [](engine::Transform* parent) {
                              GameObject* root = GameObject::Create("MissMarker", parent);
                              root->AddComponent<MissMarker>();
                              auto material = std::make_shared<engine::Material>("MissMarker");
                              material->color = engine::Color(0.1f, 0.1f, 0.1f, 1);
                              GameObject* mark = engine::CreateMeshObject(
                                  "Mark", engine::Mesh::Sphere(), material, root->GetTransform());
                              mark->GetTransform()->SetLocalScale({0.08f, 0.08f, 0.08f});
                              return root;
                          }};
}

void BuildPlayScene() {
    BuildStage();
    BuildPlayerAndCamera();
    BuildRunObjects();
}

void RegisterPlayScenes() {
    engine::SceneManager::RegisterScene("Play", BuildPlayScene);
    // The result screen is built with the menus; until then the scene is empty.
    engine::SceneManager::RegisterScene("Result", [] {});
}

}  // namespace scenes
