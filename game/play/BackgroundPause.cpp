// BackgroundPause: the run and the sound paused while the app is in the background.
#include "game/play/BackgroundPause.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "framework/RMAppState.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"

namespace {
constexpr const char* kBackgroundName = "BackgroundPause->OnBackground";
constexpr const char* kForegroundName = "BackgroundPause->OnForeground";
}  // namespace

void BackgroundPause::Install() {
    using com::brisel::rivenmarks::RMAppState;
    RMAppState* state = RMAppState::Instance();
    if (!state) return;
    // Binding by name replaces an earlier binding, so repeated installs bind once.
    state->BindEvent_OnGameInBackgroud(&BackgroundPause::OnBackground, kBackgroundName);
    state->BindEvent_OnGameIsFocused(&BackgroundPause::OnForeground, kForegroundName);
}

void BackgroundPause::OnBackground() {
    engine::AudioListener::SetPause(true);
    GameController* gc = GameController::instance.Get();
    GameUI* ui = GameUI::instance.Get();
    if (!gc || !ui || engine::Time::TimeScale() == 0) return;
    const auto state = gc->CurrentGameState();
    if (state == GameController::GameState::CountDown || state == GameController::GameState::Game)
        ui->PauseGame();
}

void BackgroundPause::OnForeground() {
    engine::AudioListener::SetPause(false);
}
