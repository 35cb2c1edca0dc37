// StoreBuilder: the coin store panel of the title screen.
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Tabs per item type, a tile per catalogue item, the coin count and the purchase window.
// `onClose` runs when its close button is pressed. Returns the panel (it holds its canvas group
// and the StoreUI, and is inactive until the title opens it).
engine::GameObject* BuildStorePanel(engine::Transform* canvas, std::function<void()> onClose);

}  // namespace scenes
