// PlaylistTaskFetcher: what starting a playlist needs of the online module to fetch downloaded
// tasks that are not on the device: the sign-in, one catalogue item, one task's download.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/BackendRecords.h"

class PlaylistTaskFetcher {
public:
    using ItemCallback = std::function<void(const engine::backend::CatalogItem&)>;
    using ErrorCallback = std::function<void(const engine::backend::BackendError&)>;

    virtual ~PlaylistTaskFetcher() = default;

    virtual bool IsSignedIn() = 0;
    // Signs in; `onSignedIn` runs only after a successful sign-in (a failed one is the
    // sign-in's own business), `onFailed` when it cannot be done at all.
    virtual void SignIn(std::function<void()> onSignedIn, std::function<void()> onFailed) = 0;
    // The item-get call of the backend, for one item id.
    virtual void GetItem(const std::string& itemId, ItemCallback onSuccess,
                         ErrorCallback onError) = 0;
    // Downloads the item's task and caches it: progress 0..1, then `onDone` with success.
    virtual void DownloadTask(const engine::backend::CatalogItem& item,
                              std::function<void(float)> onProgress,
                              std::function<void(bool)> onDone) = 0;

    // The fetcher the start flow uses (the backend one unless replaced).
    static PlaylistTaskFetcher& Current();
    static void SetCurrent(std::shared_ptr<PlaylistTaskFetcher> fetcher);
};

// The configured backend (the stand-in server by default). The item's first content is fetched
// over http(s) and handed to `cacheDownloadedTask`, which the online module installs to decode
// and cache the task (false when it fails); until it does, every download fails.
class BackendPlaylistTaskFetcher : public PlaylistTaskFetcher {
public:
    static std::function<bool(const engine::backend::CatalogItem&, const std::vector<uint8_t>&)>
        cacheDownloadedTask;
    // The online module's sign-in (its authentication overlay); none: sign-in cannot be done.
    static std::function<void(std::function<void()> onSignedIn)> signIn;

    bool IsSignedIn() override;
    void SignIn(std::function<void()> onSignedIn, std::function<void()> onFailed) override;
    void GetItem(const std::string& itemId, ItemCallback onSuccess, ErrorCallback onError) override;
    void DownloadTask(const engine::backend::CatalogItem& item,
                      std::function<void(float)> onProgress,
                      std::function<void(bool)> onDone) override;
};
