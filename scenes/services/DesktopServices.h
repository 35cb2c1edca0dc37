// DesktopServices: the platform services as the desktop build wires them (utility bridge,
// ads after results, analytics events, channel id, rating link).
#pragma once

namespace engine {
class Transform;
}

namespace scenes {

void InstallDesktopServices();
// The result scene's sound-pausing component over the game's sound sources, silenced while an
// interstitial holds the global pause.
void AddResultSoundPause(engine::Transform* parent);

}  // namespace scenes
