// OnlineTaskWindows: the training screen's online tab in "Title": its category bar, the search,
// favourite, own-uploads, upload and account windows, the login overlay, and the hooks that
// open its upload window and rate downloaded tasks on the result screen.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace scenes {

// Adds the online window to the (still inactive) training panel.
void BuildOnlineTaskWindows(engine::GameObject* trainingPanel);

// A row of an online list: a task row whose name is the player's text shown as typed.
engine::Prefab OnlineTaskRowTemplate();

}  // namespace scenes
