// OnlineFeatureManage: own items, edit and delete.
#include "content/online/OnlineFeatureManage.h"

#include <algorithm>

#include "content/online/OnlineAlerts.h"
#include "content/online/PageIndexer.h"
#include "engine/core/Log.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/net/BackendClient.h"
#include "menus/AlertHelper.h"
#include "menus/widgets/CanvasExtensions.h"

using engine::backend::BackendClient;
using engine::backend::BackendError;

// Pages through the player's own draft items and edits or deletes them. StartRetrieveUploaded asks
// for the first page, Request puts the answer into RetrievedItemsCache, and ShowPage hands the
// page to the callback and updates the indexer. UpdatePage serves cached pages directly and goes
// to the backend only for the page after them. Initialize must come first, as it stores that
// callback and ties the indexer to UpdatePage. The request callbacks test an engine::Ref before
// they touch the component, in case it is gone by then.
void OnlineFeatureManage::Initialize(const InitializeParameters& parameters) {
    onUploadedResultRetrieved = parameters.onUploadedResultRetrieved;
    if (pageIndexer) pageIndexer->Initialize([this](int page) { UpdatePage(page); });
}

void OnlineFeatureManage::StartRetrieveUploaded() {
    CanvasExtensions::SetVisible(canvasSearchBlocker.Get(), true);
    Request("", 0);
}

void OnlineFeatureManage::Request(const std::string& continuationToken, int pageIndex) {
    engine::backend::DraftItemsRequest request;
    request.Count = ResultsPerPage;
    request.Filter = "type eq 'ugc'";
    request.ContinuationToken = continuationToken;
    // An empty token asks for the start of the list, so the cache is told that this is a new
    // search and not a further page.
    bool newSearch = continuationToken.empty();
    engine::Ref<OnlineFeatureManage> self(this);
    BackendClient::GetEntityDraftItems(
        request,
        [self, newSearch, pageIndex](const engine::backend::ItemPage& page) {
            if (!self) return;
            self->RetrievedItemsCache.OnSearchResultsRetrieved(page.Items, page.ContinuationToken,
                                                               newSearch);
            self->ShowPage(pageIndex);
        },
        [self](const BackendError& error) {
            engine::Log::Error("Search failed: " + error.GenerateErrorReport());
            if (self)
                CanvasExtensions::SetVisible(self->canvasSearchBlocker.Get(), false,
                                             TimeBlockerFade);
            // Needs nothing of the component, so the player hears of the failure even when it is
            // gone.
            OnlineAlerts::BackendFailed("SearchFailed", "SearchFailedMessage", error.HttpCode);
        });
}

void OnlineFeatureManage::UpdatePage(int pageIndex) {
    int count = RetrievedItemsCache.TotalPageCount();
    int top = RetrievedItemsCache.HasNextPage() ? count : count - 1;
    // The range is the cached pages, plus one if more can be fetched. With 3 cached pages, asking
    // for 7 gives 3 and a request if there is a next page, otherwise 2 from the cache. With none
    // cached the outer max turns -1 into 0, which leads to a request.
    pageIndex = std::max(0, std::min(pageIndex, top));
    if (pageIndex < count) {
        ShowPage(pageIndex);
        return;
    }
    CanvasExtensions::SetVisible(canvasSearchBlocker.Get(), true);
    Request(RetrievedItemsCache.ContinuationToken, pageIndex);
}

void OnlineFeatureManage::ShowPage(int pageIndex) {
    CanvasExtensions::SetVisible(canvasSearchBlocker.Get(), false, TimeBlockerFade);
    auto items = RetrievedItemsCache.GetPage(pageIndex);
    if (onUploadedResultRetrieved) onUploadedResultRetrieved(items);
    int count = RetrievedItemsCache.TotalPageCount();
    // With 3 cached pages, 0 and 1 have a next page in the cache; page 2 has one only if the cache
    // reports more to fetch.
    bool hasNext =
        pageIndex < count - 1 || (pageIndex == count - 1 && RetrievedItemsCache.HasNextPage());
    if (pageIndexer) pageIndexer->UpdateIndex(pageIndex, hasNext);
}

// Shared by edit and delete, which both raise the global blocker before their request; it must
// come down here too, or it would stay up after a failure.
void OnlineFeatureManage::RequestFailed(const BackendError& error) {
    CanvasExtensions::SetVisible(globalBlocker.Get(), false, TimeBlockerFade);
    engine::Log::Error("Failed to process request: " + error.GenerateErrorReport());
    OnlineAlerts::BackendFailed("RequestFailed", "RequestFailedMessage", error.HttpCode);
}

void OnlineFeatureManage::StartUpdate(const EditFileInfo& info) {
    if (!info.retrievedCatalogItem) return;
    CanvasExtensions::SetVisible(globalBlocker.Get(), true, TimeBlockerFade);
    // Set before the call because the request carries this same item.
    info.retrievedCatalogItem->Title["NEUTRAL"] = info.title;
    info.retrievedCatalogItem->Description["NEUTRAL"] = info.description;
    engine::Ref<OnlineFeatureManage> self(this);
    // Copied out of info, a reference that may be gone when the answer comes.
    auto callback = info.callback;
    BackendClient::UpdateDraftItem(
        *info.retrievedCatalogItem, true,
        [self, callback](const engine::backend::CatalogItem& item) {
            if (self)
                CanvasExtensions::SetVisible(self->globalBlocker.Get(), false, TimeBlockerFade);
            if (callback) callback(item);
        },
        [self](const BackendError& error) {
            if (self) self->RequestFailed(error);
        });
}

void OnlineFeatureManage::StartDelete(const DeleteFileInfo& info) {
    using engine::LocalizationSettings;
    engine::Ref<OnlineFeatureManage> self(this);
    AlertHelper::Alert(
        LocalizationSettings::GetLocalizedString("NativeText", "DeleteTask"),
        LocalizationSettings::GetLocalizedString("NativeText", "DeleteTaskConfirm", info.name),
        LocalizationSettings::GetLocalizedString("GlobalTerms", "Yes"),
        LocalizationSettings::GetLocalizedString("GlobalTerms", "No"), [self, info](int index) {
            // Index 0 is "Yes", the first button passed above. Another answer, or a component that
            // is gone by now, ends here with no request sent.
            if (index != 0 || !self) return;
            CanvasExtensions::SetVisible(self->globalBlocker.Get(), true, TimeBlockerFade);
            BackendClient::DeleteItem(
                info.onlineId,
                [self, callback = info.callback] {
                    if (self)
                        CanvasExtensions::SetVisible(self->globalBlocker.Get(), false,
                                                     TimeBlockerFade);
                    if (callback) callback();
                },
                [self](const BackendError& error) {
                    if (self) self->RequestFailed(error);
                });
        });
}
