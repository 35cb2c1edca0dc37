// TaskControllerBase: the rule of one kind of training task, and the run's score feed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/math/Vector.h"
#include "game/startup/MathJson.h"
#include "game/targets/TargetSpawnData.h"
#include "game/tasks/CallbackList.h"
#include "game/tasks/CustomParameterDataset.h"

namespace engine {
class GameObject;
}
class TaskScoreManager;

// A controller is a data asset: its saved fields (parameters, editor-set values) come from the
// task files, and every run plays a fresh copy (Clone) whose run-time state starts at zero.
class TaskControllerBase {
public:
    TaskControllerBase() = default;
    TaskControllerBase(const TaskControllerBase&) = delete;
    TaskControllerBase& operator=(const TaskControllerBase&) = delete;
    virtual ~TaskControllerBase() = default;

    // The class name, as task files name it.
    virtual const char* TypeName() const = 0;
    // A fresh copy of the saved fields; run-time state, score manager and subscribers are not
    // copied.
    virtual std::unique_ptr<TaskControllerBase> Clone() const = 0;
    // The saved fields from / to JSON (missing fields keep their values).
    virtual void ReadAsset(const engine::JsonNode& node) = 0;
    virtual void WriteAsset(engine::JsonWriter& writer) const = 0;

    // Writes the values of a set made by this class's GetGameParameters back into the fields.
    // A parameter that is missing or of another kind leaves its field as it is.
    virtual void LoadCustomParameters(CustomParameterDataset& parameters) = 0;
    // A new set holding the current values; does not change the controller.
    virtual CustomParameterDataset GetGameParameters() const = 0;
    // Spawns the opening targets.
    virtual void OnTaskStart() = 0;
    // Per-frame work; `deltaTime` in seconds.
    virtual void OnUpdate(float deltaTime) = 0;

    // Stores the run's counters (owned by the caller, who keeps them alive for the run), then
    // prepares the scene.
    void InitializeController(TaskScoreManager* scoreManager);
    // Once per shot fired during the game, before the shot is resolved.
    void OnWeaponFired();
    // Once per hit a target takes; `score` already includes the hitbox multiplier.
    void OnTargetHit(int score);
    // Once per target destroyed (`missed` false) or expired (`missed` true).
    void OnTargetDestroyed(bool missed, float timeSinceSpawn);

    CallbackList<> WeaponFiredCallback;
    CallbackList<> TargetHitCallback;
    CallbackList<> TargetDestroyedCallback;

    TaskScoreManager* ScoreManager() const { return scoreManager; }
    // Expires when this controller is deleted; targets hold it so that they never call a
    // controller that is gone.
    std::weak_ptr<void> LifeToken() const { return lifeToken; }

    // Kept in the asset; nothing reads it.
    std::string taskId;
    AIM_FIELDS(TaskControllerBase, taskId)

protected:
    // Prepares the scene for the task (stage, walls, precomputed spawn points).
    virtual void Initialize() = 0;
    virtual void OnWeaponFiredInternal() = 0;
    virtual void OnTargetHitInternal() = 0;
    virtual void OnTargetDestroyedInternal(bool missed) = 0;
    // A new list of the task's target definitions; asked once per copy, at the first spawn.
    virtual std::vector<TargetSpawnData> GetTargetDefinition() = 0;
    // Creates one target from definition `targetIndex` (clamped into the list) at `position`.
    // Null when the target could not be created (no template for its shape).
    virtual engine::GameObject* SpawnTarget(int targetIndex, engine::Vector3 position);

    // Copies the saved fields of `self` into a new T through their JSON form.
    template <class T>
    static std::unique_ptr<TaskControllerBase> CloneAsset(const T& self) {
        auto copy = std::make_unique<T>();
        std::string text = engine::ToJson(self);
        engine::FromJson(text, *copy);
        return copy;
    }

private:
    const std::vector<TargetSpawnData>& TargetDefinitions();

    TaskScoreManager* scoreManager = nullptr;
    std::vector<TargetSpawnData> cachedSpawnData;
    std::shared_ptr<int> lifeToken = std::make_shared<int>(0);
};

// The asset plumbing of a concrete controller; put it first in the class, then list the saved
// fields with AIM_FIELDS_DERIVED(Type, Base, ...).
#define AIM_TASK_CONTROLLER(Type)                                \
public:                                                          \
    const char* TypeName() const override {                      \
        return #Type;                                            \
    }                                                            \
    std::unique_ptr<TaskControllerBase> Clone() const override { \
        return CloneAsset(*this);                                \
    }                                                            \
    void ReadAsset(const engine::JsonNode& node) override {      \
        engine::JsonRead(node, *this);                           \
    }                                                            \
    void WriteAsset(engine::JsonWriter& writer) const override { \
        engine::JsonWrite(writer, *this);                        \
    }
