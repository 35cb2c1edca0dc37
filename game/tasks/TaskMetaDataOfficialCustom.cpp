// TaskMetaDataOfficialCustom: the decoded blob and the file hooks.
#include "game/tasks/TaskMetaDataOfficialCustom.h"

#include "engine/io/Base64.h"

// Defines the file hooks, which start empty and so must be tested before a call, and decodes the
// parameter text afresh on each request.
std::function<std::vector<std::shared_ptr<const TaskMetaDataOfficialCustom>>()>
    TaskMetaDataOfficialCustom::LoadAllFromFile;
std::function<void(const TaskMetaDataOfficialCustom&)> TaskMetaDataOfficialCustom::SaveAsFile;
std::function<void(const TaskMetaDataOfficialCustom&)> TaskMetaDataOfficialCustom::RemoveFile;

// A failed decode and an empty blob give the same empty result.
std::vector<uint8_t> TaskMetaDataOfficialCustom::ParameterBytes() const {
    return engine::Base64::TryDecode(parameters).value_or(std::vector<uint8_t>{});
}
