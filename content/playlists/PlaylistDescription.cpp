// PlaylistDescription: writing and reading the nested description JSON.
#include "content/playlists/PlaylistDescription.h"

#include "engine/core/Log.h"

// Keeps the task list in two forms, the JSON text in elements and the parsed deserializedElements,
// and converts between them. Building from task infos fills both at once; Parse reads the outer
// object first and then calls DeserializeElements, because the outer JSON carries the list only as
// text.
PlaylistDescription::PlaylistDescription(std::string description,
                                         const std::vector<GeneralTaskInfo>& taskInfos)
    : description(std::move(description)) {
    PlaylistElements e;
    e.listCount = int(taskInfos.size());
    e.list.reserve(taskInfos.size());
    for (const GeneralTaskInfo& info : taskInfos) e.list.push_back({info.TaskId(), info.TaskName()});
    elements = engine::ToJson(e);
    deserializedElements = std::move(e);
}

bool PlaylistDescription::DeserializeElements() {
    try {
        // Read into a local first, so a failed parse leaves deserializedElements as it was.
        PlaylistElements e;
        engine::FromJson(elements, e);
        deserializedElements = std::move(e);
        return true;
    } catch (const std::exception& ex) {
        engine::Log::Exception(ex.what());
        return false;
    }
}

std::optional<PlaylistDescription> PlaylistDescription::Parse(const std::string& text) {
    PlaylistDescription d;
    try {
        engine::FromJson(text, d);
    } catch (const std::exception& ex) {
        engine::Log::Exception(ex.what());
        return std::nullopt;
    }
    // The outer read fills only the two strings; without this step GetTaskInfos would return an
    // empty list.
    if (!d.DeserializeElements()) return std::nullopt;
    return d;
}

std::vector<GeneralTaskInfo> PlaylistDescription::GetTaskInfos() const {
    std::vector<GeneralTaskInfo> infos;
    infos.reserve(deserializedElements.list.size());
    for (const TaskInfoRecord& r : deserializedElements.list) infos.emplace_back(r.taskId, r.taskName);
    return infos;
}
