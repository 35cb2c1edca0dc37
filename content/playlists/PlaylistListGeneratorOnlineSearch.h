// PlaylistListGeneratorOnlineSearch: one row per playlist of the shown search page, through
// the named searcher "PlaylistSearch".
#pragma once

#include <vector>

#include "content/online/OnlineFeatureSearch.h"
#include "content/playlists/PlaylistListGeneratorOnlineRows.h"
#include "engine/net/BackendRecords.h"

class PlaylistListGeneratorOnlineSearch : public PlaylistListGeneratorOnlineRows {
public:
    static constexpr const char* SearcherName = "PlaylistSearch";
    static constexpr const char* SearchFilter = "contentType eq 'Playlist'";
    static constexpr int DefaultSortingIndex = 1;

    // The sort choices, in order: by name, by date.
    static std::vector<OnlineFeatureSearch::SortingOption> SortingOptions();

    // Editor-set: the search component beside the list.
    engine::Ref<OnlineFeatureSearch> search;

    // The searcher's settings and results back, searching when it has none.
    void UpdatePlaylistList() override;
    // A row per item: the cached download when the device holds one, else a placeholder.
    void OnSearchResultRetrieved(const std::vector<engine::backend::CatalogItem>& items);

protected:
    void Awake() override;
};
