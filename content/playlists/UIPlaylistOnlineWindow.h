// UIPlaylistOnlineWindow: the playlist panel's online tab: a bar of category tabs over the
// online playlist windows (search, favourites, own uploads, upload), behind the login.
#pragma once

#include <string>
#include <vector>

#include "content/playlists/UIPlaylistWindowBase.h"
#include "engine/core/Object.h"

class TrainingCategoryPickerElement;
class UIOnlineAuthentication;
class UIOnlineWindowBase;

class UIPlaylistOnlineWindow : public UIPlaylistWindowBase {
public:
    static constexpr const char* UploadCategoryName = "Upload";

    struct WindowCategorySet {
        engine::Ref<TrainingCategoryPickerElement> picker;
        engine::Ref<UIOnlineWindowBase> window;
        std::string categoryName;
    };

    // Editor-set.
    std::vector<WindowCategorySet> windows;
    engine::Ref<UIOnlineAuthentication> authWindow;

    // The first time: the tabs, the first window, then the login, which tells every window.
    // Later: the window shown last stays, without a new login.
    void OnWindowOpened() override;
    void SwitchTab(int index);
    // Clicks the first category named "Upload".
    void OpenUploadTab();

    bool Initialized() const { return initialized; }
    // The index of the window shown, or -1.
    int ShownTab() const { return shownTab; }

private:
    bool initialized = false;
    int shownTab = -1;
};
