// StatsUI: the statistics panel of the title screen and its tabs (general, tasks, replays).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class CanvasGroup;
}
class StatsTabButton;

class StatsUI : public engine::Component {
public:
    struct TabSet {
        engine::Ref<engine::ui::CanvasGroup> canvas;  // the tab's page
        engine::Ref<StatsTabButton> tabButton;
    };

    static engine::Ref<StatsUI> instance;

    // Editor-set.
    std::vector<TabSet> tabs;

    StatsUI();

    // Shows the page of `button` and hides the others; a page is built when first shown.
    void SwitchTab(StatsTabButton* button);
    bool IsTabSelected(const StatsTabButton* button) const;
    StatsTabButton* SelectedTab() const { return selectedTab.Get(); }
    void Close();
    void OpenLeaderboard() {}

protected:
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

private:
    engine::Ref<StatsTabButton> selectedTab;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    bool opened = false;
};
