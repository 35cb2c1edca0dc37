// GameUI: the play scene's HUD texts and panels, and the routing of the on-screen buttons to
// the player, the camera's zoom and the pause panel.
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace engine::ui {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui
class Crosshair;
class TaskScoreManager;

class GameUI : public engine::Component {
public:
    static engine::Ref<GameUI> instance;

    GameUI();

    void SetFps(float fps);
    // Shows the countdown number and restarts its animation; 0 or less hides it.
    void SetCountDown(int count);
    void UpdateValues(float timeLeft, const TaskScoreManager& scoreManager);
    // Never shows less than 0.00.
    void UpdateTime(float timeLeft);
    void UpdateScores(int score, float accuracy);
    // The crosshair hit marker and replay bit 1, when the setting allows it.
    void HitEffect();

    // A shoot button pressed / released by finger `pointerId`. At most one press a frame acts:
    // on the start overlay it starts the countdown, during the countdown it does nothing,
    // otherwise it reaches the player.
    void ShootButton(int pointerId);
    void ShootButtonUp(int pointerId);
    // Shows the pause panel and stops time.
    void PauseGame();
    // The zoom button: hold or toggle by the setting; nothing during replay playback.
    void AdsDown();
    void AdsUp();
    void OnTaskNameUpdate(const std::string& name);
    static void SetCanvasVisible(engine::ui::CanvasGroup* canvasGroup, bool visible);
    // Writes a PNG named by the data path and the local time.
    void TakeScreenShot();

    bool CountDownShown() const { return countDownShown; }
    int CountDownValue() const { return countDownValue; }
    // How often a countdown number was shown (each restarts the number's animation).
    int CountDownShows() const { return countDownShows; }
    const std::string& TimerText() const { return timerText; }
    const std::string& ScoreText() const { return scoreText; }
    const std::string& AccuracyText() const { return accuracyText; }
    const std::string& FpsText() const { return fpsText; }
    int HitEffectCount() const { return hitEffectCount; }
    bool Shootable() const { return shootable; }

    // Editor-set.
    engine::Ref<engine::ui::Text> textTimer, textFps, textAccuracy, textScore, textCountdown,
        textTaskName, textTaskNameArea;
    engine::Ref<engine::ui::CanvasGroup> pausePanel, fpsPanel, scorePanel, accuracyPanel, timePanel;
    engine::Ref<engine::ui::Image> infinityImage;
    engine::Ref<Crosshair> crosshair;
    engine::Ref<engine::GameObject> preStart;  // the start overlay

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool shootable = true;
    bool countDownShown = false;
    int countDownValue = 0;
    int countDownShows = 0;
    int hitEffectCount = 0;
    int taskNameSetterId = -1;
    std::string timerText, scoreText, accuracyText, fpsText;
};
