// PlaylistPanel: builds the title screen's playlist panel (local and online tabs) and the
// playlist editor over it.
#pragma once

class TitleUI;
namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
}

namespace scenes {

// Builds the panel under `parent`, inactive, with its close button bound to the title screen;
// returns the canvas group the title screen shows and hides.
engine::ui::CanvasGroup* BuildPlaylistPanel(engine::Transform* parent, TitleUI* title);

}  // namespace scenes
