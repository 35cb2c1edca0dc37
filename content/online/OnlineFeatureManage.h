// OnlineFeatureManage: the player's own uploaded items, 50 a page, with edit and delete.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/online/CatalogPageCache.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class CanvasGroup;
}
class PageIndexer;

class OnlineFeatureManage : public engine::Component {
public:
    static constexpr float TimeBlockerFade = 0.3f;
    static constexpr int ResultsPerPage = 50;

    using UploadedResultRetrievedCallback =
        std::function<void(const std::vector<engine::backend::CatalogItem>&)>;

    struct EditFileInfo {
        // Changed in place: the row that shows it sees the new texts.
        std::shared_ptr<engine::backend::CatalogItem> retrievedCatalogItem;
        std::string title;
        std::string description;
        std::function<void(const engine::backend::CatalogItem&)> callback;
    };
    struct DeleteFileInfo {
        std::string onlineId;
        std::string name;
        std::function<void()> callback;
    };
    struct InitializeParameters {
        UploadedResultRetrievedCallback onUploadedResultRetrieved;
    };

    // Editor-set.
    engine::Ref<engine::ui::CanvasGroup> globalBlocker;
    engine::Ref<engine::ui::CanvasGroup> canvasSearchBlocker;
    engine::Ref<PageIndexer> pageIndexer;

    CatalogPageCache RetrievedItemsCache{ResultsPerPage};

    void Initialize(const InitializeParameters& parameters);
    void StartRetrieveUploaded();
    void UpdatePage(int pageIndex);
    // Only the "NEUTRAL" title and description change; the rest goes back as retrieved.
    void StartUpdate(const EditFileInfo& info);
    // Asks first; only "Yes" sends the deletion.
    void StartDelete(const DeleteFileInfo& info);

protected:
    bool WantsUpdates() const override { return false; }

private:
    void Request(const std::string& continuationToken, int pageIndex);
    void ShowPage(int pageIndex);
    void RequestFailed(const engine::backend::BackendError& error);

    UploadedResultRetrievedCallback onUploadedResultRetrieved;
};
