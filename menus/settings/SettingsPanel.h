// SettingsPanel: the settings window: five tabs over the save record; leaving it saves the
// record and applies the frame-rate limit and, when changed, the graphics quality. Only the
// selected tab's page is active (the others cost nothing while the window shows); on the
// window's first wake every page stays awake until its controls have read the record.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/settings/SettingsTabButton.h"

class SettingsPanel : public engine::Component {
public:
    struct SettingsTabSet {
        engine::Ref<engine::ui::CanvasGroup> panel;
        engine::Ref<SettingsTabButton> tab;
    };

    static engine::Ref<SettingsPanel> instance;

    std::vector<SettingsTabSet> windows;  // editor-set
    int SelectedTab() const { return selectedTab; }

    void SwitchPanelIndex(int index);
    void SwitchTab(SettingsTabButton* tab);
    bool IsTabSelected(const SettingsTabButton* tab) const;
    // The close button: save, frame rate, first tab, hide, graphics when changed.
    void Exit();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::ui::CanvasGroup> canvas;
    int selectedTab = 0;
    bool enabledOnce = false;
    // Set by the window's own start, which runs in the same frame step as its pages' starts.
    bool pagesStarted = false;
    bool pagesAsleep = false;  // the pages of unselected tabs are inactive
};
