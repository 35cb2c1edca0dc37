// GameController: runs one run of a task in the "Play" scene, from the start tap to the result.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "engine/replay/ReplayManager.h"
#include "game/play/CustomTaskValues.h"
#include "game/results/ReplayMetadata.h"
#include "game/results/TaskScoreManager.h"

namespace engine {
struct RaycastHit;
}
class TaskBase;
class TaskControllerBase;

class GameController : public engine::Component {
public:
    enum class GameState : int { Wait = 0, CountDown = 1, Game = 2, End = 3 };

    // Hit effects of the current frame; cleared after each frame's effect.
    struct TargetHitCache {
        bool hitThisFrame = false;
        bool destroyedThisFrame = false;
        void ResetFrame() { hitThisFrame = destroyedThisFrame = false; }
    };

    // The replay package's side of a run: the recordable objects and the running session.
    struct ReplayInfo {
        std::shared_ptr<engine::ReplayScene> replayScene;
        engine::ReplayHandle replayHandle;
        // The active scene's recordable objects, and the templates playback recreates.
        void RegisterScene();
        // Recordable objects created since (scenery a task placed when it started).
        void RegisterNewObjects();
    };

    static constexpr float RunSeconds = 60.0f;
    static constexpr float ShotRange = 1000.0f;
    static constexpr int ShotLayerMask = 1 << 6;
    static constexpr int RunCoins = 10;

    // ---- hand-over across scene loads ----
    // Stores the task, the replay to watch (none for live play) and the endless flag; the caller
    // then loads "Play". Nothing else is reset.
    static void SetGameInfo(std::shared_ptr<TaskBase> task, std::optional<ReplayMetadata> replay,
                            bool endless);
    static const std::shared_ptr<TaskBase>& Task() { return task; }
    static bool Endless() { return endless; }
    static bool ReplayMode() { return replayMode; }
    static const std::optional<ReplayMetadata>& GetReplayMetadata() { return replayMetadata; }
    // The controller of the current "Play" scene, null once it is gone.
    static engine::Ref<GameController> instance;
    // Clears the statics (tests).
    static void ResetStaticsForTests();

    GameController();
    ~GameController() override;

    // The first tap on the start overlay: Wait -> CountDown. Does nothing in any other state.
    void StartCountDown();
    // One shot from the player; counted and resolved only in state Game.
    void ShootWeapon(engine::Vector3 origin, engine::Vector3 direction);
    // What a shot ray met: a target's hitbox takes the hit; anything else gets a miss marker.
    void ResolveHit(const engine::RaycastHit& hit);
    // The first hit is a target when its collider is tagged "Target", its object is active and
    // the hit transform carries a TargetHitbox.
    static bool IsTargetHit(const engine::RaycastHit& hit);
    // Marks the frame's hit effect (legacy modes).
    void OnTargetHit(bool destroyed);
    // Leaves the run early from the pause panel: adds the time played, stops recording or
    // playback; no result, no coins, no save.
    void ForceQuit();

    float TimeLeft() const { return timeLeft; }
    void SetTimeLeft(float seconds) { timeLeft = seconds; }
    GameState CurrentGameState() const { return state; }
    float TimePlayed() const { return timePlayed; }
    float CountDownLeft() const { return countDown; }
    const TaskScoreManager& ScoreManager() const { return *scoreManager; }
    TaskControllerBase* Controller() const { return taskController.get(); }
    bool IsRecording() const { return isRecording; }
    bool PlaybackStarted() const { return playbackStarted; }

    // Editor-set: the marker placed where a shot met something that is not a target.
    engine::Prefab missMarkerTemplate;

    // Counters of the legacy game modes; the play path does not touch them.
    int ShootCount = 0;
    int HitCount = 0;
    int Score = 0;

    // Kept for the legacy game modes and their targets: the reports and the stage switch do
    // nothing, and this stage has no editable objects.
    static void TargetDestroyed(float killTime) {}
    static void TargetMissed(float killTime) {}
    static void SwitchStage(int num) {}
    static engine::GameObject* GetEditableStageObject(int index) { return nullptr; }
    // The old custom task the legacy modes read their values from; the game never sets it.
    static std::shared_ptr<const CustomTaskValues> customTask;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartGame();
    void StartReplay();
    // Replay halves (GameControllerReplay.cpp): begin and stop the recording of a live run,
    // stop whatever runs when the run is left.
    void StartRecording();
    void StopRecording();
    void StopReplaySessions();
    // A replay that cannot be played: an alert, and back to "Title".
    void FailReplay(const std::string& reason);
    void EndGame();
    void SetTaskResult();
    void EndReplay();
    void ProcessTargetHitEffect();
    // Runs at the first scene unload after the run started: pays the mission rewards.
    static void CheckAllMissions();

    static std::shared_ptr<TaskBase> task;
    static bool endless;
    static bool replayMode;
    static std::optional<ReplayMetadata> replayMetadata;

    float timeLeft = RunSeconds;
    GameState state = GameState::Wait;
    float fpsTimer = 0;
    float countDown = 0;
    float timePlayed = 0;
    bool isRecording = false;
    bool playbackStarted = false;
    ReplayInfo replayInfo;
    std::unique_ptr<TaskScoreManager> scoreManager;
    std::unique_ptr<TaskControllerBase> taskController;
    TargetHitCache frameTargetHit;
};
