// TaskOfficialCustom: the base task's controller with the stored values.
#include "game/tasks/TaskOfficialCustom.h"

#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"

// Plays a stored record by finding its base ranked task through GameList and loading the record's
// parameter bytes into that task's controller. A null record is replaced by a default one at
// construction, so the methods can dereference CustomMetadata without a check. The static helpers
// use no instance state, which lets other task kinds share them.
TaskOfficialCustom::TaskOfficialCustom(
    std::shared_ptr<const TaskMetaDataOfficialCustom> customMetadata)
    : CustomMetadata(customMetadata ? std::move(customMetadata)
                                    : std::make_shared<const TaskMetaDataOfficialCustom>()) {
    // Reads the member, because the constructor's argument has been moved from by now.
    auto base = GameList::GetRankedTask(CustomMetadata->OriginalTaskId());
    isFullAuto = base && base->IsFullAuto();
}

std::unique_ptr<TaskControllerBase> TaskOfficialCustom::GetTaskController() const {
    return ControllerFor(*CustomMetadata);
}

std::unique_ptr<TaskControllerBase> TaskOfficialCustom::ControllerFor(
    const TaskMetaDataOfficialCustom& record) {
    auto controller = GameList::GetOfficialTaskController(record.OriginalTaskId());
    if (!controller) return nullptr;
    // The controller's own set supplies the parameters and their ranges, so it is taken first,
    // filled from the blob and only then loaded back.
    CustomParameterDataset parameters = controller->GetGameParameters();
    // The blob may come from a share code or a download: it is clamped to each parameter's
    // range as it is read.
    parameters.DeserializeParameters(record.ParameterBytes());
    controller->LoadCustomParameters(parameters);
    return controller;
}

void TaskOfficialCustom::SetStatistics(const TaskScoreManager&) {
    CountCustomPlay();
}

void TaskOfficialCustom::CountCustomPlay() {
    GameHooks::TriggerMissionProgress(MissionType::PlayCustom);
    if (Properties* record = Properties::instance.get()) ++record->totalCustomPlayed;
}

// The setter is not kept, so the id 0 stands for no registration and RemoveTaskNameSetter has
// nothing to undo.
int TaskOfficialCustom::AddTaskNameSetter(TaskNameSetter setter) {
    if (setter) setter(TaskName());
    return 0;
}
