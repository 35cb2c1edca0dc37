// UIPlaylistOnlineWindow: the category tabs and the login of the online playlist windows.
#include "content/playlists/UIPlaylistOnlineWindow.h"

#include "content/online/UIOnlineAuthentication.h"
#include "content/online/UIOnlineWindowBase.h"
#include "menus/training/TrainingCategoryPickerElement.h"

void UIPlaylistOnlineWindow::OnWindowOpened() {
    if (initialized) return;
    initialized = true;
    engine::Ref<UIPlaylistOnlineWindow> self(this);
    for (size_t i = 0; i < windows.size(); ++i)
        if (TrainingCategoryPickerElement* picker = windows[i].picker.Get())
            picker->Initialize(int(i), i == 0, [self](int index) {
                if (self) self->SwitchTab(index);
            });
    SwitchTab(0);
    if (UIOnlineAuthentication* auth = authWindow.Get())
        auth->StartAuthentication([self](const engine::backend::UserAccountInfo& account) {
            if (!self) return;
            // Walked on a copy: a window's handler may change the list.
            std::vector<engine::Ref<UIOnlineWindowBase>> inner;
            for (const WindowCategorySet& set : self->windows) inner.push_back(set.window);
            for (auto& window : inner)
                if (window) window->OnUserAuthenticated(account);
        });
}

void UIPlaylistOnlineWindow::SwitchTab(int index) {
    for (size_t i = 0; i < windows.size(); ++i) {
        if (int(i) != index)
            if (TrainingCategoryPickerElement* picker = windows[i].picker.Get()) picker->Deselect();
    }
    // Hide first, so that the shown window's OnWindowOpened sees the final state.
    for (size_t i = 0; i < windows.size(); ++i)
        if (int(i) != index && windows[i].window) windows[i].window->SetVisible(false);
    if (index >= 0 && size_t(index) < windows.size() && windows[size_t(index)].window) {
        shownTab = index;
        windows[size_t(index)].window->SetVisible(true);
    }
}

void UIPlaylistOnlineWindow::OpenUploadTab() {
    // The tabs are wired on the first opening; the share button may come first.
    if (!initialized) OnWindowOpened();
    for (const WindowCategorySet& set : windows)
        if (set.categoryName == UploadCategoryName) {
            if (set.picker) set.picker->OnClicked();
            return;
        }
}
