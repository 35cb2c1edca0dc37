// TaskOnlineOfficialCustom: played as the base task's controller with the uploader's values.
#include "content/online/TaskOnlineOfficialCustom.h"

#include "content/online/CatalogItemExtension.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskOfficialCustom.h"

// Plays a downloaded custom task by passing its metadata to the code that serves custom tasks, and
// reads its texts from the catalogue item. A null argument is replaced by an empty metadata
// object, so the other methods use Metadata without a check.
TaskOnlineOfficialCustom::TaskOnlineOfficialCustom(
    std::shared_ptr<TaskMetaDataOnlineOfficialCustom> metadata)
    : Metadata(metadata ? std::move(metadata)
                        : std::make_shared<TaskMetaDataOnlineOfficialCustom>()) {
    // Looked up once here and kept as a flag; a later change in the list does not reach this
    // object.
    auto base = GameList::GetRankedTask(Metadata->OriginalTaskId());
    isFullAuto = base && base->IsFullAuto();
}

std::unique_ptr<TaskControllerBase> TaskOnlineOfficialCustom::GetTaskController() const {
    return TaskOfficialCustom::ControllerFor(Metadata->CustomMetaData());
}

void TaskOnlineOfficialCustom::SetStatistics(const TaskScoreManager&) {
    TaskOfficialCustom::CountCustomPlay();
}

// Calls the setter once, at once, and stores nothing, so the returned 0 names no registration and
// removal has nothing to do.
int TaskOnlineOfficialCustom::AddTaskNameSetter(TaskNameSetter setter) {
    if (setter) setter(TaskName());
    return 0;
}

std::string TaskOnlineOfficialCustom::Description() const {
    return CatalogItemExtension::GetDescription(CatalogProfile());
}

void TaskOnlineOfficialCustom::UpdateCachedMetadata(
    const std::optional<engine::backend::CatalogItem>& updatedMetadata) {
    Metadata->UpdateCatalogProfile(updatedMetadata);
}
