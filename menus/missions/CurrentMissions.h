// CurrentMissions: the live, attached missions of the save record, and the game hooks for them.
#pragma once

#include <memory>
#include <vector>

#include "menus/missions/Mission.h"

// The record stores its missions as JSON (`Properties::currentMissions`); the live missions
// here mirror it. Every change made here is written back to the record at once, so the
// record always holds the progress when it is saved. When the record is replaced or its
// missions are changed from outside, the mirror is rebuilt (and attached) on next use.
class CurrentMissions {
public:
    static constexpr int MissionCount = 3;

    // Installs the mission entries of GameHooks (progress, rewards, renewal, attaching).
    static void Install();

    // The live missions of the record, in record order (empty without a record).
    static std::vector<Mission*> Get();
    // Detaches the old missions, attaches these, and writes them to the record.
    static void SetMissions(const std::vector<Mission>& missions);
    // Three distinct templates (fewer when fewer exist), each drawn by a fresh random key.
    // Does not stamp the reset time: Properties::NewMission does that and calls this.
    static void DrawNewMissions();
    static void ReSubAllMission();
    // Fires the type's slot and writes the progress back to the record.
    static void TriggerMissionProgress(MissionType type);
    // Sum of the rewards of the missions that completed since the last check.
    static int CheckAllMission();
    // Missions not completed yet.
    static int CountNotCompleted();

    // Forgets the mirror (detaching every live mission).
    static void ResetForTests();

private:
    static void SyncFromRecord();
    static void WriteBack();
};
