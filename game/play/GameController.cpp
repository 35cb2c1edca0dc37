// GameController: the run's state machine, shot resolution and the end-of-run bookkeeping.
#include "game/play/GameController.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/play/AudioManager.h"
#include "game/play/GameUI.h"
#include "game/play/Player.h"
#include "game/results/RecordableGameState.h"
#include "game/results/Replays.h"
#include "game/results/Result.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetHitbox.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskControllerBase.h"

// Drives a run through Wait, CountDown, Game and End. SetGameInfo leaves the task and mode in
// statics, which Start reads to set up the task's controller with the score manager owned here.
// Update then advances the clocks, the targets and the hit effects, while ShootWeapon resolves
// shots. When time runs out, EndGame stores the result and loads the result scene; mission rewards
// are settled by a hook when a scene unloads. A watched replay skips the scoring, the targets and
// the timed end.
std::shared_ptr<TaskBase> GameController::task;
bool GameController::endless = false;
bool GameController::replayMode = false;
std::optional<ReplayMetadata> GameController::replayMetadata;
engine::Ref<GameController> GameController::instance;
std::shared_ptr<const CustomTaskValues> GameController::customTask;

void GameController::SetGameInfo(std::shared_ptr<TaskBase> newTask,
                                 std::optional<ReplayMetadata> replay, bool isEndless) {
    task = std::move(newTask);
    replayMode = replay.has_value();
    replayMetadata = std::move(replay);
    endless = isEndless;
}

void GameController::ResetStaticsForTests() {
    task.reset();
    endless = false;
    replayMode = false;
    replayMetadata.reset();
    instance = nullptr;
    customTask.reset();
}

// The score manager exists from construction on, because Start hands its raw pointer to the
// recorder and the task's controller. This object keeps ownership.
GameController::GameController() : scoreManager(std::make_unique<TaskScoreManager>()) {
    instance = this;
}

GameController::~GameController() = default;

void GameController::Start() {
    state = GameState::Wait;
    if (RecordableGameState* recorder = RecordableGameState::instance.Get())
        recorder->Initialize(scoreManager.get());
    if (task) taskController = task->GetTaskController();
    if (taskController) {
        taskController->InitializeController(scoreManager.get());
        // The callbacks just raise flags. ProcessTargetHitEffect reads them once per frame, after
        // the controller's update.
        taskController->TargetHitCallback.Add([this] { frameTargetHit.hitThisFrame = true; });
        taskController->TargetDestroyedCallback.Add(
            [this] { frameTargetHit.destroyedThisFrame = true; });
    } else {
        engine::Log::Error("GameController: the task has no controller; the run has no targets");
    }
    if (Player* player = Player::instance.Get()) player->InitWeapon(task && task->IsFullAuto());
    // The hook outlives this component (the scene's objects are gone when it runs), so it uses
    // nothing of it.
    auto hookId = std::make_shared<int>(0);
    *hookId = engine::SceneManager::AddSceneUnloaded([hookId](const engine::Scene&) {
        CheckAllMissions();
        // The id is known only after AddSceneUnloaded returns, hence the shared int that the
        // lambda can read later. Removing the hook makes it run once and not pile up over
        // successive runs.
        engine::SceneManager::RemoveHook(*hookId);
    });
}

