// PlaylistListGeneratorOnlineManage: one row per playlist the player uploaded, from the first
// page of own items.
#pragma once

#include <vector>

#include "content/playlists/PlaylistListGeneratorOnlineRows.h"
#include "engine/net/BackendRecords.h"

class OnlineFeatureManage;

class PlaylistListGeneratorOnlineManage : public PlaylistListGeneratorOnlineRows {
public:
    // Editor-set: the manage component beside the list.
    engine::Ref<OnlineFeatureManage> manage;

    // Loads the first page of own items.
    void UpdatePlaylistList() override;
    // Rows for the items of content type "Playlist" only; then the controller selects.
    void OnUploadedResultRetrieved(const std::vector<engine::backend::CatalogItem>& items);

protected:
    void Awake() override;
};
