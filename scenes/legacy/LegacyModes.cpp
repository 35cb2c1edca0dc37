// Legacy modes as the editor holds them.
#include "scenes/legacy/LegacyModes.h"

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/io/JsonSerializer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/GameController.h"
#include "game/targets/TargetLayers.h"
#include "game/tasks/controllers/StageObjectTemplates.h"
#include "legacy/GameModeFactory.h"
#include "legacy/LegacyTaskDefinition.h"
#include "legacy/TargetPool.h"
#include "legacy/modes/FallingFlick.h"
#include "legacy/modes/VerticalBots.h"
#include "legacy/modes/WallShot.h"
#include "scenes/legacy/LegacyTargetTemplates.h"
#include "scenes/stages/OfficialStages.h"

namespace scenes {
namespace {

using engine::GameObject;

// One row of the table that links a mode to its target. Both views point at string literals, so
// they stay valid for the whole run and may be kept by callers.
struct ModeKind {
    std::string_view mode;
    std::string_view kind;
};

// Which target each mode's template spawns.
constexpr ModeKind kModeKinds[] = {
    {"AimBotz", "TargetHumanStatic"},
    {"AimBotzPlus", "TargetHumanStatic"},
    {"CircleShot", "TargetCircle"},
    {"FallingFlick", "TargetFall"},
    {"GridShot", "TargetStatic"},
    {"JumpShot", "TargetJump"},
    {"JumpShotPlus", "TargetJumpPlus"},
    {"MicroShot", "TargetStatic"},
    {"MultiShot", "TargetGrow"},
    {"NarrowStrafe", "TargetHumanInputStrafe"},
    {"Reflex360", "TargetStatic"},
    {"ReflexShot", "TargetStatic"},
    {"Scatter", "TargetStatic"},
    {"SixShot", "TargetStatic"},
    {"SpiderShot", "TargetStatic"},
    {"Strafe360", "TargetStrafe360"},
    {"StrafeShot", "TargetStrafe"},
    {"StrafeTrackPlus", "TargetTrackStrafe"},
    {"SwitchTrack", "TargetTrackStrafe"},
    {"TimedBots", "TargetHumanStatic"},
    {"TrackBots", "TargetHumanStrafeTrack"},
    {"TrackBotsPlus", "TargetHumanInputStrafeCircle"},
    {"VerticalBots", "TargetHumanStrafeTrack"},
    {"WallBounce", "TargetWallBounce"},
    {"WallShot", "TargetWall"},
};

// Copies the editor values of the definition's template into a scene copy of the mode.
void CopyFields(const GameMode& from, GameMode& to) {
    // The values travel as JSON text: written from the template, then parsed and read into the
    // copy, so only what WriteFields and ReadFields handle is carried over. The callback gets `to`
    // as an untyped pointer; the cast back is valid because the address passed in is already that
    // of a GameMode.
    engine::JsonWriter writer;
    from.WriteFields(writer);
    engine::json_detail::ParseAndRead(writer.Text(), &to, [](const engine::JsonNode& n, void* m) {
        static_cast<GameMode*>(m)->ReadFields(n);
        return true;
    });
}

std::shared_ptr<engine::Material> RoomMaterial() {
    // Created on the first call and shared by each slab, so changing its colour recolours the
    // floor and the wall together.
    static auto m = [] {
        auto material = std::make_shared<engine::Material>("LegacyRoom");
        material->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
        return material;
    }();
    return m;
}

// The size goes straight into the scale, so it equals the real extent only with a cube of side 1.
// The collider and the Shootable layer make the slab something shots can hit.
void AddSlab(const char* name, engine::Vector3 center, engine::Vector3 size) {
    GameObject* slab = engine::CreateMeshObject(name, engine::Mesh::Cube(), RoomMaterial());
    slab->SetLayer(TargetLayers::Shootable);
    slab->GetTransform()->SetPosition(center);
    slab->GetTransform()->SetLocalScale(size);
    slab->AddComponent<engine::BoxCollider>();
}

}  // namespace

// Gives an empty view for a mode that is not in the table. A new mode needs its row there, which
// also gets its scene registered by RegisterLegacyModes.
std::string_view LegacyModeTargetKind(std::string_view mode) {
    for (const ModeKind& m : kModeKinds)
        if (m.mode == mode) return m.kind;
    return {};
}

// For example, "GridShot" gives "Legacy/GridShot". Scenes are registered under this result, so use
// this function to look one up.
std::string LegacyModeSceneName(std::string_view mode) {
    return "Legacy/" + std::string(mode);
}

// Returns null for a mode the factory does not know; otherwise the component lives on a new object
// named after the mode. The values are layered: the factory's defaults, then the definition's
// template if there is one, then the target and the extra objects.
GameMode* BuildLegacyMode(std::string_view mode) {
    GameObject* object = GameObject::Create(std::string(mode));
    GameMode* m = GameModeFactory::AddTo(object, mode);
    if (!m) {
        // The object had to exist before the factory could add to it, so it is removed again here
        // to leave no empty object behind.
        engine::Object::Destroy(object);
        return nullptr;
    }
    if (const LegacyTaskDefinition* def = LegacyTaskDefinition::FindByMode(mode))
        if (const GameMode* from = def->taskTemplate.Get()) CopyFields(*from, *m);
    // Set after CopyFields so that this target stands, whatever the copied values held.
    m->target = LegacyTargetTemplate(LegacyModeTargetKind(mode));
    // The extra objects are the ranked tasks' own walls and platforms.
    if (auto* falling = dynamic_cast<FallingFlick*>(m))
        falling->wallTemplate = StageObjectTemplates::Find("FallingFlickWall");
    if (auto* wall = dynamic_cast<WallShot*>(m)) {
        wall->wallLeft = StageObjectTemplates::Find("WallFlickLeftWall");
        wall->wallRight = StageObjectTemplates::Find("WallFlickRightWall");
    }
    if (auto* vertical = dynamic_cast<VerticalBots*>(m))
        vertical->platform = StageObjectTemplates::Find("Platform");
    return m;
}

// Sets up the room, light, camera, counters and target pool first and the mode last, so the mode
// is built into a complete scene.
void BuildLegacyModeScene(std::string_view mode) {
    // The floor lies under the lowest bots: VerticalBots' bottom platform is below the eye.
    float floor = 0;
    if (const LegacyTaskDefinition* def = LegacyTaskDefinition::FindByMode("VerticalBots"))
        if (mode == "VerticalBots")
            if (auto* v = dynamic_cast<const VerticalBots*>(def->taskTemplate.Get()))
                floor = std::min(0.0f, v->lower - 2.0f);
    // The slab is 1 thick and centred half a unit below `floor`, so its top lies exactly at that
    // height. If `lower` were -4, `floor` would be -6 and the centre -6.5; if it were 3, the
    // minimum would keep `floor` at 0.
    AddSlab("Floor", {0, floor - 0.5f, 10}, {60, 1, 60});
    AddSlab("BackWall", {0, 12, 30.5f}, {60, 24, 1});
    GameObject* light = GameObject::Create("Directional Light");
    light->AddComponent<engine::Light>();
    light->GetTransform()->SetEulerAngles({50, -30, 0});
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 3, 0});
    camera->AddComponent<engine::Camera>()->fieldOfView = 60.0f;

    // The play counters the legacy targets add to; no run of a task starts here.
    GameObject* counters = GameObject::Create("GameController");
    // Switched off before the component is added, so the GameController is never attached to an
    // active object.
    counters->SetActive(false);
    counters->AddComponent<GameController>();

    GameObject::Create("TargetPool")->AddComponent<TargetPool>();
    BuildLegacyMode(mode);
}

// The definitions and stage templates are installed before the scenes are registered, because the
// scene builders look both up.
void RegisterLegacyModes() {
    LegacyTaskDefinition::Install();
    RegisterStageObjectTemplates();
    for (const ModeKind& m : kModeKinds) {
        // The lambda copies this view, not the text. That is enough because the text is a literal
        // in the table and outlives the registration.
        std::string_view mode = m.mode;
        engine::SceneManager::RegisterScene(LegacyModeSceneName(mode),
                                            [mode] { BuildLegacyModeScene(mode); });
    }
}

}  // namespace scenes
