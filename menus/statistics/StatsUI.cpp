// StatsUI: tab switching and closing of the statistics panel.
#include "menus/statistics/StatsUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/statistics/StatsTabButton.h"
#include "menus/widgets/CanvasExtensions.h"

// Switches between the pages of a panel by activating one page object and deactivating the rest.
// Tab buttons reach it through instance and call SwitchTab, which then tells each button whether
// it is the chosen one.
engine::Ref<StatsUI> StatsUI::instance;

StatsUI::StatsUI() {
    instance = this;
}

void StatsUI::OnEnable() {
    instance = this;
    // The first tab is picked only on the first opening; reopening keeps the tab selected last.
    if (opened) return;
    opened = true;
    canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    // Pages are shown and hidden by their active state, so their alpha must be 1 throughout.
    for (const TabSet& tab : tabs)
        if (engine::ui::CanvasGroup* page = tab.canvas.Get()) page->SetAlpha(1.0f);
    if (!tabs.empty()) SwitchTab(tabs.front().tabButton.Get());
}

void StatsUI::SwitchTab(StatsTabButton* button) {
    for (const TabSet& tab : tabs)
        if (engine::ui::CanvasGroup* page = tab.canvas.Get())
            page->GetGameObject()->SetActive(tab.tabButton.Get() == button);
    selectedTab = button;
    for (const TabSet& tab : tabs)
        if (StatsTabButton* b = tab.tabButton.Get()) b->UpdateSelected(b == button);
}

bool StatsUI::IsTabSelected(const StatsTabButton* button) const {
    return button && selectedTab.Get() == button;
}

void StatsUI::Close() {
    CanvasExtensions::SetVisible(canvas.Get(), false);
    GetGameObject()->SetActive(false);
}
