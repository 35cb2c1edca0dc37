// The "Play" scene (camera, player, stage, miss marker, run controller) and the "Result" scene.
#pragma once

namespace engine {
struct Prefab;
}

namespace scenes {

// Layer of everything a shot can meet (the stage and the targets' hitboxes).
inline constexpr int ShootableLayer = 6;

// Registers "Play" and "Result" with the scene manager.
void RegisterPlayScenes();
// Builds the "Play" scene's objects into the scene being loaded.
void BuildPlayScene();
// The miss marker template: a small mark (its first child) that removes itself.
engine::Prefab MissMarkerTemplate();

}  // namespace scenes
