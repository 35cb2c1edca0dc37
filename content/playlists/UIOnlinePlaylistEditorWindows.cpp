// The playlist editor's online windows: what each tells its picker.
#include "content/playlists/UIOnlinePlaylistEditorWindows.h"

#include "content/playlists/TaskListControllerPlaylistOnlineSearch.h"

// Ties each online window to its picker: Awake makes the window the picker's parent, to which
// confirmed tasks come back. The search list is filled at the first login only, whereas the
// favourites ignore login and are rebuilt at every opening, before the picker hears of it.
void UIOnlinePlaylistEditorSearchWindow::Awake() {
    if (controllerSearch) controllerSearch->Initialize(this);
}

void UIOnlinePlaylistEditorSearchWindow::OnUserAuthenticated(
    const engine::backend::UserAccountInfo&) {
    if (controllerSearch) controllerSearch->OnUserAuthenticated();
}

void UIOnlinePlaylistEditorSearchWindow::OnWindowOpened() {
    if (controllerSearch) controllerSearch->OnWindowOpened();
}

void UIOnlinePlaylistEditorFavoriteWindow::Awake() {
    if (controllerFavorite) controllerFavorite->Initialize(this);
}

void UIOnlinePlaylistEditorFavoriteWindow::OnWindowOpened() {
    if (!controllerFavorite) return;
    controllerFavorite->ForceUpdateTaskList();
    controllerFavorite->OnWindowOpened();
}
