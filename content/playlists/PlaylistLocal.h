// PlaylistLocal: a playlist made by the player on the device, kept as "playlist/*.lpl".
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/playlists/PlaylistBase.h"
#include "engine/io/JsonSerializer.h"
#include "game/startup/StoredJson.h"

class PlaylistLocal : public PlaylistBase {
public:
    static constexpr const char* TextPlaylistElementNotFound = "###NOT FOUND###";
    static constexpr const char* FolderPlaylistLocal = "playlist";
    static constexpr const char* ExtensionPlaylistLocal = "lpl";
    static constexpr const char* FileNameHeaderPlaylistLocal = "playlist-";
    // Reserved for a text form of local playlists; nothing produces or reads one.
    static constexpr const char* SerializedUniqueHeader = "tslpl_";
    // A file with more entries than this is refused as corrupt, and the editor adds no more.
    static constexpr int MaxEntries = 1000;

    class PlaylistElement {
    public:
        static constexpr const char* LegacyCustomTaskName = "custom";

        PlaylistElement() = default;
        explicit PlaylistElement(const GeneralTaskInfo& info)
            : taskName(info.TaskId()), cachedTaskName(info.TaskName()) {}
        explicit PlaylistElement(std::string taskId) : taskName(std::move(taskId)) {}

        // The key keeps its old name "taskName", but it holds the task id.
        const std::string& TaskId() const { return taskName; }
        void SetTaskId(std::string id) { taskName = std::move(id); }
        // The cached name for downloaded tasks; else the catalogue's name, or "###NOT FOUND###".
        std::string TaskName() const;
        void SetTaskName(std::string name) { cachedTaskName = std::move(name); }
        const std::string& CachedTaskName() const { return cachedTaskName; }
        const std::string& CustomTaskId() const { return customTaskId; }
        bool NeedsPreparation() const;
        std::shared_ptr<TaskBase> GetTask() const;
        bool TaskExists() const { return GetTask() != nullptr; }
        GeneralTaskInfo ExtractTaskInfo() const { return GeneralTaskInfo(TaskId(), TaskName()); }

        AIM_FIELDS(PlaylistElement, taskName, cachedTaskName, customTaskId)

    private:
        std::string taskName;
        std::string cachedTaskName;
        std::string customTaskId;
    };

    // Empty name, no entries, a new id, created now.
    PlaylistLocal();
    explicit PlaylistLocal(std::string name);
    PlaylistLocal(std::string name, std::vector<PlaylistElement> entries);

    std::string Name() const override { return name; }
    std::string PlaylistId() const override { return playlistId; }
    engine::DateTime TimeCreated() const override { return timeCreated; }
    int Count() const override { return int(list.size()); }
    std::vector<GeneralTaskInfo> GetTaskInfos() const override;
    std::shared_ptr<TaskBase> GetTask(int index) const override;
    std::optional<GeneralTaskInfo> GetTaskInfo(int index) const override;
    const std::vector<PlaylistElement>& Elements() const { return list; }

    // "playlist-" + id + ".lpl", and its path in the persistent data folder.
    std::string FileName() const;
    std::string FilePath() const;

    // "lp_" + a new GUID in 32 lower-case hex digits.
    static std::string NewPlaylistId();
    // A new playlist named by "NewPlaylistName" of "UIText_PlayList", with no entries.
    static std::shared_ptr<PlaylistLocal> GetDefaultPlaylist();
    // The localised default name.
    static std::string DefaultName();

    // New name; one entry per info (its id and cached name).
    void UpdatePlaylist(std::string newName, const std::vector<GeneralTaskInfo>& taskInfos);
    // Errors of the file system reach the caller (engine::IoError).
    void SaveAsFile() const;
    bool DeleteFile() const;
    std::vector<uint8_t> Serialize() const;
    // The playlist in a file's bytes; empty (logged) when they are not one: not a compressed
    // record, not of this shape, an id that is not "lp_" + 32 lower-case hex digits, or more
    // than MaxEntries entries.
    static std::shared_ptr<PlaylistLocal> Deserialize(std::span<const uint8_t> data);
    // Every "playlist-*.lpl" of "playlist", oldest creation time first, each with its file's
    // creation time; files that give no playlist are logged and left out.
    static std::vector<std::shared_ptr<PlaylistLocal>> LoadAllFromFile();

    // A playlist of an old save record as a new one: "custom" entries name "loc_" + their old
    // custom task id. `newId` is the id it gets (a new one when empty).
    static std::shared_ptr<PlaylistLocal> ConvertFromOldPlaylist(const PlaylistLocal& oldPlaylist,
                                                                 std::string newId = {});
    // The same from an old record's stored JSON: the id is derived from the old playlist's text
    // and its position among identical ones, so that an upgrade run again gives the same ids.
    // Null when the text is not a playlist.
    static std::shared_ptr<PlaylistLocal> ConvertFromOldPlaylist(const StoredJson& oldPlaylist,
                                                                 int occurrence);

    void SetTimeCreatedForTests(engine::DateTime t) { timeCreated = t; }

    AIM_FIELDS(PlaylistLocal, name, playlistId, list)

private:
    struct NoId {};
    explicit PlaylistLocal(NoId) {}

    std::string name;
    std::string playlistId;
    std::vector<PlaylistElement> list;
    engine::DateTime timeCreated;
};
