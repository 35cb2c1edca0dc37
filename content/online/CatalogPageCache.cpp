// CatalogPageCache: paging over the items fetched so far.
#include "content/online/CatalogPageCache.h"

#include <algorithm>

// At least 1, because TotalPageCount divides by it.
CatalogPageCache::CatalogPageCache(int resultsPerPage)
    : ResultsPerPage(std::max(1, resultsPerPage)) {}

void CatalogPageCache::OnSearchResultsRetrieved(
    const std::vector<engine::backend::CatalogItem>& items, const std::string& continuationToken,
    bool newSearch) {
    // Without a new search the items join those of earlier answers, so pages already shown keep
    // their contents.
    if (newSearch) RetrievedItems.clear();
    ContinuationToken = continuationToken;
    RetrievedItems.insert(RetrievedItems.end(), items.begin(), items.end());
}

std::vector<engine::backend::CatalogItem> CatalogPageCache::GetPage(int pageIndex) {
    LastSelectedPage = pageIndex;
    // Must precede the cast to size_t, which would turn -1 into a huge number.
    if (pageIndex < 0) return {};
    size_t begin = size_t(pageIndex) * size_t(ResultsPerPage);
    if (begin >= RetrievedItems.size()) return {};
    // With 23 items at 10 per page, page 2 covers items 20 to 22.
    size_t end = std::min(RetrievedItems.size(), begin + size_t(ResultsPerPage));
    return {RetrievedItems.begin() + std::ptrdiff_t(begin),
            RetrievedItems.begin() + std::ptrdiff_t(end)};
}

int CatalogPageCache::TotalPageCount() const {
    // Rounds up: 23 items at 10 per page give (23 + 9) / 10 = 3.
    return int((RetrievedItems.size() + size_t(ResultsPerPage) - 1) / size_t(ResultsPerPage));
}
