// PlaylistUI: the title screen's playlist panel: its local and online tabs, and starting a
// playlist (fetching its missing downloaded tasks first, then loading "Play").
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/playlists/PlaylistBase.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/net/BackendRecords.h"

class UIPlaylistWindowBase;
class UIPlaylistLocalWindow;
class UIPlaylistOnlineWindow;
class VerticalTabSwitcher;
namespace engine::ui {
class CanvasGroup;
}

class PlaylistUI : public engine::Component {
public:
    class TabButtonWindowCollection {
    public:
        void AddWindow(UIPlaylistWindowBase* window);
        int Count() const { return int(windows.size()); }
        int GetIndex(const UIPlaylistWindowBase* window) const;
        // Shows the window at `index` and hides the others.
        void SelectWindow(int index);

    private:
        std::vector<engine::Ref<UIPlaylistWindowBase>> windows;
    };

    // Seconds between two item requests of the start flow.
    static constexpr float RequestInterval = 1.0f;

    static engine::Ref<PlaylistUI> instance;

    // Editor-set.
    engine::Ref<VerticalTabSwitcher> tabSwitcher;
    engine::Ref<UIPlaylistLocalWindow> windowLocal;
    engine::Ref<UIPlaylistOnlineWindow> windowOnline;

    PlaylistUI();
    ~PlaylistUI() override;

    void OpenPanel();
    void Close();
    // Fetches the playlist's downloaded tasks that are not on the device, then starts it.
    // A playlist with no task on the device after that starts no run.
    void StartPlaylist(std::shared_ptr<PlaylistBase> playlist, bool endless, bool shuffle);
    void OpenUploadWindow();
    // Loads the scene behind the loading overlay.
    static engine::Coroutine LoadSceneAsync(std::string sceneName);

    TabButtonWindowCollection& PlaylistWindows() { return playlistWindows; }
    // The last start's names that could not be fetched.
    const std::vector<std::string>& FailedTaskNames() const { return start.failedTaskNames; }
    bool Starting() const { return start.playlist != nullptr; }

protected:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

private:
    struct StartState {
        std::shared_ptr<PlaylistBase> playlist;
        bool endless = false;
        bool shuffle = false;
        // Online id to the entry's info, in first-seen order.
        std::vector<std::pair<std::string, GeneralTaskInfo>> unCachedOnlineTasks;
        std::vector<engine::backend::CatalogItem> retrievedCatalogItems;  // a stack
        std::vector<std::string> failedTaskNames;
        int completedRequests = 0;
        int requestsTotal = 0;
    };

    engine::ui::CanvasGroup* Canvas();
    engine::Coroutine RequestItems(std::vector<std::string> keys, int generation);
    void OnItemAnswered(const std::string& key);
    void DownloadNext(int index, int total);
    void Load();
    void SetOverlayProgress(float percent);
    bool RemoveKey(const std::string& key, GeneralTaskInfo* info);

    TabButtonWindowCollection playlistWindows;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    bool windowsAdded = false;
    StartState start;
    int generation = 0;
};
