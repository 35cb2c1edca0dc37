// LoadingUI: overlay texts, visibility and progress.
#include "menus/title/LoadingUI.h"

#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "menus/widgets/CanvasExtensions.h"

// Drives a loading overlay that other code reaches through instance. OpenWindow picks the text for
// the state, makes the canvas visible and resets the progress; SetProgress then moves bar and
// percentage, and CloseWindow hides the canvas again. Texts and bar that aren't wired are skipped.
engine::Ref<LoadingUI> LoadingUI::instance;

void LoadingUI::Awake() {
    instance = engine::Ref<LoadingUI>(this);
}

void LoadingUI::OnDestroy() {
    // Cleared only if it still points here, so a newer overlay that has already registered is
    // kept.
    if (instance.Get() == this) instance = nullptr;
}

engine::ui::CanvasGroup* LoadingUI::Canvas() {
    // Looked up on first use, so the window can be opened without any earlier setup call.
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    return canvas.Get();
}

void LoadingUI::OpenWindow(State state) {
    // LoadingScene has no test of its own and keeps this entry.
    const char* entry = "LoadingTask";
    if (state == State::DownloadingTask) entry = "DownloadingTask";
    if (state == State::DownloadingPlaylist) entry = "DownloadingPlaylist";
    if (textLoadingTask)
        textLoadingTask->SetText(
            engine::LocalizationSettings::GetLocalizedString("UIText_Loading", entry));
    if (textPleaseWait)
        textPleaseWait->SetText(engine::LocalizationSettings::GetLocalizedString(
            "UIText_Loading", "ThisMayTakeAWhile"));
    CanvasExtensions::SetVisible(Canvas(), true);
    SetProgress(0.0f);
}

void LoadingUI::SetProgress(float value) {
    progress = value;
    if (progressBar) {
        progressBar->SetRange(0.0f, 100.0f);
        progressBar->SetValue(value);
    }
    if (textPercent) textPercent->SetText(engine::Format("{0:f0}%", value));
}

void LoadingUI::CloseWindow() {
    CanvasExtensions::SetVisible(Canvas(), false);
}
