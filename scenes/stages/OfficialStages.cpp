// The "Play" scene's arenas and the StageManager that chooses between them.
#include "scenes/stages/OfficialStages.h"

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/StageManager.h"
#include "game/targets/TargetLayers.h"
#include "game/tasks/controllers/StageObjectTemplates.h"

namespace scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kWall = 1.0f;  // wall thickness, metres

std::shared_ptr<engine::Material> ArenaMaterial() {
    static auto material = [] {
        auto m = std::make_shared<engine::Material>("Stage");
        // Light grey: under the play scene's ambient a face turned from every light still reads
        // mid-grey (0.78 x 0.62), and a lit face stays just below white.
        m->color = engine::Color(0.78f, 0.78f, 0.78f, 1);
        return m;
    }();
    return material;
}

// A box on the shootable layer, so that missed shots leave their marks on it.
GameObject* AddBox(engine::Transform* parent, const char* name, Vector3 center, Vector3 size) {
    GameObject* box = engine::CreateMeshObject(name, engine::Mesh::Cube(), ArenaMaterial(), parent);
    box->SetLayer(TargetLayers::Shootable);
    box->GetTransform()->SetPosition(center);
    box->GetTransform()->SetLocalScale(size);
    box->AddComponent<engine::BoxCollider>();
    return box;
}

// A closed box room: floor top at `bottom`, ceiling at `top`, walls at ±half in x and z.
void AddRoom(engine::Transform* t, float half, float bottom, float top) {
    float mid = (bottom + top) / 2, h = top - bottom;
    AddBox(t, "Floor", {0, bottom - kWall / 2, 0}, {2 * half, kWall, 2 * half});
    AddBox(t, "Ceiling", {0, top + kWall / 2, 0}, {2 * half, kWall, 2 * half});
    AddBox(t, "WallFront", {0, mid, half + kWall / 2}, {2 * half, h, kWall});
    AddBox(t, "WallBack", {0, mid, -half - kWall / 2}, {2 * half, h, kWall});
    AddBox(t, "WallLeft", {-half - kWall / 2, mid, 0}, {kWall, h, 2 * half});
    AddBox(t, "WallRight", {half + kWall / 2, mid, 0}, {kWall, h, 2 * half});
}

OfficialStageInstance* NewStage(const char* name, engine::Transform* parent) {
    GameObject* root = GameObject::Create(name, parent);
    return root->AddComponent<OfficialStageInstance>();
}

// Platforms of heights -10 .. 10 at depths up to 26 fit inside.
OfficialStageInstance* BuildCube(engine::Transform* parent) {
    OfficialStageInstance* stage = NewStage("StageCube", parent);
    AddRoom(stage->GetTransform(), 30.0f, -14.0f, 16.0f);
    return stage;
}

// Centred on the player's eye: balls on a circle of radius 14 and heights -10 .. 10 fit inside.
OfficialStageInstance* BuildCenteredCube(engine::Transform* parent) {
    OfficialStageInstance* stage = NewStage("StageCenteredCube", parent);
    AddRoom(stage->GetTransform(), 18.0f, -13.0f, 19.0f);
    return stage;
}

// A floor that widens with depth and a back wall. Editable object 0 is the floor (its top at
// the object's height), 1 the back wall (its front face at the object's depth). Bots spawn at
// |x| ≤ z + 4 for depths up to 28; the side walls run along |x| = z + 7.
OfficialStageInstance* BuildFan(engine::Transform* parent) {
    OfficialStageInstance* stage = NewStage("StageFan", parent);
    engine::Transform* t = stage->GetTransform();
    GameObject* floor = GameObject::Create("FanFloor", t);
    AddBox(floor->GetTransform(), "Slab", {0, -kWall / 2, 16}, {100, kWall, 50});
    GameObject* back = GameObject::Create("FanBackWall", t);
    back->GetTransform()->SetPosition({0, 0, 31});
    AddBox(back->GetTransform(), "Slab", {0, 10, 31 + kWall / 2}, {100, 30, kWall});
    // 45° side walls from the player outwards: a box rotated about y.
    for (int side : {-1, 1}) {
        GameObject* wall = AddBox(t, side < 0 ? "FanWallLeft" : "FanWallRight",
                                  {side * 23.0f, 10, 16}, {kWall, 30, 46});
        wall->GetTransform()->SetEulerAngles({0, side * 45.0f, 0});
    }
    stage->editableStageObjects = {floor, back};
    return stage;
}

}  // namespace

engine::Prefab PlatformTemplate() {
    return {"Platform", [](engine::Transform* parent) {
                GameObject* root = GameObject::Create("Platform", parent);
                AddBox(root->GetTransform(), "Slab", {0, -1.25f, 0}, {30, 0.5f, 3});
                return root;
            }};
}

namespace {

// A wall the moving-flick tasks place by its pivot; balls wait or fall behind it, so it is on
// the shootable layer (a shot at a hidden ball marks the wall) and not tagged as a target.
engine::Prefab WallTemplate(const char* name, Vector3 offset, Vector3 size) {
    return {name, [name, offset, size](engine::Transform* parent) {
                GameObject* root = GameObject::Create(name, parent);
                AddBox(root->GetTransform(), "Slab", offset, size);
                return root;
            }};
}

}  // namespace

void RegisterStageObjectTemplates() {
    StageObjectTemplates::Register("Platform", PlatformTemplate());
    // Falling balls spawn above the top edge, at the pivot, and drop behind the wall.
    StageObjectTemplates::Register("FallingFlickWall",
                                   WallTemplate("FallingFlickWall", {0, -10, 0}, {30, 20, 0.5f}));
    // The side walls reach from the pivot outwards, down below the floor.
    StageObjectTemplates::Register("WallFlickRightWall",
                                   WallTemplate("WallFlickRightWall", {15, 6.5f, 0}, {30, 15, 0.5f}));
    StageObjectTemplates::Register("WallFlickLeftWall",
                                   WallTemplate("WallFlickLeftWall", {-15, 6.5f, 0}, {30, 15, 0.5f}));
}

StageManager* BuildOfficialStages(engine::GameObject* normalStage) {
    RegisterStageObjectTemplates();
    GameObject* managerObject = GameObject::Create("StageManager");
    auto* manager = managerObject->AddComponent<StageManager>();
    engine::Transform* t = managerObject->GetTransform();

    OfficialStageInstance* normal = normalStage ? normalStage->AddComponent<OfficialStageInstance>()
                                                : NewStage("StageNormal", t);
    OfficialStageInstance* cube = BuildCube(t);
    OfficialStageInstance* fan = BuildFan(t);
    OfficialStageInstance* centered = BuildCenteredCube(t);
    manager->stageDefinitions = {{OfficialStageType::Normal, normal},
                                 {OfficialStageType::Cube, cube},
                                 {OfficialStageType::Fan, fan},
                                 {OfficialStageType::CenteredCube, centered}};
    // The scene opens in the normal room; a task chooses another in its Initialize.
    cube->SetActive(false);
    fan->SetActive(false);
    centered->SetActive(false);
    return manager;
}

}  // namespace scenes
