// UIPlaylistOnlineSearchWindow: the online playlist window's search category.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "content/playlists/PlaylistListControllerOnlineSearch.h"

// Hands the search controller the account at login and tells it of each opening. It requests no
// update itself, unlike the favourites window, so filling the list is left to the controller.
class UIPlaylistOnlineSearchWindow : public UIOnlineWindowBase {
public:
    engine::Ref<PlaylistListControllerOnlineSearch> controllerSearch;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override {
        if (controllerSearch) controllerSearch->OnUserAuthenticated(account);
    }
    void OnWindowOpened() override {
        if (controllerSearch) controllerSearch->OnWindowOpened();
    }

protected:
    bool WantsUpdates() const override { return false; }
};
