// UIPlaylistOnlineFavoriteWindow: the online playlist window's favourites, rebuilt when shown.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "content/playlists/PlaylistListControllerOnlineSearch.h"

// Asks the controller for a fresh list at every opening and ignores login, so signing in does not
// fill the favourites through this window.
class UIPlaylistOnlineFavoriteWindow : public UIOnlineWindowBase {
public:
    engine::Ref<PlaylistListControllerOnlineSearch> controllerFavorite;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo&) override {}
    void OnWindowOpened() override {
        if (!controllerFavorite) return;
        // Comes first, so the controller hears of the opening after the update was requested.
        controllerFavorite->ForceUpdateTaskList();
        controllerFavorite->OnWindowOpened();
    }

protected:
    bool WantsUpdates() const override { return false; }
};
