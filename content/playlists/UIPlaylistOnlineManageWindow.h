// UIPlaylistOnlineManageWindow: the online playlist window's own uploads.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "content/playlists/PlaylistListControllerOnlineManage.h"

// Passes both login and opening on to the controller of the uploads. The window keeps no state of
// its own, so what either event does to the list is decided in that controller.
class UIPlaylistOnlineManageWindow : public UIOnlineWindowBase {
public:
    engine::Ref<PlaylistListControllerOnlineManage> controllerManage;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override {
        if (controllerManage) controllerManage->OnUserAuthenticated(account);
    }
    void OnWindowOpened() override {
        if (controllerManage) controllerManage->OnWindowOpened();
    }

protected:
    bool WantsUpdates() const override { return false; }
};
