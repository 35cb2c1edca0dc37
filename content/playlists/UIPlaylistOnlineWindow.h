// UIPlaylistOnlineWindow: the playlist panel's online tab. Until the online playlist windows
// exist it shows its empty state: a text saying there is nothing online to show.
#pragma once

#include "content/playlists/UIPlaylistWindowBase.h"

class UIPlaylistOnlineWindow : public UIPlaylistWindowBase {
public:
    void OnWindowOpened() override {}
    // Opens the upload category; the empty state has none, so it only shows the window.
    void OpenUploadTab() { uploadTabRequested = true; }
    bool UploadTabRequested() const { return uploadTabRequested; }

private:
    bool uploadTabRequested = false;
};
