// PlaylistTaskFetcher: the backend implementation over the backend client and HTTP.
#include "content/playlists/PlaylistTaskFetcher.h"

#include "engine/core/Log.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"

namespace {
std::shared_ptr<PlaylistTaskFetcher>& Slot() {
    static std::shared_ptr<PlaylistTaskFetcher> fetcher;
    return fetcher;
}
bool IsHttpUrl(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

std::function<bool(const engine::backend::CatalogItem&, const std::vector<uint8_t>&)>
    BackendPlaylistTaskFetcher::cacheDownloadedTask;
std::function<void(std::function<void()>)> BackendPlaylistTaskFetcher::signIn;

PlaylistTaskFetcher& PlaylistTaskFetcher::Current() {
    if (!Slot()) Slot() = std::make_shared<BackendPlaylistTaskFetcher>();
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

void BackendPlaylistTaskFetcher::DownloadTask(const engine::backend::CatalogItem& item,
                                              std::function<void(float)> onProgress,
                                              std::function<void(bool)> onDone) {
    if (item.Contents.empty() || !IsHttpUrl(item.Contents.front().Url)) {
        engine::Log::Error("download failed: the item has no http(s) content: " + item.Id);
        onDone(false);
        return;
    }
    engine::Http::Get(item.Contents.front().Url, std::move(onProgress),
                      [item, onDone](const engine::HttpResponse& response) {
                          if (response.result != engine::HttpResult::Success) {
                              engine::Log::Error("download failed: " + item.Id + ": " +
                                                 response.error);
                              onDone(false);
                              return;
                          }
                          onDone(cacheDownloadedTask && cacheDownloadedTask(item, response.body));
                      });
}
