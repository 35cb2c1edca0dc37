// UIPlaylistOnlineUploadWindow: the online playlist window's upload of a local playlist.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "content/playlists/PlaylistListControllerOnlineLocal.h"

// Tells the upload controller of each opening and drops the login event, so the controller gets no
// account from this window and has OnWindowOpened as its only signal from here.
class UIPlaylistOnlineUploadWindow : public UIOnlineWindowBase {
public:
    engine::Ref<PlaylistListControllerOnlineLocal> controllerUpload;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo&) override {}
    void OnWindowOpened() override {
        if (controllerUpload) controllerUpload->OnWindowOpened();
    }

protected:
    bool WantsUpdates() const override { return false; }
};
