// PlaylistOnlinePlayable: a playlist downloaded from the catalogue and cached as
// "onlinePlaylist/*.opl"; also the form a local playlist is uploaded in.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "content/playlists/PlaylistDescription.h"
#include "content/playlists/PlaylistOnlineBase.h"
#include "engine/io/JsonSerializer.h"

class PlaylistLocal;

class PlaylistOnlinePlayable : public PlaylistOnlineBase {
public:
    static constexpr const char* FolderOnlinePlaylist = "onlinePlaylist";
    static constexpr const char* ExtensionPlaylistOnline = "opl";
    static constexpr const char* FileNameHeaderPlaylistOnline = "playlist-";

    struct PlaylistElement {
        std::string taskId;
        std::string cachedTaskName;
        // The catalogue task's name when the task is on the device, else the cached name.
        std::string TaskName() const;
        GeneralTaskInfo ExtractTaskInfo() const { return GeneralTaskInfo(taskId, TaskName()); }
        AIM_FIELDS(PlaylistElement, taskId, cachedTaskName)
    };

    PlaylistOnlinePlayable() = default;
    // One entry per info; logs "Created playable playlist: {0} [{1}]".
    explicit PlaylistOnlinePlayable(const std::vector<GeneralTaskInfo>& taskInfos);
    // The upload copy of a local playlist: its entries as known now, without a catalogue item.
    static std::shared_ptr<PlaylistOnlinePlayable> CreatePlaylistForUpload(
        const PlaylistLocal& localPlaylist);

    std::string Name() const override;
    std::string PlaylistId() const override { return ToPlaylistId(OnlineId()); }
    engine::DateTime TimeCreated() const override;
    int Count() const override { return int(playlistElements.size()); }
    std::vector<GeneralTaskInfo> GetTaskInfos() const override;
    std::shared_ptr<TaskBase> GetTask(int index) const override;
    std::optional<GeneralTaskInfo> GetTaskInfo(int index) const override;
    std::string OnlineId() const override;
    std::string Description() const override;
    int RealCount() const override { return Count(); }
    const engine::backend::CatalogItem& CatalogProfile() const override;
    bool HasCatalogProfile() const { return backingCatalogProfile.has_value(); }
    // The parsed description, or null when the item has none that parses.
    const PlaylistDescription* DescriptionObject() const;
    const std::string& BackingCatalogProfileJson() const { return backingCatalogProfileJson; }

    // "playlist-" + id + ".opl" with a catalogue item, else "playlist.opl".
    std::string FileName() const;
    std::string FilePath() const;

    // Writes the item's JSON into the record, then the record as FileName() into
    // `overrideFolder` (or "onlinePlaylist" when it is blank). File-system errors reach the
    // caller.
    void SaveAsFile(const std::string& overrideFolder = {});
    bool DeleteFile() const;
    void UpdateCatalogProfile(engine::backend::CatalogItem item);
    std::vector<uint8_t> Serialize() const;
    // The record in the bytes, without its catalogue item; null (logged) when they are not one.
    static std::shared_ptr<PlaylistOnlinePlayable> Deserialize(std::span<const uint8_t> data);
    // As Deserialize, then the catalogue item rebuilt from the record: null (logged) when there
    // is none, or its id is not a backend id.
    static std::shared_ptr<PlaylistOnlinePlayable> DeserializeCached(std::span<const uint8_t> data);
    // Every "playlist-*.opl" of "onlinePlaylist", oldest first; unreadable ones left out.
    static std::vector<std::shared_ptr<PlaylistOnlinePlayable>> LoadAllFromFile();
    // Parses the item's description; false (logged) when it is not a description.
    bool TryDeserializeDescription() const;

    static std::string ToPlaylistId(const std::string& onlineId) { return "op_" + onlineId; }

    const std::vector<PlaylistElement>& Elements() const { return playlistElements; }

    AIM_FIELDS(PlaylistOnlinePlayable, playlistElements, backingCatalogProfileJson)

private:
    std::vector<PlaylistElement> playlistElements;
    std::string backingCatalogProfileJson;
    std::optional<engine::backend::CatalogItem> backingCatalogProfile;
    mutable std::optional<PlaylistDescription> backingDescription;
    mutable bool descriptionTried = false;
};
