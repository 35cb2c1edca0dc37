// Test support for runs in the "Play" scene: a scripted task and controller, scene set-up.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "game/play/GameController.h"
#include "game/results/TaskScoreManager.h"
#include "game/tasks/CustomParameterDataset.h"
#include "game/tasks/TaskBase.h"
#include "game/tasks/TaskControllerBase.h"

// A controller that spawns nothing and counts what the run asks of it.
class ScriptedController : public TaskControllerBase {
public:
    const char* TypeName() const override { return "ScriptedController"; }
    std::unique_ptr<TaskControllerBase> Clone() const override {
        // A clone is a fresh controller with its counts at zero, not a copy of the counts so far.
        return std::make_unique<ScriptedController>();
    }
    void ReadAsset(const engine::JsonNode&) override {}
    void WriteAsset(engine::JsonWriter& w) const override {
        // Writes an empty object rather than nothing, so the surrounding JSON still has a value in
        // this place.
        w.BeginObject();
        w.EndObject();
    }
    void LoadCustomParameters(CustomParameterDataset&) override {}
    CustomParameterDataset GetGameParameters() const override { return {}; }
    void OnTaskStart() override { ++starts; }
    void OnUpdate(float deltaTime) override {
        ++updates;
        // Summed in a double, so that many small float steps add up with little rounding error.
        updatedSeconds += deltaTime;
    }

    int initializes = 0, starts = 0, updates = 0;
    double updatedSeconds = 0;

protected:
    void Initialize() override { ++initializes; }
    void OnWeaponFiredInternal() override {}
    void OnTargetHitInternal() override {}
    void OnTargetDestroyedInternal(bool) override {}
    // An empty definition list is what keeps the run free of targets.
    std::vector<TargetSpawnData> GetTargetDefinition() override { return {}; }
};

class ScriptedTask : public TaskBase {
public:
    explicit ScriptedTask(std::string id = "Scripted") : id(std::move(id)) {}
    std::string TaskName() const override { return "Scripted task"; }
    std::string TaskId() const override { return id; }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return fullAuto; }
    std::unique_ptr<TaskControllerBase> GetTaskController() const override {
        // Each call builds a new controller and hands over ownership. To read the counts of the
        // one in the run, use CurrentController.
        return std::make_unique<ScriptedController>();
    }
    void SetStatistics(const TaskScoreManager& s) override {
        ++statistics;
        lastScore = s.Score();
    }
    int AddTaskNameSetter(TaskNameSetter setter) override {
        // Calls the setter once, immediately, and does not keep it. The name is constant, so there
        // is nothing to notify later, and removal can ignore the id of 0 that every caller gets.
        setter(TaskName());
        return 0;
    }
    void RemoveTaskNameSetter(int) override {}

    std::string id;
    bool fullAuto = false;
    int statistics = 0;
    // Starts at -1 so that a reported score of 0 can be told from no report.
    int lastScore = -1;
};

// Null when there is no GameController, when it has no controller yet, or when its controller is
// of another type. The pointer is borrowed, so fetch it again after a run or scene changes.
inline ScriptedController* CurrentController() {
    GameController* gc = GameController::instance.Get();
    return gc ? dynamic_cast<ScriptedController*>(gc->Controller()) : nullptr;
}
