// PlaylistDescription: the text an uploaded playlist carries as its catalogue item's description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "game/tasks/GeneralTaskInfo.h"

// {"description": text, "elements": text}, where "elements" is itself the JSON text of
// {"listCount": n, "list": [{"taskId", "taskName"}, ...]} stored as a string.
class PlaylistDescription {
public:
    struct TaskInfoRecord {
        std::string taskId;
        std::string taskName;
        AIM_FIELDS(TaskInfoRecord, taskId, taskName)
    };
    struct PlaylistElements {
        int listCount = 0;
        std::vector<TaskInfoRecord> list;
        AIM_FIELDS(PlaylistElements, listCount, list)
    };

    PlaylistDescription() = default;
    PlaylistDescription(std::string description, const std::vector<GeneralTaskInfo>& taskInfos);

    std::string Serialize() const { return engine::ToJson(*this); }
    // Empty (logged) when the text is not a description, or its elements are not readable.
    static std::optional<PlaylistDescription> Parse(const std::string& text);
    // Parses `elements`; false (logged) when it is not the elements' JSON.
    bool DeserializeElements();

    const std::string& DescriptionText() const { return description; }
    const std::string& ElementsText() const { return elements; }
    int GetTaskCount() const { return deserializedElements.listCount; }
    std::vector<GeneralTaskInfo> GetTaskInfos() const;

    AIM_FIELDS(PlaylistDescription, description, elements)

private:
    std::string description;
    std::string elements;
    PlaylistElements deserializedElements;
};
