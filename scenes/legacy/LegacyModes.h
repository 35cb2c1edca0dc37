// Legacy modes as the editor holds them: the task definitions that pair legacy task ids with
// their modes, the target template each mode spawns, and a test scene per mode
// ("Legacy/<mode>"). Nothing in the game loads these scenes; they exist for the modes.
#pragma once

#include <string>
#include <string_view>

class GameMode;

namespace scenes {

// The legacy target kind of the template a mode spawns; empty for an unknown mode.
std::string_view LegacyModeTargetKind(std::string_view mode);
// The scene name of a mode's test scene.
std::string LegacyModeSceneName(std::string_view mode);

// The mode object with its template wired, in the active scene; its editor values are those
// of its legacy task definition's template when the catalogue holds one. Null for an unknown
// mode. It starts with its first frame.
GameMode* BuildLegacyMode(std::string_view mode);
// A mode's test scene: floor, back wall, light, camera at eye height, the play counters, the
// target pool and the mode.
void BuildLegacyModeScene(std::string_view mode);

// Installs the legacy task definitions (read with the task definition collection, answered by
// GameList::GetLegacyTaskParameters) and registers every mode's test scene.
void RegisterLegacyModes();

}  // namespace scenes
