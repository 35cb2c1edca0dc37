// SkinsBuilder: the skins panel of the title screen (left half; the sample target shows on the
// right).
#pragma once

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

engine::GameObject* BuildSkinsPanel(engine::Transform* canvas, std::function<void()> onClose);

}  // namespace scenes
