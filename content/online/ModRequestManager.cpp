// Upload jobs (URLs, PUTs, the item) and content downloads.
#include "content/online/ModRequestManager.h"

#include <exception>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"

namespace {

using engine::backend::BackendClient;
using engine::backend::BackendError;
using engine::backend::CatalogItem;

// One shared slot for the setter and the getter; null until a logo is set.
std::shared_ptr<const engine::Texture2D>& Logo() {
    static std::shared_ptr<const engine::Texture2D> logo;
    return logo;
}

// Stops the transfer when the step ends early (its object went away).
struct CancelUnfinished {
    // Holds its own pointer to the request, so the request still exists when the destructor looks
    // at it.
    engine::HttpRequestPtr request;
    ~CancelUnfinished() {
        if (request && !request->IsDone()) request->Cancel();
    }
};

// State of one upload, shared by the callbacks of all its requests and freed when the last of them
// is released. pendingUrls holds the addresses whose transfer has not yet succeeded.
struct UploadJob {
    std::shared_ptr<UgcUploadInfo> info;
    std::set<std::string> pendingUrls;
};

// Last step of an upload, reached only when every file has been transferred. The contents are read
// here because OnUploadUrls has by then entered the ids and addresses of the files.
void CreateItem(const std::shared_ptr<UploadJob>& job) {
    const UgcUploadInfo& info = *job->info;
    CatalogItem item;
    item.Type = "ugc";
    item.Title["NEUTRAL"] = info.title;
    item.Description["NEUTRAL"] = info.description;
    item.ContentType = info.contentType;
    item.DisplayVersion = info.displayVersion;
    item.Tags = info.tags;
    item.Contents = info.GetContents();
    BackendClient::CreateDraftItem(
        item, true, [job](const CatalogItem& created) { job->info->OnUploadComplete(created); },
        [job](const BackendError& error) { job->info->OnUploadError(error); });
}

void OnTransferEnded(const std::shared_ptr<UploadJob>& job, const std::string& url,
                     const engine::HttpResponse& response) {
    // Transfers run side by side, so others may still finish after one has failed. Their answers
    // are dropped here, and the job reports one outcome.
    if (job->info->HasEnded()) return;
    if (response.result != engine::HttpResult::Success) {
        engine::Log::Error("Failed to upload file to " + engine::Http::UrlForLog(url) + " (" +
                           std::to_string(int64_t(response.responseCode)) + "): " + response.error);
        // Passes no error because the failure came from the transfer, not from a backend answer.
        job->info->OnUploadError(std::nullopt);
        return;
    }
    // With three files, the first two successes leave two addresses and then one; the third
    // empties the set and creates the item.
    job->pendingUrls.erase(url);
    if (!job->pendingUrls.empty()) return;
    engine::Log::Info("All files uploaded successfully");
    CreateItem(job);
}

void OnUploadUrls(const std::shared_ptr<UploadJob>& job,
                  const std::vector<engine::backend::UploadUrl>& urls) {
    // All addresses are entered before the first transfer starts. Were they added one at a time, a
    // transfer that ended early could empty the set and create the item with files still missing.
    for (const auto& u : urls) job->pendingUrls.insert(u.Url);
    for (const auto& u : urls) {
        // Files are matched by name, so the answer may list them in any order.
        UgcFile* file = job->info->GetUgcFileOfName(u.FileName);
        if (!file) {
            engine::Log::Error("Failed to find file " + u.FileName + " to upload");
            job->info->OnUploadError(std::nullopt);
            // Transfers started in earlier rounds are not cancelled; their answers end at the
            // HasEnded check in OnTransferEnded.
            return;
        }
        file->FileId = u.Id;
        file->Url = u.Url;
        std::vector<uint8_t> bytes;
        try {
            bytes = engine::Files::ReadAllBytes(file->FilePath);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());
            job->info->OnUploadError(std::nullopt);
            return;
        }
        // A copy for the callback, which runs after the list of addresses may be gone.
        std::string url = u.Url;
        engine::Http::Put(
            url, std::move(bytes), {{"comp", "blob"}, {"x-ms-blob-type", "blockblob"}},
            ModRequestManager::UploadTimeoutSeconds,
            [job, url](const engine::HttpResponse& r) { OnTransferEnded(job, url, r); });
    }
    // An answer naming no file would leave nothing to wait for.
    if (urls.empty()) job->info->OnUploadError(std::nullopt);
}

}  // namespace

void ModRequestManager::StartUploadFiles(std::shared_ptr<UgcUploadInfo> uploadInfo) {
    if (!uploadInfo) return;
    auto job = std::make_shared<UploadJob>();
    // From here the job owns the upload info, and each callback keeps the job alive, so the caller
    // need not hold on to it.
    job->info = std::move(uploadInfo);
    BackendClient::CreateUploadUrls(
        job->info->GetUploadInfo(),
        [job](const std::vector<engine::backend::UploadUrl>& urls) { OnUploadUrls(job, urls); },
        [job](const BackendError& error) { job->info->OnUploadError(error); });
}

// Takes the item by value, because a coroutine outlives the call and a reference could dangle
// after the first wait.
engine::Coroutine ModRequestManager::DownloadCatalogItem(CatalogItem item,
                                                         std::function<void(float)> onProgress,
                                                         DownloadComplete onComplete) {
    // An item without contents gives the same empty answer as a failed transfer, so callers handle
    // both alike.
    if (item.Contents.empty()) {
        if (onComplete) onComplete(std::nullopt, std::nullopt);
        co_return;
    }
    // Only the first content is downloaded; further ones are ignored.
    const engine::backend::CatalogContent content = item.Contents.front();
    auto request = engine::Http::Get(content.Url, nullptr, nullptr);
    // Covers a coroutine destroyed at one of the waits below, where the code after the loop would
    // never run.
    CancelUnfinished guard{request};
    if (onProgress) onProgress(0.0f);
    co_await engine::WaitForNextFrame{};
    // Polled once per frame. The loop ends as soon as the request is done, so a progress of 1 may
    // never be reported; onComplete is what marks the end.
    while (!request->IsDone()) {
        if (onProgress) onProgress(request->DownloadProgress());
        co_await engine::WaitForNextFrame{};
    }
    const engine::HttpResponse& response = request->Response();
    if (response.result == engine::HttpResult::Success) {
        // A copy, since the response belongs to the request and is only readable here; the copy
        // can then be moved to the callback.
        std::vector<uint8_t> bytes = response.body;
        if (onComplete) onComplete(std::move(bytes), content.Type);
    } else {
        engine::Log::Error(std::string("Download failed (") + engine::ToString(response.result) +
                           "): " + response.error);
        if (onComplete) onComplete(std::nullopt, std::nullopt);
    }
}

void ModRequestManager::SetDefaultModLogo(const engine::ui::SpritePtr& sprite) {
    // Keeps the texture alone, so the sprite need not stay alive; a null sprite clears the logo.
    Logo() = sprite ? sprite->texture : nullptr;
}

std::shared_ptr<const engine::Texture2D> ModRequestManager::DefaultModLogo() {
    return Logo();
}
