// PauseUI: every button that leaves the pause sets the time scale back to 1 first.
#include "game/play/PauseUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/play/GameController.h"

namespace {

// Shows and hides panels through their canvas group, not by deactivating the objects: alpha,
// interaction and raycast blocking change together, so a hidden panel lets input through. Resume
// hides the pause panel, while Restart and Exit end the running game and load another scene.
void Show(engine::ui::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace

void PauseUI::Start() {
    canvas = GetComponent<engine::ui::CanvasGroup>();
}

// Looks the group up on demand, so Resume works even before Start has run.
engine::ui::CanvasGroup* PauseUI::Canvas() {
    if (!canvas) canvas = GetComponent<engine::ui::CanvasGroup>();
    return canvas.Get();
}

bool PauseUI::IsShown() const {
    const engine::ui::CanvasGroup* group = GetComponent<engine::ui::CanvasGroup>();
    return group && group->Alpha() > 0 && group->BlocksRaycasts();
}

void PauseUI::Resume() {
    engine::Time::SetTimeScale(1);
    Show(Canvas(), false);
}

void PauseUI::Restart() {
    engine::Time::SetTimeScale(1);
    // Runs before the scene load, while the current controller can still be reached.
    if (GameController* gc = GameController::instance.Get()) gc->ForceQuit();
    engine::SceneManager::LoadScene("Play");
}

// Leaves the time scale alone, so the game stays paused behind the options. The object is
// activated as well, since alpha alone cannot show an inactive one.
void PauseUI::Settings() {
    if (engine::ui::CanvasGroup* panel = optionPanel.Get()) {
        panel->GetGameObject()->SetActive(true);
        Show(panel, true);
    }
}

void PauseUI::Exit() {
    engine::Time::SetTimeScale(1);
    if (GameController* gc = GameController::instance.Get()) gc->ForceQuit();
    engine::SceneManager::LoadScene("Title");
}
