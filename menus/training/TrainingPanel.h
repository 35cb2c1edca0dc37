// TrainingPanel: builds the training panel's objects (tabs, ranked window, detail view).
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Builds the panel under `parent` (a canvas or a panel of one) and returns its root, named
// "TrainingPanel", with a CanvasGroup, inactive: the windows are built (and the last task
// reselected) when the root is first activated, so a scene may add or wire windows before.
engine::GameObject* BuildTrainingPanel(engine::Transform* parent);

// The row of a task list: its name on a dark bar, a selection highlight and a "new" mark.
engine::Prefab TaskRowTemplate();
