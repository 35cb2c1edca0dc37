// OnlineFeatureUpload: one local file uploaded as a new published item, behind a blocker.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class CanvasGroup;
}

class OnlineFeatureUpload : public engine::Component {
public:
    static constexpr float TimeBlockerFade = 0.3f;
    static constexpr const char* DisplayVersion = "1.0.0";

    struct UploadFileInfo {
        std::string title;
        std::string description;
        std::string filePath;         // the local file
        std::string fileContentType;  // the content record's type tag
        std::string contentType;      // the item's content type
        std::function<void(const engine::backend::CatalogItem&)> callback;
    };

    // Editor-set.
    engine::Ref<engine::ui::CanvasGroup> globalBlocker;

    // A failure hides the blocker, then shows the upload-failed alert (code 0 when a file
    // step failed rather than the backend).
    void StartUpload(const UploadFileInfo& info);

protected:
    bool WantsUpdates() const override { return false; }
};
