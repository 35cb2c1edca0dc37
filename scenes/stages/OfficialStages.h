// The "Play" scene's arenas (normal room, cube, fan, centred cube), the StageManager that
// chooses between them, and the stage object templates tasks place (platforms).
#pragma once

#include "engine/core/GameObject.h"

class StageManager;

namespace scenes {

// Builds the cube, fan and centred-cube arenas (inactive) and a "StageManager" object whose
// Normal stage is `normalStage`, the room the scene already has (may be null: then Normal
// is an empty arena). Registers the stage object templates too.
StageManager* BuildOfficialStages(engine::GameObject* normalStage);

// A platform of the vertical-bots task: a slab 1.25 below its origin, so that a bot placed at
// the platform's height (its centre 1 above its feet) stands on it.
engine::Prefab PlatformTemplate();
// Registers "Platform" with StageObjectTemplates.
void RegisterStageObjectTemplates();

}  // namespace scenes
