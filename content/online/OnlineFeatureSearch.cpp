// OnlineFeatureSearch: catalogue searches, their page cache and the search-failed alert.
#include "content/online/OnlineFeatureSearch.h"

#include <algorithm>

#include "content/online/OnlineAlerts.h"
#include "content/online/PageIndexer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/net/BackendClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "menus/widgets/AnimatedIconSortingOrder.h"
#include "menus/widgets/CanvasExtensions.h"
#include "menus/widgets/CustomizedDropdown.h"

namespace {

// Runs catalogue searches for a window and shows the results page by page. The phrase, sorting and
// results live in a searcher kept in a static map under the instance name, so windows with the
// same name share them and a reopened one can restore them. ExecuteSearch copies the widgets into
// the searcher and requests the first page; the answer goes into the searcher's cache, from which
// ShowPage feeds the callback and the page indexer. Initialize must run first, because searching
// and paging find the searcher by the name it sets and do nothing without one.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    // Goes on after the inserted text, so a replacement isn't searched again. The sought text must
    // not be empty: it would match at every position and the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

std::string OnlineFeatureSearch::PlayFabSearcher::OrderBy() const {
    // An index outside the list sends an empty order.
    if (SortByIndex < 0 || SortByIndex >= int(SortQueries.size())) return "";
    // Every {0} gets the direction: "x {0}, y {0}" becomes "x asc, y asc" for an ascending search.
    return ReplaceAll(SortQueries[size_t(SortByIndex)], "{0}", AscendingSearch ? "asc" : "desc");
}

std::map<std::string, std::shared_ptr<OnlineFeatureSearch::PlayFabSearcher>>&
OnlineFeatureSearch::Searchers() {
    static std::map<std::string, std::shared_ptr<PlayFabSearcher>> searchers;
    return searchers;
}

std::shared_ptr<OnlineFeatureSearch::PlayFabSearcher> OnlineFeatureSearch::Searcher() const {
    auto it = Searchers().find(searcherName);
    return it == Searchers().end() ? nullptr : it->second;
}

void OnlineFeatureSearch::Initialize(const InitializeParameters& parameters) {
    onSearchResultRetrieved = parameters.OnSearchResultRetrieved;
    searcherName = parameters.InstanceName;
    // A name seen before keeps its searcher, and with it the phrase, sorting and cached results of
    // the earlier window.
    if (!Searchers().contains(searcherName)) {
        auto searcher = std::make_shared<PlayFabSearcher>();
        if (dropdownSort) {
            std::vector<CustomizedDropdownElement> elements;
            for (const auto& option : parameters.SortingOptions)
                elements.emplace_back(option.LocalizationTable, option.LocalizationEntry);
            dropdownSort->Initialize(elements, parameters.DefaultSortingIndex);
        }
        searcher->SortByIndex = parameters.DefaultSortingIndex;
        // Filled in the order of the dropdown's elements, so that one index means the same option
        // in both.
        for (const auto& option : parameters.SortingOptions)
            searcher->SortQueries.push_back(option.SortQuery);
        searcher->SearchFilter = parameters.SearchFilter;
        Searchers()[searcherName] = searcher;
    }
    // Listeners are added once per component. A second pair would make one click flip the order
    // twice, back to where it was.
    if (!bound) {
        bound = true;
        if (buttonSortingOrder)
            buttonSortingOrder->OnClick().AddListener([this] { ChangeSortingOrder(!ascending); });
        if (buttonSearch) buttonSearch->OnClick().AddListener([this] { ExecuteSearch(); });
    }
    if (pageIndexer) pageIndexer->Initialize([this](int page) { UpdatePage(page); });
    if (canvasSearching) canvasSearching->GetTransform()->SetAsLastSibling();
}

void OnlineFeatureSearch::RestoreSearchSettings() {
    auto searcher = Searcher();
    if (!searcher) return;
    if (inputSearch) inputSearch->SetTextWithoutNotify(searcher->SearchPhrase);
    // Goes through the method so that the icon and label follow the flag.
    ChangeSortingOrder(searcher->AscendingSearch);
    if (dropdownSort) dropdownSort->SelectIndex(searcher->SortByIndex);
}

void OnlineFeatureSearch::RestoreSearchResults(bool searchIfEmpty) {
    auto searcher = Searcher();
    if (!searcher) return;
    ShowPage(searcher->RetrievedItemCache.LastSelectedPage);
    // HasSearchResult is set by the first successful answer, even one without items, so an empty
    // result doesn't start the search again.
    if (!searcher->HasSearchResult && searchIfEmpty) ExecuteSearch();
}

// Changes only this window's flag and widgets. The searcher takes the order over in ExecuteSearch,
// so a flip alone sends no search.
void OnlineFeatureSearch::ChangeSortingOrder(bool value) {
    ascending = value;
    if (iconSortingOrder) iconSortingOrder->SetState(ascending);
    if (localizeEventSorting) {
        localizeEventSorting->SetEntry(ascending ? "Ascending" : "Descending");
        localizeEventSorting->RefreshString();
    }
}

void OnlineFeatureSearch::SetSearching(bool searching) {
    if (!canvasSearching) return;
    CanvasExtensions::SetVisible(canvasSearching.Get(), searching, FadeTimeSearching);
}

void OnlineFeatureSearch::Request(const std::string& continuationToken,
                                  std::function<void()> onAnswer, std::function<void()> onFailure) {
    auto searcher = Searcher();
    // Neither callback runs on this path; both callers check for a searcher before they raise the
    // searching overlay.
    if (!searcher) return;
    engine::backend::SearchItemsRequest request;
    request.Count = ResultsPerPage;
    // Phrase, order and filter come from the searcher, not the widgets, so text typed since the
    // last search doesn't get into its further pages.
    request.Search = searcher->SearchPhrase;
    request.OrderBy = searcher->OrderBy();
    request.Filter = searcher->SearchFilter;
    request.Select = "contents";
    request.ContinuationToken = continuationToken;
    bool newSearch = continuationToken.empty();
    engine::backend::BackendClient::SearchItems(
        request,
        [searcher, newSearch, onAnswer](const engine::backend::ItemPage& page) {
            // The searcher outlives the window: its cache takes the answer either way.
            searcher->RetrievedItemCache.OnSearchResultsRetrieved(
                page.Items, page.ContinuationToken, newSearch);
            searcher->HasSearchResult = true;
            // Runs after the cache is filled, because the callback shows a page from it.
            onAnswer();
        },
        [onFailure](const engine::backend::BackendError& error) {
            engine::Log::Error("Search failed: " + error.GenerateErrorReport());
            OnlineAlerts::BackendFailed("SearchFailed", "SearchFailedMessage", error.HttpCode);
            onFailure();
        });
}

void OnlineFeatureSearch::ExecuteSearch() {
    auto searcher = Searcher();
    if (!searcher) return;
    searcher->SearchPhrase = inputSearch ? inputSearch->GetText() : searcher->SearchPhrase;
    if (dropdownSort) searcher->SortByIndex = dropdownSort->SelectedIndex();
    searcher->AscendingSearch = ascending;
    SetSearching(true);
    engine::Ref<OnlineFeatureSearch> self(this);
    auto show = [self] {
        if (self) self->ShowPage(0);
    };
    // One callback serves both outcomes, since ShowPage also takes the overlay down, which a
    // failure needs as well.
    Request("", show, show);
}

void OnlineFeatureSearch::UpdatePage(int pageIndex) {
    auto searcher = Searcher();
    if (!searcher) return;
    const CatalogPageCache& cache = searcher->RetrievedItemCache;
    int count = cache.TotalPageCount();
    int top = cache.HasNextPage() ? count : count - 1;
    // One page past the cached ones is allowed only if more can be fetched: with 2 cached pages,
    // asking for 5 gives 2 and a request, or 1 from the cache when there is no next page.
    pageIndex = std::max(0, std::min(pageIndex, top));
    if (pageIndex < count) {
        ShowPage(pageIndex);
        return;
    }
    SetSearching(true);
    engine::Ref<OnlineFeatureSearch> self(this);
    auto show = [self, pageIndex] {
        if (self) self->ShowPage(pageIndex);
    };
    Request(cache.ContinuationToken, show, show);
}

void OnlineFeatureSearch::ShowPage(int pageIndex) {
    // Comes before the searcher check so that the overlay goes even on the early return.
    SetSearching(false);
    auto searcher = Searcher();
    if (!searcher) return;
    CatalogPageCache& cache = searcher->RetrievedItemCache;
    engine::Log::Info("Retrieved up to " + std::to_string(cache.TotalPageCount()) + " pages");
    auto items = cache.GetPage(pageIndex);
    if (onSearchResultRetrieved) onSearchResultRetrieved(items);
    int count = cache.TotalPageCount();
    bool hasNext = pageIndex < count - 1 || (pageIndex == count - 1 && cache.HasNextPage());
    if (pageIndexer) pageIndexer->UpdateIndex(pageIndex, hasNext);
}
