// HudBuilder: the play scene's HUD (texts, start overlay, crosshair, on-screen buttons, pause
// panel, desktop mapping) and the on-screen button layout editor, as the editor would make them.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Builds the HUD on `hud`, the object that carries the GameUI component (one is added when it
// has none), and wires every field of it. A second call on the same scene does nothing.
void BuildHud(engine::GameObject* hud);

// The layout editor (hidden until opened), under `parent` (a canvas or a panel on one).
engine::GameObject* BuildButtonLayoutEditor(engine::Transform* parent);

}  // namespace scenes
