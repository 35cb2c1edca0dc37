// PlaylistOnlinePlaceholder: the task list read from the catalogue item's description.
#include "content/playlists/PlaylistOnlinePlaceholder.h"

#include <stdexcept>

#include "content/playlists/PlaylistDescription.h"
#include "engine/core/Log.h"

// Builds a list-only playlist by parsing the catalogue item's description once, at construction.
// The getters then serve the stored results, and asking for a playable task throws.
PlaylistOnlinePlaceholder::PlaylistOnlinePlaceholder(engine::backend::CatalogItem catalogItem)
    : item(std::move(catalogItem)) {
    std::optional<PlaylistDescription> parsed = PlaylistDescription::Parse(CatalogDescription(item));
    if (!parsed) {
        engine::Log::Error("playlist placeholder: description cannot be read: " + item.Id);
        parseError = true;
        // Leaving here keeps the defaults: no description, a real count of 0 and no tasks.
        return;
    }
    description = parsed->DescriptionText();
    realCount = parsed->GetTaskCount();
    taskInfos = parsed->GetTaskInfos();
}

std::shared_ptr<TaskBase> PlaylistOnlinePlaceholder::GetTask(int) const {
    throw std::logic_error("a placeholder playlist has no playable task");
}

std::optional<GeneralTaskInfo> PlaylistOnlinePlaceholder::GetTaskInfo(int index) const {
    // The bound is the size of the parsed list, not realCount, which is taken separately from the
    // description.
    if (index < 0 || index >= Count()) return std::nullopt;
    return taskInfos[size_t(index)];
}
