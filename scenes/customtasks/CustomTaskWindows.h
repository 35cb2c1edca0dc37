// CustomTaskWindows: the custom-task objects of "Title" (the training screen's custom tab, its
// share and import panels, the editor) and the custom-task module's start-up wiring.
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Before the start-up objects: the catalogue's ".oct" hooks, the save-upgrade entries and the
// editor entry of the training screen.
void RegisterCustomTasks();

// Adds the custom window to the (still inactive) training panel, and the editor and import
// panel under `canvasRoot`, above the panel.
void BuildCustomTaskWindows(engine::GameObject* trainingPanel, engine::Transform* canvasRoot);

}  // namespace scenes
