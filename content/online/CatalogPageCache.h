// CatalogPageCache: the catalogue items fetched so far for one list, handed out page by page.
#pragma once

#include <string>
#include <vector>

#include "engine/net/BackendRecords.h"

class CatalogPageCache {
public:
    explicit CatalogPageCache(int resultsPerPage);

    // On a new search the list is emptied first; then the token is kept and the items are
    // appended in the order given.
    void OnSearchResultsRetrieved(const std::vector<engine::backend::CatalogItem>& items,
                                  const std::string& continuationToken, bool newSearch);
    // Items [index * per page, (index + 1) * per page) cut at the end; empty past the end.
    // Remembers the index as LastSelectedPage.
    std::vector<engine::backend::CatalogItem> GetPage(int pageIndex);
    // ceil(items / per page); 0 when empty.
    int TotalPageCount() const;
    // The backend holds further results.
    bool HasNextPage() const { return !ContinuationToken.empty(); }

    std::vector<engine::backend::CatalogItem> RetrievedItems;
    std::string ContinuationToken;
    const int ResultsPerPage;
    int LastSelectedPage = 0;
};
