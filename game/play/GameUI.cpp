// GameUI: HUD values and button routing.
#include "game/play/GameUI.h"

#include <algorithm>

#include "engine/l10n/Format.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "game/play/Player.h"
#include "game/results/RecordableGameState.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/Properties.h"

engine::Ref<GameUI> GameUI::instance;

GameUI::GameUI() {
    instance = this;
}

void GameUI::Update() {
    shootable = true;
}

void GameUI::SetFps(float fps) {
    fpsText = engine::Format("{0:f2}", fps) + "fps";
}

void GameUI::SetCountDown(int count) {
    countDownShown = count > 0;
    countDownValue = count;
    if (countDownShown) ++countDownShows;
}

void GameUI::UpdateValues(float timeLeft, const TaskScoreManager& scoreManager) {
    UpdateTime(timeLeft);
    UpdateScores(scoreManager.Score(), scoreManager.AccuracyFormatted());
}

void GameUI::UpdateTime(float timeLeft) {
    timerText = engine::Format("{0:f2}", std::max(timeLeft, 0.0f));
}

void GameUI::UpdateScores(int score, float accuracy) {
    scoreText = engine::Format("{0}", score);
    accuracyText = engine::Format("{0:f2}%", accuracy);
}

void GameUI::HitEffect() {
    if (!Properties::instance || !Properties::instance->hitEffect) return;
    ++hitEffectCount;
    RecordableGameState::SetBoolOnInstance(RecordableGameState::HIT, true);
}

void GameUI::ShootButton(int pointerId) {
    if (!shootable) return;
    shootable = false;
    if (engine::GameObject* overlay = preStart.Get(); overlay && overlay->ActiveSelf()) {
        AudioManager::Play("PistolReady");
        overlay->SetActive(false);
        if (GameController* gc = GameController::instance.Get()) gc->StartCountDown();
        return;
    }
    if (countDownShown) return;
    if (Player* p = Player::instance.Get()) p->ShootDown(pointerId);
}

void GameUI::ShootButtonUp(int pointerId) {
    if (Player* p = Player::instance.Get()) p->ShootUp(pointerId);
}
