// PlaylistTaskFetcher: what starting a playlist needs of the online module to fetch downloaded
// tasks that are not on the device: the sign-in, one catalogue item, one task's download.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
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
    // Downloads the item's task and caches it as a timed step of `runner`: progress 0..1,
    // then `onDone` with success.
    virtual void DownloadTask(engine::Component& runner, const engine::backend::CatalogItem& item,
                              std::function<void(float)> onProgress,
                              std::function<void(bool)> onDone) = 0;

    // The fetcher the start flow uses (the backend one unless replaced).
    static PlaylistTaskFetcher& Current();
    static void SetCurrent(std::shared_ptr<PlaylistTaskFetcher> fetcher);
};

// The configured backend (the stand-in server by default): the item-get call, the online
// module's download of the item's content and its task downloader, which caches the task (or
// shows its own failure alert).
class BackendPlaylistTaskFetcher : public PlaylistTaskFetcher {
public:
    // The online module's sign-in (its authentication overlay); none: sign-in cannot be done.
    static std::function<void(std::function<void()> onSignedIn)> signIn;

    bool IsSignedIn() override;
    void SignIn(std::function<void()> onSignedIn, std::function<void()> onFailed) override;
    void GetItem(const std::string& itemId, ItemCallback onSuccess, ErrorCallback onError) override;
    void DownloadTask(engine::Component& runner, const engine::backend::CatalogItem& item,
                      std::function<void(float)> onProgress,
                      std::function<void(bool)> onDone) override;
};
