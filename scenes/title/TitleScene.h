// The "Title" scene: main menu, rank, missions, coins, the panels and the loading overlay.
#pragma once

namespace scenes {
// Builds the "Title" scene's objects into the scene being loaded.
void BuildTitleScene();
}  // namespace scenes

// Registers "Title" with the scene manager; also installs the mission hooks and reads the
// mission templates and rank tiers when nothing has handed them over yet.
void RegisterTitleScene();