void GameController::Update() {
    const float dt = engine::Time::DeltaTime();
    GameUI* ui = GameUI::instance.Get();

    // The timer uses scaled time, so the display is refreshed about once a second and stands still
    // while paused. The figure comes from the current frame alone, not from an average.
    fpsTimer -= dt;
    if (fpsTimer <= 0) {
        fpsTimer = 1;
        float unscaled = engine::Time::UnscaledDeltaTime();
        if (ui && unscaled > 0) ui->SetFps(1.0f / unscaled);
    }

    if (state == GameState::CountDown) {
        float before = countDown;
        countDown -= dt;
        // The label is updated when a whole second is crossed, not each frame. Going from 2.01 to
        // 1.99 changes the floor from 2 to 1 and shows 2. The lower bound of -1 limits what a very
        // long frame can show.
        if (std::floor(countDown) != std::floor(before) && ui)
            ui->SetCountDown(int(std::ceil(std::fmax(countDown, -1.0f))));
        if (countDown <= 0) StartGame();
    }

    // Tested separately from the countdown, so the frame that ends the countdown also plays its
    // first step.
    if (state == GameState::Game) {
        timePlayed += dt;
        // An endless run leaves timeLeft alone, so the clock never brings it to the end, while
        // timePlayed still grows.
        if (!endless) timeLeft -= dt;
        if (!replayMode) {
            // The frame that uses up the time goes straight to the end: targets and recorder get
            // no further update.
            if (timeLeft <= 0) {
                EndGame();
            } else {
                if (taskController) taskController->OnUpdate(dt);
                ProcessTargetHitEffect();
                if (RecordableGameState* recorder = RecordableGameState::instance.Get())
                    recorder->UpdateScoreState();
            }
        }
    }

    if (ui) {
        if (replayMode)
            ui->UpdateTime(timeLeft);
        else
            ui->UpdateValues(timeLeft, *scoreManager);
    }
}

void GameController::OnDestroy() {
    StopReplaySessions();
    engine::Log::Info("Release replay resources");
    engine::ReplayManager::ReleaseUnusedResources();
    if (instance == this) instance = nullptr;
}

void GameController::StartCountDown() {
    // Repeated calls are ignored, so a countdown or a run in progress cannot be restarted.
    if (state != GameState::Wait) return;
    state = GameState::CountDown;
    // Without a record the count is 0, and the next Update starts the run.
    int seconds = Properties::instance ? Properties::instance->countDown : 0;
    countDown = float(seconds);
    if (GameUI* ui = GameUI::instance.Get()) ui->SetCountDown(seconds);
}

void GameController::StartGame() {
    state = GameState::Game;
    // The task's controller is not started for a replay, and no new recording is made.
    if (replayMode) {
        StartReplay();
        return;
    }
    if (Properties::instance && Properties::instance->enableReplay) StartRecording();
    if (taskController) taskController->OnTaskStart();
    // Follows OnTaskStart so that objects created there already exist when the recording looks for
    // new ones.
    if (isRecording) replayInfo.RegisterNewObjects();
}

bool GameController::IsTargetHit(const engine::RaycastHit& hit) {
    if (!hit.collider) return false;
    engine::GameObject* go = hit.collider->GetGameObject();
    // The tag is read from the collider's own object, but the hitbox from the object of
    // hit.transform; both must fit.
    if (!go || !go->CompareTag("Target") || !go->ActiveInHierarchy()) return false;
    return hit.transform && hit.transform->GetGameObject()->GetComponent<TargetHitbox>() != nullptr;
}

void GameController::ShootWeapon(engine::Vector3 origin, engine::Vector3 direction) {
    // A watched replay plays the recorded shots; the watcher's own count for nothing.
    if (state != GameState::Game || replayMode) return;
    // Comes before the raycast, so a shot that meets nothing is reported as fired too.
    if (taskController) taskController->OnWeaponFired();
    RecordableGameState::SetBoolOnInstance(RecordableGameState::SHOOTING, true);
    engine::RaycastHit hit;
    // With nothing in range there is no point to mark, so no miss marker appears.
    if (!engine::Physics::Raycast(origin, direction, hit, ShotRange, ShotLayerMask)) return;
    ResolveHit(hit);
}

void GameController::ResolveHit(const engine::RaycastHit& hit) {
    if (IsTargetHit(hit)) {
        // IsTargetHit has just found this component, so the lookup cannot give null here.
        hit.transform->GetGameObject()->GetComponent<TargetHitbox>()->OnHit();
        return;
    }
    if (missMarkerTemplate) engine::Instantiate(missMarkerTemplate, hit.point);
}

