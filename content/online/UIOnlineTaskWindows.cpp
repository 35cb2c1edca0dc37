// The online tab's inner windows: what each tells its controller.
#include "content/online/UIOnlineTaskWindows.h"

#include "content/online/TaskListControllerOnlineLocal.h"
#include "content/online/TaskListControllerOnlineSearch.h"
#include "content/online/TaskListControllerOnlineUploaded.h"

// Passes sign-in and opening events from each online window to the list controller set in the
// editor. The windows keep no state of their own, and an unset controller turns the event into a
// no-op.
void UIOnlineSearchWindow::OnUserAuthenticated(const engine::backend::UserAccountInfo&) {
    if (controllerSearch) controllerSearch->OnUserAuthenticated();
}

void UIOnlineSearchWindow::OnWindowOpened() {
    if (controllerSearch) controllerSearch->OnWindowOpened();
}

void UIOnlineFavoriteWindow::OnWindowOpened() {
    if (!controllerFavorite) return;
    // The rows are rebuilt before the controller hears of the opening, so it works on the current
    // favourites and not on those of the last visit.
    controllerFavorite->ForceUpdateTaskList();
    controllerFavorite->OnWindowOpened();
}

void UIOnlineManageWindow::OnUserAuthenticated(const engine::backend::UserAccountInfo&) {
    if (uploadedController) uploadedController->OnUserAuthenticated();
}

void UIOnlineManageWindow::OnWindowOpened() {
    if (uploadedController) uploadedController->OnWindowOpened();
}

void UIOnlineUploadWindow::OnWindowOpened() {
    if (controllerLocal) controllerLocal->OnWindowOpened();
}
