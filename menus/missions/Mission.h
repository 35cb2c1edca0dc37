// Mission: one coin-paying goal of the save record, its templates and the per-type event slots.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/CallbackList.h"

class ScriptableMission;

class Mission {
public:
    using MissionType = ::MissionType;
    static constexpr int MissionTypeCount = 6;

    Mission() = default;
    // Copies carry the stored fields only: a copy is never attached to a slot.
    Mission(const Mission& other);
    Mission& operator=(const Mission& other);
    // A mission detaches itself when it goes, so a slot never calls a dead mission.
    ~Mission();

    // ---- stored fields, in file order ----
    std::string missionDescription;  // entry in "GameText_Mission"; a format whose {0} is the goal
    int progressCount = 1;           // the goal
    int reward = 0;                  // coins paid on first completion
    MissionType progressType = MissionType::PlayTask;
    bool completed = false;
    int currentProgress = 0;  // 0..progressCount

    AIM_FIELDS(Mission, missionDescription, progressCount, reward, progressType, completed,
               currentProgress)

    // The templates, handed over at start-up.
    static std::vector<ScriptableMission> missions;
    // Reads the template list from the assets folder ("missions/Missions.json") into
    // `missions`; false (and the list left empty) when it cannot be read.
    static bool LoadTemplates(const std::string& assetsFolder = {});

    // Every mission attached to that type's slot advances by one.
    static void TriggerMissionProgress(MissionType type);
    // Attached handlers per slot (tests and diagnostics).
    static size_t SubscriberCount(MissionType type);

    // Both idempotent.
    void SubscribeEvent();
    void UnsubscribeEvent();
    bool Subbed() const { return subbed; }

    void AddProgress();
    // 0 for a mission whose goal is not positive (no division by zero).
    float ProgressRate() const;
    // True once, on the first call that finds the goal reached: marks it completed, counts it in
    // the save record's `totalMissionsCleared` and detaches it.
    bool CheckFirstComplete();
    Mission Clone() const;

private:
    static std::array<CallbackList<>, MissionTypeCount>& Slots();
    static CallbackList<>* SlotOf(MissionType type);

    bool subbed = false;
    int slotId = 0;
    MissionType subbedType = MissionType::PlayTask;  // slot it is attached to while subbed
};

// An editor-made mission template.
class ScriptableMission {
public:
    Mission mission;
    AIM_FIELDS(ScriptableMission, mission)

    Mission Clone() const { return mission.Clone(); }
};
