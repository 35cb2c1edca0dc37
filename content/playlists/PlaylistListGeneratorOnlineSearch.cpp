// PlaylistListGeneratorOnlineSearch: the searcher's set-up and its page handler.
#include "content/playlists/PlaylistListGeneratorOnlineSearch.h"

#include "content/online/OnlineFeatureSearch.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/PlaylistOnlinePlaceholder.h"

// Connects the playlist list to a named searcher. Awake hands over the filter, the sort choices
// and a page handler; an update restores the searcher's settings and then its results, and the
// handler turns each page it receives into rows.
std::vector<OnlineFeatureSearch::SortingOption>
PlaylistListGeneratorOnlineSearch::SortingOptions() {
    return {{"UIText_Training_Online", "Name", "title/NEUTRAL {0}"},
            {"UIText_Training_Online", "DateSubmitted", "lastModifiedDate {0}"}};
}

void PlaylistListGeneratorOnlineSearch::Awake() {
    if (!search) return;
    engine::Ref<PlaylistListGeneratorOnlineSearch> self(this);
    OnlineFeatureSearch::InitializeParameters p;
    p.InstanceName = SearcherName;
    p.OnSearchResultRetrieved = [self](const std::vector<engine::backend::CatalogItem>& items) {
        if (self) self->OnSearchResultRetrieved(items);
    };
    p.SearchFilter = SearchFilter;
    // Index 1 is the second entry of SortingOptions, the one by date, so reordering that list
    // changes the default.
    p.DefaultSortingIndex = DefaultSortingIndex;
    p.SortingOptions = SortingOptions();
    search->Initialize(p);
}

void PlaylistListGeneratorOnlineSearch::UpdatePlaylistList() {
    if (!search) return;
    search->RestoreSearchSettings();
    search->RestoreSearchResults(true);
}

void PlaylistListGeneratorOnlineSearch::OnSearchResultRetrieved(
    const std::vector<engine::backend::CatalogItem>& items) {
    DestroyRows();
    for (const engine::backend::CatalogItem& item : items) {
        std::shared_ptr<PlaylistOnlinePlayable> cached;
        // The pointer is tested as well, since AddRow makes no row for null; such an item falls
        // back to a placeholder.
        if (PlaylistManager::IsOnlinePlaylistCached(item, &cached) && cached)
            AddRow(cached);
        else
            AddRow(std::make_shared<PlaylistOnlinePlaceholder>(item));
    }
    // An empty page has no first row, so the controller is told that nothing is selected.
    SelectFirstOrNone();
}
