// The "Result" scene: the result screen's canvas and its wiring.
#pragma once

namespace scenes {

// Registers "Result" with the scene manager and installs the result screen's hand-over entry
// (GameHooks::setTaskResult). Call after RegisterPlayScenes, whose placeholder it replaces.
void RegisterResultScene();
// Builds the result screen into the scene being loaded.
void BuildResultScene();

}  // namespace scenes
