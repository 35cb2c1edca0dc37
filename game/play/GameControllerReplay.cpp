// GameController: the replay halves of a run: recording a live run, playing a replay back.
#include <exception>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/NativeAlert.h"
#include "engine/replay/ReplayManager.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTarget.h"
#include "game/play/GameController.h"
#include "game/results/RecordableGameState.h"
#include "game/results/Replays.h"
#include "game/startup/GameHooks.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetReplayHooks.h"
#include "game/tasks/controllers/StageObjectTemplates.h"

// Connects a run to engine::ReplayManager, using one ReplayInfo whose scene and handle serve
// either a recording or a playback. StartRecording registers the scene, opens the session and then
// installs two global hooks through which spawned objects join or leave it; both ways of stopping
// a recording clear those hooks. StartReplay makes the same registration and leaves the rest to an
// end listener, which calls EndReplay to collect the result and load "Result". The flags
// isRecording and playbackStarted tell which session the handle stands for, so they have to change
// together with it.
void GameController::ReplayInfo::RegisterScene() {
    replayScene = engine::ReplayScene::FromActiveScene();
    for (const engine::Prefab& prefab : TargetManager::AllTemplates())
        replayScene->RegisterPrefab(prefab.name, prefab);
    for (const engine::Prefab& prefab : StageObjectTemplates::All())
        replayScene->RegisterPrefab(prefab.name, prefab);
}

// Needs RegisterScene to have run first and does nothing otherwise. An id of 0 marks an object the
// replay scene does not know yet, so repeated calls do not register an object twice; objects of
// other loaded scenes are passed over.
void GameController::ReplayInfo::RegisterNewObjects() {
    if (!replayScene) return;
    int active = engine::Runtime::ActiveSceneHandle();
    for (engine::GameObject* go : engine::GameObject::AllObjects())
        if (go->SceneHandle() == active && go->GetComponent<engine::ReplayObject>() &&
            replayScene->IdOf(*go) == 0)
            replayScene->Register(*go);
}

void GameController::StartRecording() {
    engine::Log::Info("Start Recording");
    try {
        replayInfo.RegisterScene();
        engine::ReplayRecordOptions options;
        options.cleanRecording = true;
        options.allowEmptyScene = false;
        options.recordFinalFrame = true;
        replayInfo.replayHandle = engine::ReplayManager::BeginRecording(
            replayInfo.replayScene, Replays::GetRecordingFileTarget(), options);
        // Set only once BeginRecording has returned. If anything above throws, the flag stays
        // false, the hooks below are not installed and StopRecording returns at once, so the run
        // simply goes on unrecorded.
        isRecording = true;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Replay recording failed to start: ") + e.what());
        isRecording = false;
        return;
    }
    // Targets and their HP bars join the recording as they are spawned.
    std::weak_ptr<engine::ReplayScene> scene = replayInfo.replayScene;
    // The hooks are global and can outlive this controller, so they hold the replay scene weakly:
    // they do not keep it alive, and once it is gone a call does nothing.
    TargetReplayHooks::registerObject = [scene](engine::GameObject& go) {
        if (auto s = scene.lock()) s->Register(go);
    };
    TargetReplayHooks::unregisterObject = [scene](engine::GameObject& go) {
        if (auto s = scene.lock()) s->Unregister(go);
    };
}

// The flag check makes a second call harmless and also covers a recording that failed to start.
void GameController::StopRecording() {
    if (!isRecording) return;
    isRecording = false;
    TargetReplayHooks::registerObject = nullptr;
    TargetReplayHooks::unregisterObject = nullptr;
    // The counters of the run's last frame go into the recording's last frame.
    if (RecordableGameState* recorder = RecordableGameState::instance.Get())
        recorder->UpdateScoreState();
    // A write error is only logged, so the caller can still finish the run and the release below
    // happens either way.
    try {
        engine::ReplayManager::StopRecording(replayInfo.replayHandle);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Replay recording could not be written: ") + e.what());
    }
    engine::ReplayManager::ReleaseUnusedResources();
}

// Safe to call in any state: each half acts only if its flag is set and clears that flag first, so
// a handle already stopped by StopRecording or EndReplay is not stopped again.
void GameController::StopReplaySessions() {
    if (isRecording) {
        // Left early: the recording is dropped and "replay.dat" stays until the next one.
        isRecording = false;
        TargetReplayHooks::registerObject = nullptr;
        TargetReplayHooks::unregisterObject = nullptr;
        engine::ReplayManager::StopRecording(replayInfo.replayHandle);
    }
    if (playbackStarted) {
        playbackStarted = false;
        engine::ReplayManager::StopPlayback(replayInfo.replayHandle);
    }
}

void GameController::StartReplay() {
    std::shared_ptr<engine::ReplayFileTarget> target =
        replayMetadata ? Replays::GetPlaybackFileTarget(*replayMetadata) : nullptr;
    // Null covers two cases, no metadata handed over and metadata that yields no file; both end
    // here before any session is opened.
    if (!target) {
        FailReplay("the replay's name is not a stored replay");
        return;
    }
    try {
        replayInfo.RegisterScene();
        engine::ReplayPlaybackOptions options;
        options.allowEmptyScene = false;
        options.restoreScene = false;
        replayInfo.replayHandle =
            engine::ReplayManager::BeginPlayback(target, replayInfo.replayScene, options);
    } catch (const std::exception& e) {
        FailReplay(e.what());
        return;
    }
    // The listener is held by the replay system, which may call it after this component is
    // destroyed; the Ref then yields null and the call is ignored.
    engine::Ref<GameController> self(this);
    engine::ReplayManager::AddPlaybackEndListener(replayInfo.replayHandle, [self] {
        if (GameController* gc = self.Get()) gc->EndReplay();
    });
    playbackStarted = true;
}

// The reason goes to the log only, while the player sees a general localized text. The scene load
// follows directly after Show and is not tied to the alert's button.
void GameController::FailReplay(const std::string& reason) {
    engine::Log::Error("Replay playback failed: " + reason);
    playbackStarted = false;
    engine::NativeAlert::Show(engine::LocalizationSettings::GetLocalizedString("NativeText", "ReplayLoadFailed"),
                              engine::LocalizationSettings::GetLocalizedString("NativeText",
                                                              "ReplayLoadFailedMessage"),
                              {"OK"}, nullptr);
    engine::SceneManager::LoadScene("Title");
}

// The result is read before playback stops and before the scene changes, because it comes from the
// scene's RecordableGameState. Without a recorder, a default Result is passed on.
void GameController::EndReplay() {
    Result result;
    if (RecordableGameState* recorder = RecordableGameState::instance.Get())
        result = recorder->GetCurrentStateAsResult();
    if (playbackStarted) engine::ReplayManager::StopPlayback(replayInfo.replayHandle);
    playbackStarted = false;
    GameHooks::SetTaskResult(task, result, true);
    engine::SceneManager::LoadScene("Result");
}
