// OnlineFeatureUpload: staging, the upload job and its outcome.
#include "content/online/OnlineFeatureUpload.h"

#include <exception>
#include <memory>

#include "content/online/ModRequestManager.h"
#include "content/online/OnlineAlerts.h"
#include "content/online/UgcUploadHelper.h"
#include "engine/core/Log.h"
#include "menus/widgets/CanvasExtensions.h"

// Fades the blocker in, prepares the one local file, then hands ModRequestManager a job that
// carries both outcome callbacks. Since the blocker goes up before the file step, each way out has
// to fade it out again: the failure lambda does so for a local exception and for a job error, the
// completion callback for a success. Both hold a Ref to the component and test it before touching
// the blocker; the log, the alert and the caller's callback run without that test.
void OnlineFeatureUpload::StartUpload(const UploadFileInfo& info) {
    CanvasExtensions::SetVisible(globalBlocker.Get(), true, TimeBlockerFade);
    engine::Ref<OnlineFeatureUpload> self(this);
    auto failed = [self](const std::optional<engine::backend::BackendError>& error) {
        if (self) CanvasExtensions::SetVisible(self->globalBlocker.Get(), false, TimeBlockerFade);
        engine::Log::Error("Failed to upload: " + (error ? error->GenerateErrorReport()
                                                         : std::string("a file step failed")));
        OnlineAlerts::BackendFailed("UploadFailed", "UploadFailedMessage",
                                    error ? error->HttpCode : 0);
    };
    try {
        UgcUploadHelper::PrepareFilesForUpload({info.filePath});
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        failed(std::nullopt);
        return;
    }
    auto job = std::make_shared<UgcUploadInfo>();
    job->title = info.title;
    job->description = info.description;
    job->contentType = info.contentType;
    job->displayVersion = DisplayVersion;
    job->ugcFiles.emplace_back(info.fileContentType, info.filePath);
    // Copied out of info, a reference the caller may have let go by the time the job completes.
    auto callback = info.callback;
    job->uploadCompleteCallback = [self, callback](const engine::backend::CatalogItem& item) {
        if (self) CanvasExtensions::SetVisible(self->globalBlocker.Get(), false, TimeBlockerFade);
        engine::Log::Info("Upload Success");
        if (callback) callback(item);
    };
    job->uploadErrorCallback = failed;
    ModRequestManager::StartUploadFiles(job);
}
