// PlaylistListGeneratorOnlineManage: the own items' page handler.
#include "content/playlists/PlaylistListGeneratorOnlineManage.h"

#include "content/online/OnlineFeatureManage.h"
#include "content/playlists/PlaylistListControllerOnlineManage.h"
#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "engine/core/Log.h"

// Lists the player's own uploads in two steps: Awake registers a page handler with the manage
// component, and an update only starts the retrieval. The old rows therefore stay until the
// handler receives a page and replaces them.
void PlaylistListGeneratorOnlineManage::Awake() {
    if (!manage) return;
    engine::Ref<PlaylistListGeneratorOnlineManage> self(this);
    manage->Initialize({[self](const std::vector<engine::backend::CatalogItem>& items) {
        if (self) self->OnUploadedResultRetrieved(items);
    }});
}

void PlaylistListGeneratorOnlineManage::UpdatePlaylistList() {
    if (manage) manage->StartRetrieveUploaded();
}

void PlaylistListGeneratorOnlineManage::OnUploadedResultRetrieved(
    const std::vector<engine::backend::CatalogItem>& items) {
    DestroyRows();
    for (const engine::backend::CatalogItem& item : items) {
        if (item.ContentType != "Playlist") continue;
        AddRow(std::make_shared<PlaylistOnlinePlaceholder>(item));
        engine::Log::Warning(item.ToJson().dump());
    }
    // A manage controller is told only after all rows exist and makes the selection itself; with
    // another controller, or none, the first row is selected here.
    if (auto* controller = dynamic_cast<PlaylistListControllerOnlineManage*>(Controller()))
        controller->OnPlaylistListUpdateComplete();
    else
        SelectFirstOrNone();
}
