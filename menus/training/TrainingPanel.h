// TrainingPanel: builds the training panel's objects (tabs, ranked window, detail view).
#pragma once

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// Builds the panel under `parent` (a canvas or a panel of one) and returns its root, named
// "TrainingPanel", active. The windows build their rows when the panel is first enabled;
// a caller that wants it closed at first deactivates the root right away.
engine::GameObject* BuildTrainingPanel(engine::Transform* parent);
