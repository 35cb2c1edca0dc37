// PlaylistListGeneratorOnlineFavorite: the favourite rows from the online cache.
#include "content/playlists/PlaylistListGeneratorOnlineFavorite.h"

#include "content/online/OnlineCacheManager.h"
#include "content/playlists/PlaylistManager.h"

// Rebuilds the rows in the order of the favourite ids from the online cache. An id gets a row only
// when both its catalogue item and its playable copy are found; the others are passed over without
// a placeholder.
void PlaylistListGeneratorOnlineFavorite::UpdatePlaylistList() {
    DestroyRows();
    for (const std::string& onlineId : OnlineCacheManager::GetFavoritePlaylistOnlineIds()) {
        if (!PlaylistManager::GetCachedOnlinePlaylistCatalogItem(onlineId)) continue;
        std::shared_ptr<PlaylistOnlinePlayable> cached;
        if (PlaylistManager::IsOnlinePlaylistCached(PlaylistOnlinePlayable::ToPlaylistId(onlineId),
                                                    &cached) &&
            cached)
            AddRow(cached);
    }
}
