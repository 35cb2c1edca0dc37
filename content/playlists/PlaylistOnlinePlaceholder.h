// PlaylistOnlinePlaceholder: a playlist known only from a catalogue item (search, favourites,
// own uploads); it lists its tasks but cannot be played.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "content/playlists/PlaylistOnlineBase.h"

class PlaylistOnlinePlaceholder : public PlaylistOnlineBase {
public:
    // Reads the task list from the item's description; a description that cannot be read is
    // logged, sets ParseError and leaves the description null and the list empty.
    explicit PlaylistOnlinePlaceholder(engine::backend::CatalogItem item);

    std::string Name() const override { return CatalogName(item); }
    std::string PlaylistId() const override { return "lp_" + item.Id; }
    engine::DateTime TimeCreated() const override { return CatalogLastModified(item); }
    int Count() const override { return int(taskInfos.size()); }
    std::vector<GeneralTaskInfo> GetTaskInfos() const override { return taskInfos; }
    // Not available on a placeholder: throws std::logic_error.
    std::shared_ptr<TaskBase> GetTask(int index) const override;
    std::optional<GeneralTaskInfo> GetTaskInfo(int index) const override;
    std::string OnlineId() const override { return item.Id; }
    std::string Description() const override { return description.value_or(""); }
    bool HasDescription() const { return description.has_value(); }
    int RealCount() const override { return realCount; }
    const engine::backend::CatalogItem& CatalogProfile() const override { return item; }

    bool ParseError() const { return parseError; }
    void SetParseError(bool value) { parseError = value; }

private:
    engine::backend::CatalogItem item;
    std::optional<std::string> description;
    int realCount = 0;
    std::vector<GeneralTaskInfo> taskInfos;
    bool parseError = false;
};
