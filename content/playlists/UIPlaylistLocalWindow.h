// UIPlaylistLocalWindow: the playlist panel's local tab.
#pragma once

#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/UIPlaylistWindowBase.h"

// Forwards the tab's opening to the local playlist controller; with no controller set, opening the
// tab does nothing here.
class UIPlaylistLocalWindow : public UIPlaylistWindowBase {
public:
    engine::Ref<PlaylistListControllerLocal> controllerLocal;  // editor-set

    void OnWindowOpened() override {
        if (controllerLocal) controllerLocal->OnWindowOpened();
    }
};
