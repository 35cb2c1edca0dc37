// PauseUI: every button sets the time scale back to 1 before anything else.
#include "game/play/PauseUI.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/play/GameController.h"

void PauseUI::Resume() {
    engine::Time::SetTimeScale(1);
    GetGameObject()->SetActive(false);
}

void PauseUI::Restart() {
    engine::Time::SetTimeScale(1);
    if (GameController* gc = GameController::instance.Get()) gc->ForceQuit();
    engine::SceneManager::LoadScene("Play");
}

void PauseUI::Settings() {
    if (engine::GameObject* panel = optionPanel.Get()) panel->SetActive(true);
}

void PauseUI::Exit() {
    engine::Time::SetTimeScale(1);
    if (GameController* gc = GameController::instance.Get()) gc->ForceQuit();
    engine::SceneManager::LoadScene("Title");
}
