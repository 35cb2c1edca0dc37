// The statistics panel of the title screen: tabs, the general and task pages, the replay list.
#pragma once

namespace engine {
class Transform;
}
namespace engine::ui {
class CanvasGroup;
}
class TitleUI;

namespace scenes {

// Builds the panel "StatsPanel" under `parent`, inactive; its close button closes the title
// screen's panels. Pages are built when first shown.
engine::ui::CanvasGroup* BuildStatsPanel(engine::Transform* parent, TitleUI* title);

}  // namespace scenes
