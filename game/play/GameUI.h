// GameUI: the play scene's HUD values and the routing of its on-screen buttons. The HUD's
// drawing is not built yet; this keeps the values it would show and routes the buttons.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

class TaskScoreManager;

class GameUI : public engine::Component {
public:
    static engine::Ref<GameUI> instance;

    GameUI();

    void SetFps(float fps);
    // Shows the countdown number; 0 or less hides it.
    void SetCountDown(int count);
    void UpdateValues(float timeLeft, const TaskScoreManager& scoreManager);
    void UpdateTime(float timeLeft);
    void UpdateScores(int score, float accuracy);
    // The crosshair hit marker, when the setting allows it.
    void HitEffect();

    // A shoot button pressed / released by finger `pointerId`. At most one press a frame acts:
    // on the start overlay it starts the countdown, during the countdown it does nothing,
    // otherwise it reaches the player.
    void ShootButton(int pointerId);
    void ShootButtonUp(int pointerId);

    bool CountDownShown() const { return countDownShown; }
    int CountDownValue() const { return countDownValue; }
    // How often a countdown number was shown (each restarts the number's animation).
    int CountDownShows() const { return countDownShows; }
    const std::string& TimerText() const { return timerText; }
    const std::string& ScoreText() const { return scoreText; }
    const std::string& AccuracyText() const { return accuracyText; }
    const std::string& FpsText() const { return fpsText; }
    int HitEffectCount() const { return hitEffectCount; }

    // Editor-set: the start overlay.
    engine::Ref<engine::GameObject> preStart;

protected:
    void Update() override;

private:
    bool shootable = true;
    bool countDownShown = false;
    int countDownValue = 0;
    int countDownShows = 0;
    int hitEffectCount = 0;
    std::string timerText, scoreText, accuracyText, fpsText;
};
