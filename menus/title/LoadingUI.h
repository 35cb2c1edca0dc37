// LoadingUI: the full-screen overlay that shows what is loading and how far it has got.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/ProgressBar.h"

class LoadingUI : public engine::Component {
public:
    enum class State { LoadingScene = 0, DownloadingTask = 1, DownloadingPlaylist = 2 };

    // The overlay of the loaded title scene; null when there is none.
    static engine::Ref<LoadingUI> instance;

    // Scene wiring. The bar runs 0..100; `textPercent` (optional) shows it as "42%".
    engine::Ref<engine::ui::ProgressBar> progressBar;
    engine::Ref<engine::ui::Text> textLoadingTask;
    engine::Ref<engine::ui::Text> textPleaseWait;
    engine::Ref<engine::ui::Text> textPercent;

    // Texts for the state, overlay shown at once, progress 0.
    void OpenWindow(State state);
    // Percent 0..100 (callers pass values in range).
    void SetProgress(float progress);
    float Progress() const { return progress; }
    void CloseWindow();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    engine::ui::CanvasGroup* Canvas();
    engine::Ref<engine::ui::CanvasGroup> canvas;
    float progress = 0.0f;
};
