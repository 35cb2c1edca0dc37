// GameUI: HUD texts and panels, and the on-screen buttons' routing.
#include "game/play/GameUI.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/AppPaths.h"
#include "engine/io/DateTime.h"
#include "engine/l10n/Format.h"
#include "engine/render/ScreenCapture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/AudioManager.h"
#include "game/play/Crosshair.h"
#include "game/play/GameController.h"
#include "game/play/MainCamera.h"
#include "game/play/Player.h"
#include "game/results/RecordableGameState.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/Properties.h"
#include "game/tasks/TaskBase.h"

// Turns the run's numbers into HUD text and passes on-screen button presses to the controller, the
// player and the camera. Time, score, accuracy and fps are kept as formatted strings besides being
// written to their widgets, so the getters work without widgets. Update applies the visibility
// settings and re-arms shootable, which ShootButton uses up. The first press removes the start
// overlay and begins the countdown, and countDownShown then holds back shots until SetCountDown
// gets 0 or less. Widgets are looked up through their Ref at each use, and a missing one is
// skipped.
engine::Ref<GameUI> GameUI::instance;

namespace {

void SetText(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

GameUI::GameUI() {
    instance = this;
}

void GameUI::Start() {
    if (const auto& task = GameController::Task()) {
        // The task outlives the HUD: the setter only reaches this component through a handle.
        engine::Ref<GameUI> self = this;
        taskNameSetterId = task->AddTaskNameSetter([self](const std::string& name) {
            if (GameUI* ui = self.Get()) ui->OnTaskNameUpdate(name);
        });
    }
}

void GameUI::OnDestroy() {
    // An id of -1 means no setter was added, as when the scene started without a task.
    if (taskNameSetterId >= 0)
        if (const auto& task = GameController::Task()) task->RemoveTaskNameSetter(taskNameSetterId);
    taskNameSetterId = -1;
    // Another GameUI may have been constructed before this one is destroyed; its entry must not be
    // wiped.
    if (instance == this) instance = nullptr;
}

void GameUI::Update() {
    if (const Properties* p = Properties::instance.get()) {
        SetCanvasVisible(fpsPanel.Get(), p->showFps);
        SetCanvasVisible(scorePanel.Get(), p->showScore);
        SetCanvasVisible(accuracyPanel.Get(), p->showAccuracy);
        SetCanvasVisible(timePanel.Get(), p->showTime);
    }
    // An endless run keeps its timer text, counting the time played, with the infinity mark
    // (and whatever it holds) beside it.
    const bool endless = GameController::Endless();
    if (engine::ui::Image* inf = infinityImage.Get()) {
        inf->SetEnabled(endless);
        inf->GetGameObject()->SetActive(endless);
    }
    if (engine::ui::Text* t = textTimer.Get()) t->SetEnabled(true);
    shootable = true;
}

void GameUI::SetFps(float fps) {
    fpsText = engine::Format("{0:f2}", fps) + "fps";
    SetText(textFps, fpsText);
}

// Call it once per number, as each positive count restarts the animation. The sequence 3, 2, 1, 0
// adds 3 to countDownShows and leaves countDownValue at 1, since hiding returns before either is
// changed.
void GameUI::SetCountDown(int count) {
    countDownShown = count > 0;
    if (engine::ui::Text* t = textCountdown.Get()) t->SetEnabled(countDownShown);
    if (!countDownShown) return;
    countDownValue = count;
    ++countDownShows;  // the number's animation starts again from the beginning
    SetText(textCountdown, engine::Format("{0}", count));
}

void GameUI::UpdateValues(float timeLeft, const TaskScoreManager& scoreManager) {
    UpdateTime(timeLeft);
    UpdateScores(scoreManager.Score(), scoreManager.AccuracyFormatted());
}

void GameUI::UpdateTime(float timeLeft) {
    // An endless run's time left never moves: it shows the time played instead.
    const GameController* gc = GameController::instance.Get();
    // Without a controller even an endless run falls back to timeLeft.
    const float shown = GameController::Endless() && gc ? gc->TimePlayed() : timeLeft;
    timerText = engine::Format("{0:f2}", std::max(shown, 0.0f));
    SetText(textTimer, timerText);
}

void GameUI::UpdateScores(int score, float accuracy) {
    scoreText = engine::Format("{0}", score);
    // The accuracy is expected as a percentage already: 87.5 becomes "87.50%", not 0.875.
    accuracyText = engine::Format("{0:f2}%", accuracy);
    SetText(textScore, scoreText);
    SetText(textAccuracy, accuracyText);
}

// With the setting off or no Properties loaded, the replay's HIT flag is not raised here either,
// so the marker is missing from the recording as well as from the screen.
void GameUI::HitEffect() {
    if (!Properties::instance || !Properties::instance->hitEffect) return;
    ++hitEffectCount;
    if (Crosshair* c = crosshair.Get()) c->Hit();
    RecordableGameState::SetBoolOnInstance(RecordableGameState::HIT, true);
}

void GameUI::ShootButton(int pointerId) {
    if (!shootable) return;
    // Used up before the overlay is looked at, so the tap that closes the overlay and a second
    // button pressed in the same frame cannot both act.
    shootable = false;
    if (engine::GameObject* overlay = preStart.Get(); overlay && overlay->ActiveSelf()) {
        AudioManager::Play("PistolReady");
        overlay->SetActive(false);
        if (GameController* gc = GameController::instance.Get()) gc->StartCountDown();
        return;
    }
    // Presses during the countdown are dropped, not kept for later.
    if (countDownShown) return;
    if (Player* p = Player::instance.Get()) p->ShootDown(pointerId);
}

// Not held back by shootable or the countdown, so a release is not lost when the frame's press is
// already used. The player can therefore get a release for a press it never received.
void GameUI::ShootButtonUp(int pointerId) {
    if (Player* p = Player::instance.Get()) p->ShootUp(pointerId);
}

void GameUI::PauseGame() {
    if (engine::ui::CanvasGroup* panel = pausePanel.Get()) {
        // All three are needed: alpha only makes the panel visible, while the other two let it
        // take touches and keep them from what lies behind.
        panel->SetAlpha(1);
        panel->SetInteractable(true);
        panel->SetBlocksRaycasts(true);
    }
    engine::Time::SetTimeScale(0);
}

void GameUI::AdsDown() {
    if (GameController::ReplayMode()) return;
    MainCamera* cam = MainCamera::instance.Get();
    if (!cam) return;
    // Without Properties the button toggles, and AdsUp then ignores the release, so the two stay
    // consistent.
    if (Properties::instance && Properties::instance->holdToAds)
        cam->SetZoom(true);
    else
        cam->ToggleZoom();
}

void GameUI::AdsUp() {
    if (GameController::ReplayMode()) return;
    if (!Properties::instance || !Properties::instance->holdToAds) return;
    if (MainCamera* cam = MainCamera::instance.Get()) cam->SetZoom(false);
}

void GameUI::OnTaskNameUpdate(const std::string& name) {
    SetText(textTaskName, name);
    SetText(textTaskNameArea, name);
}

// Changes only the alpha; the panel's object stays active and its texts keep being updated while
// hidden.
void GameUI::SetCanvasVisible(engine::ui::CanvasGroup* canvasGroup, bool visible) {
    if (canvasGroup) canvasGroup->SetAlpha(visible ? 1.0f : 0.0f);
}

void GameUI::TakeScreenShot() {
    const std::string dataPath = engine::AppPaths::PersistentDataPath();
    engine::Log::Info(dataPath);
    const engine::CivilTime t = engine::DateTime::Now().ToCivilLocal();
    char stamp[32];
    // Zero-padded fields make the names sort by time, and dashes replace colons in the time part,
    // as in 09-05-02. Two shots within one second get the same name.
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    std::string name = dataPath + stamp + ".png";
    engine::ScreenCapture::CaptureScreenshot(name);
}
