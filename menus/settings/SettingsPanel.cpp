// SettingsPanel: tab switching and leaving the window.
#include "menus/settings/SettingsPanel.h"

#include "engine/platform/Application.h"
#include "game/startup/GlobalController.h"
#include "menus/settings/SettingsGraphics.h"
#include "menus/widgets/CanvasExtensions.h"

// Runs a tabbed window through one shared instance. A tab button reports its click to that
// instance, which shows the matching page and hides the rest, and each button asks it every frame
// whether it is the selected one. Exit closes the window and passes the changes on to
// GlobalController.
engine::Ref<SettingsPanel> SettingsPanel::instance;

void SettingsTabButton::OnClick() {
    if (SettingsPanel* panel = SettingsPanel::instance.Get()) panel->SwitchTab(this);
}

void SettingsTabButton::Update() {
    SettingsPanel* panel = SettingsPanel::instance.Get();
    bool isSelected = panel && panel->IsTabSelected(this);
    if (text) text->SetColor(isSelected ? selected : notSelected);
    if (background && background->ActiveSelf() != isSelected) background->SetActive(isSelected);
}

// Wakes on the first opening; hiding itself here would close the window being opened.
void SettingsPanel::Awake() {
    instance = this;
}

void SettingsPanel::OnDestroy() {
    // Clears the shared reference only while it still points here, so a panel that has since taken
    // over stays registered.
    if (instance.Get() == this) instance.Reset();
}

void SettingsPanel::OnEnable() {
    if (enabledOnce) return;
    enabledOnce = true;
    SwitchPanelIndex(0);
    canvas = GetComponent<engine::ui::CanvasGroup>();
}

void SettingsPanel::Start() {
    pagesStarted = true;
}

// After the frame step that started the pages: from now on unselected pages sleep.
void SettingsPanel::LateUpdate() {
    if (pagesAsleep || !pagesStarted) return;
    pagesAsleep = true;
    // Repeats the current selection now that pagesAsleep is set, which is what finally deactivates
    // the other pages.
    SwitchPanelIndex(selectedTab);
}

void SettingsPanel::SwitchPanelIndex(int index) {
    for (size_t i = 0; i < windows.size(); ++i) {
        engine::ui::CanvasGroup* page = windows[i].panel.Get();
        if (!page) continue;
        const bool shown = int(i) == index;
        // Until pagesAsleep is set, an unselected page is only made invisible and stays active, so
        // its Start can still run.
        if (shown || pagesAsleep) page->GetGameObject()->SetActive(shown);
        CanvasExtensions::SetVisible(page, shown);
    }
    selectedTab = index;
}

void SettingsPanel::SwitchTab(SettingsTabButton* tab) {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].tab.Get() == tab) {
            SwitchPanelIndex(int(i));
            return;
        }
}

bool SettingsPanel::IsTabSelected(const SettingsTabButton* tab) const {
    // SwitchPanelIndex stores its index unchecked, so the range is tested here before the lookup.
    return selectedTab >= 0 && selectedTab < int(windows.size()) &&
           windows[size_t(selectedTab)].tab.Get() == tab;
}

void SettingsPanel::Exit() {
    GlobalController::SaveData();
    if (Properties::instance)
        engine::Application::SetTargetFrameRate(
            GlobalController::TargetFrameRate(*Properties::instance));
    // OnEnable picks the first tab only once, so later openings start there because of this call.
    SwitchPanelIndex(0);
    if (!canvas) canvas = GetComponent<engine::ui::CanvasGroup>();
    CanvasExtensions::SetVisible(canvas.Get(), false);
    if (SettingsGraphics::changed) {
        GlobalController::UpdateGraphicSettings();
        SettingsGraphics::changed = false;
    }
    // Comes last, after the window is hidden and the graphics are applied.
    GetGameObject()->SetActive(false);
}
