// PlaylistTaskFetcher: the backend implementation over the backend client and the online module.
#include "content/playlists/PlaylistTaskFetcher.h"

#include "content/online/ModRequestManager.h"
#include "content/online/TaskDownloader.h"
#include "engine/core/Log.h"
#include "engine/net/BackendClient.h"

namespace {
// Holds the one fetcher the playlist start uses and implements it on top of the backend client and
// the online download classes. Current creates the backend version on first use unless SetCurrent
// has put another in the slot. Results come back through callbacks, so callers must keep their own
// state until these run.
std::shared_ptr<PlaylistTaskFetcher>& Slot() {
    static std::shared_ptr<PlaylistTaskFetcher> fetcher;
    return fetcher;
}
}  // namespace

std::function<void(std::function<void()>)> BackendPlaylistTaskFetcher::signIn;

PlaylistTaskFetcher& PlaylistTaskFetcher::Current() {
    // Setting a null fetcher therefore brings back the backend one on the next call.
    if (!Slot()) Slot() = std::make_shared<BackendPlaylistTaskFetcher>();
    // The reference is borrowed from the slot, and a later SetCurrent can destroy the object
    // behind it.
    return *Slot();
}

void PlaylistTaskFetcher::SetCurrent(std::shared_ptr<PlaylistTaskFetcher> fetcher) {
    Slot() = std::move(fetcher);
}

bool BackendPlaylistTaskFetcher::IsSignedIn() {
    return engine::backend::BackendClient::IsEntityLoggedIn();
}

void BackendPlaylistTaskFetcher::SignIn(std::function<void()> onSignedIn,
                                        std::function<void()> onFailed) {
    if (signIn) {
        // The hook receives the success callback alone, so onFailed runs just when no hook is set.
        signIn(std::move(onSignedIn));
        return;
    }
    engine::Log::Error("playlist start: no sign-in is available for downloaded tasks");
    if (onFailed) onFailed();
}

void BackendPlaylistTaskFetcher::GetItem(const std::string& itemId, ItemCallback onSuccess,
                                         ErrorCallback onError) {
    engine::backend::BackendClient::GetItem(itemId, std::move(onSuccess), std::move(onError));
}

void BackendPlaylistTaskFetcher::DownloadTask(engine::Component& runner,
                                              const engine::backend::CatalogItem& item,
                                              std::function<void(float)> onProgress,
                                              std::function<void(bool)> onDone) {
    runner.StartCoroutine(ModRequestManager::DownloadCatalogItem(
        item, std::move(onProgress),
        [item, onDone](const std::optional<std::vector<uint8_t>>& bytes,
                       const std::optional<std::string>& typeTag) {
            TaskDownloader::OnDownloadComplete(
                bytes, typeTag, item, [onDone](const auto&) { onDone(true); },
                [onDone] { onDone(false); });
        }));
}
