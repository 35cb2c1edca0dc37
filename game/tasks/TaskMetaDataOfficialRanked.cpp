// TaskMetaDataOfficialRanked: the localised name of a ranked task.
#include "game/tasks/TaskMetaDataOfficialRanked.h"

#include "engine/l10n/LocalizationSettings.h"

std::string TaskMetaDataOfficialRanked::LocalizedGameName() const {
    return engine::LocalizationSettings::GetLocalizedString("GameText_TaskName", name);
}