void GameController::OnTargetHit(bool destroyed) {
    if (destroyed)
        frameTargetHit.destroyedThisFrame = true;
    else
        frameTargetHit.hitThisFrame = true;
}

void GameController::ProcessTargetHitEffect() {
    // Several hits in one frame give one sound and one marker. The hit flag decides whether there
    // is an effect, the destroyed flag which sound it gets.
    if (frameTargetHit.hitThisFrame) {
        if (frameTargetHit.destroyedThisFrame)
            AudioManager::PlayTargetSound();
        else
            AudioManager::PlayFullAutoTargetSound();
        if (GameUI* ui = GameUI::instance.Get()) ui->HitEffect();
    }
    frameTargetHit.ResetFrame();
}

void GameController::EndGame() {
    // Update draws the clock after this returns, so an overshoot such as -0.01 shows as 0.
    timeLeft = 0;
    // From here on ShootWeapon ignores shots.
    state = GameState::End;
    if (Properties::instance && Properties::instance->enableReplay && isRecording) {
        StopRecording();
        if (task)
            if (auto replay = Replays::RegisterReplay(task->TaskId(), scoreManager->Score(),
                                                      scoreManager->AccuracyFormatted()))
                ResultHandOver::replayMetadata = *replay;
    }
    // Done before the scene change, so the result is handed over by the time the result scene
    // loads.
    SetTaskResult();
    engine::SceneManager::LoadScene("Result");
}

void GameController::SetTaskResult() {
    Result result;
    result.score = float(scoreManager->Score());
    result.accuracy = scoreManager->AccuracyFormatted();
    result.hitCount = float(scoreManager->HitCount());
    result.killTimeSecond = scoreManager->AverageKillTime();

    // A result or rank file that cannot be written must not cost the player the run's coins
    // and counters: each write failure is logged and the hand-over goes on.
    if (task) {
        try {
            ResultManager::AddResults(task->TaskId(), std::span<const Result>(&result, 1));
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
        // A separate try block, so statistics are still updated when storing the result has
        // failed.
        try {
            task->SetStatistics(*scoreManager);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
        }
    }

    Properties& p = *Properties::instance;
    p.trainingCount += 1;
    p.playTime += timePlayed;
    timePlayed = 0;  // counted once, whatever ends the run afterwards
    p.coinCount += RunCoins;
    p.totalCoinsEarned += RunCoins;

    GameHooks::TriggerMissionProgress(MissionType::PlayTask);
    if (GameHooks::PlaylistIsPlaying() && !GameHooks::PlaylistHasNext())
        GameHooks::TriggerMissionProgress(MissionType::CompletePlaylist);
    GameHooks::CustomEvent("Training Count", {{"trainingCount", p.trainingCount}});
    GameHooks::SetTaskResult(task, result, false);
    // Saved last, so the file includes the counters and coins added above.
    PropertiesFile::SaveData();
}

// Leaving early counts the time played but adds no result, training count or run coins. Clearing
// timePlayed makes a second call add nothing, and a failure while stopping the replay is logged so
// that quitting can go on.
void GameController::ForceQuit() {
    if (Properties::instance) Properties::instance->playTime += timePlayed;
    timePlayed = 0;
    try {
        StopReplaySessions();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        GameHooks::CustomEvent("ForceQuitError", {{e.what(), 0}});
    }
}

void GameController::CheckAllMissions() {
    // Set before the early return, so the run's coins are handed over even when no mission pays.
    // With a reward of 50, missionCoin is 50 and both coin totals grow by 50.
    ResultHandOver::playCoin = RunCoins;
    int reward = Properties::instance ? Properties::instance->CheckAllMission() : 0;
    ResultHandOver::missionCoin = reward;
    // A missing record also gives 0, so this return protects the accesses below.
    if (reward == 0) return;
    Properties::instance->coinCount += reward;
    Properties::instance->totalCoinsEarned += reward;
    // Rewards are written at once: nothing else saves the record before the next run ends.
    PropertiesFile::SaveData();
}
