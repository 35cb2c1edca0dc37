// TaskOfficialRanked: name in the selected locale, controller copy and run statistics.
#include "game/tasks/TaskOfficialRanked.h"

#include "engine/l10n/LocalizationSettings.h"
#include "game/results/ResultManager.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"

// Keeps a ranked task's display name in step with the selected locale and books finished runs. A
// locale change arrives at OnLocaleChanged, which refreshes the cached name and passes it to the
// registered setters. Null metadata is replaced by a default definition, so the accessors can
// dereference metaData freely.
TaskOfficialRanked::TaskOfficialRanked(std::shared_ptr<const TaskMetaDataOfficialRanked> metadata,
                                       TaskGenre genre)
    : genre(genre),
      metaData(metadata ? std::move(metadata)
                        : std::make_shared<const TaskMetaDataOfficialRanked>()) {
    localeSubscription = engine::LocalizationSettings::AddSelectedLocaleChanged(
        [this](const engine::Locale&) { OnLocaleChanged(); });
    localizedTaskName = metaData->LocalizedGameName();
}

TaskOfficialRanked::~TaskOfficialRanked() {
    // The subscribed lambda holds a raw `this`; left registered, it would be called on a destroyed
    // object at the next locale change.
    engine::LocalizationSettings::RemoveSelectedLocaleChanged(localeSubscription);
}

std::unique_ptr<TaskControllerBase> TaskOfficialRanked::GetTaskController() const {
    return GameList::GetOfficialTaskController(TaskId());
}

int TaskOfficialRanked::AddTaskNameSetter(TaskNameSetter setter) {
    if (!setter) return 0;
    // Registers first, then calls the setter at once, so a new label shows the current name
    // without waiting for a locale change. A null setter is not registered and gets 0.
    int id = TaskNameSetters.Add(setter);
    setter(localizedTaskName);
    return id;
}

void TaskOfficialRanked::OnLocaleChanged() {
    // The cached name is replaced before the setters run, so a setter that calls TaskName()
    // already sees the new text.
    localizedTaskName = metaData->LocalizedGameName();
    TaskNameSetters.Raise(localizedTaskName);
}

void TaskOfficialRanked::SetStatistics(const TaskScoreManager& scoreManager) {
    float rankValue = GameList::CalculateRankScore(TaskId(), scoreManager.Score());
    // Runs for Unranked tasks too; only the mission progress and the played counter depend on the
    // switch below.
    ResultManager::AddRankValue(metaData->taskType, rankValue);
    // Without a Properties instance the counters are skipped, but mission progress is still
    // triggered.
    Properties* record = Properties::instance.get();
    switch (metaData->taskType) {
        case TaskType::Flicking:
            GameHooks::TriggerMissionProgress(MissionType::PlayFlicking);
            if (record) ++record->totalFlickingPlayed;
            break;
        case TaskType::Tracking:
            GameHooks::TriggerMissionProgress(MissionType::PlayTracking);
            if (record) ++record->totalTrackingPlayed;
            break;
        case TaskType::Precision:
            GameHooks::TriggerMissionProgress(MissionType::PlayPrecision);
            if (record) ++record->totalPrecisionPlayed;
            break;
        case TaskType::Unranked:
            break;
    }
}
