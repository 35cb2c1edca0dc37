// PlaylistManager: the process-wide store of local and cached downloaded playlists.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/playlists/PlaylistLocal.h"
#include "content/playlists/PlaylistOnlinePlayable.h"

class PlaylistManager {
public:
    static constexpr const char* PlaylistIdHeaderLocal = "lp_";
    static constexpr const char* PlaylistIdHeaderOnline = "op_";

    static std::map<std::string, std::shared_ptr<PlaylistLocal>> LocalPlaylists;
    static std::map<std::string, std::shared_ptr<PlaylistOnlinePlayable>> CachedOnlinePlaylists;

    // (Re)loads both maps from their folders.
    static void InitializeList();
    static void Clear();

    // Ignored when null or the id does not start "lp_"; else stored under its id and saved.
    static void AddLocalPlaylist(const std::shared_ptr<PlaylistLocal>& playlist);
    // Ignored when null; else stored under its id and saved. The id still names the file, so
    // one that is not a plain file name is refused by the file helpers.
    static void UpdateLocalPlaylist(const std::shared_ptr<PlaylistLocal>& playlist);
    // Removes the playlist of that id and its file; nothing when there is none.
    static void DeleteLocalPlaylist(const std::string& playlistId);
    static std::shared_ptr<PlaylistLocal> GetLocalPlaylist(const std::string& playlistId);
    // Oldest TimeCreated first; equal times keep the map's order.
    static std::vector<std::shared_ptr<PlaylistLocal>> GetLocalPlaylists();
    // A local playlist for "lp_", a cached one for "op_", else null.
    static std::shared_ptr<PlaylistBase> GetPlaylist(const std::string& playlistId);

    // Stored and saved when its id is "op_" + a backend id; else nothing.
    static void CacheDownloadedOnlinePlaylist(const std::shared_ptr<PlaylistOnlinePlayable>& playlist);
    static bool IsOnlinePlaylistCached(const std::string& playlistId,
                                       std::shared_ptr<PlaylistOnlinePlayable>* cached = nullptr);
    static bool IsOnlinePlaylistCached(const engine::backend::CatalogItem& item,
                                       std::shared_ptr<PlaylistOnlinePlayable>* cached = nullptr);
    // The cached copy's item, or null.
    static const engine::backend::CatalogItem* GetCachedOnlinePlaylistCatalogItem(
        const std::string& onlineId);

    // The upgrade hook's conversion of one old save-record playlist; identical old playlists
    // are told apart by their position since the last InitializeList.
    static void ConvertOldPlaylist(const StoredJson& oldPlaylist);

private:
    static std::map<std::string, int> oldPlaylistOccurrences;
};
