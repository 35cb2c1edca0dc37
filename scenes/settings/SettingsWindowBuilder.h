// SettingsWindowBuilder: the settings window as the scenes hold it (title and pause menu).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Builds the window under `canvas` (full screen, hidden); `onClose` runs after the window's own
// Exit when its close button is pressed. Returns the window's object (it holds the canvas group
// and the SettingsPanel).
engine::GameObject* BuildSettingsWindow(engine::Transform* canvas,
                                        std::function<void()> onClose = nullptr);

// The hit-sound names offered in the settings ("sounds/HitSounds.json"; the shipped default
// when it cannot be read).
std::vector<std::string> HitSoundNames();

}  // namespace scenes
