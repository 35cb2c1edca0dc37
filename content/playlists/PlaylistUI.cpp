// PlaylistUI: the panel's tabs and the start flow of a playlist.
#include "content/playlists/PlaylistUI.h"

#include <algorithm>

#include "content/playlists/PlaylistController.h"
#include "content/playlists/PlaylistOnlineBase.h"
#include "content/playlists/PlaylistTaskFetcher.h"
#include "content/playlists/UIPlaylistLocalWindow.h"
#include "content/playlists/UIPlaylistOnlineWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "game/play/GameController.h"
#include "game/tasks/GameList.h"
#include "menus/AlertHelper.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/CanvasExtensions.h"
#include "menus/widgets/VerticalTabSwitcher.h"

// Runs the playlist panel: its tabs, and the steps that turn a chosen playlist into a running
// game. StartPlaylist collects downloaded tasks missing from the device, RequestItems asks for
// their catalogue items, and DownloadNext fetches the tasks one after another. Load then hands the
// playlist to PlaylistController and opens the play scene. The steps share the `start` state, and
// each callback compares its captured generation with the current one, so an answer to an earlier
// start is dropped. Failed downloads are collected and reported in Load without stopping the
// start.
engine::Ref<PlaylistUI> PlaylistUI::instance;

namespace {
std::string L(const char* table, const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
}  // namespace

void PlaylistUI::TabButtonWindowCollection::AddWindow(UIPlaylistWindowBase* window) {
    windows.emplace_back(window);
}

int PlaylistUI::TabButtonWindowCollection::GetIndex(const UIPlaylistWindowBase* window) const {
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].Get() == window) return int(i);
    return -1;
}

// An index outside the list, such as the -1 from GetIndex, hides every window and shows none.
void PlaylistUI::TabButtonWindowCollection::SelectWindow(int index) {
    // Hide first, so that the shown window's OnWindowOpened sees the final state.
    for (size_t i = 0; i < windows.size(); ++i)
        if (int(i) != index && windows[i]) windows[i]->SetVisible(false);
    if (index >= 0 && size_t(index) < windows.size() && windows[size_t(index)])
        windows[size_t(index)]->SetVisible(true);
}

PlaylistUI::PlaylistUI() {
    instance = this;
}

PlaylistUI::~PlaylistUI() {
    // Another panel may have taken over the pointer by now, so it is cleared only when it still
    // names this one.
    if (instance.Get() == this) instance.Reset();
}

void PlaylistUI::Awake() {
    instance = this;
}

void PlaylistUI::OnEnable() {
    // The panel is activated on each opening, and without this guard the windows would be added
    // again each time.
    if (windowsAdded) return;
    windowsAdded = true;
    // The order of adding fixes the tab indexes: local is 0 and online is 1.
    playlistWindows.AddWindow(windowLocal.Get());
    playlistWindows.AddWindow(windowOnline.Get());
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get())
        tabs->Initialize(
            playlistWindows.Count(), [this](int i) { playlistWindows.SelectWindow(i); }, 0);
    else
        playlistWindows.SelectWindow(0);
}

engine::ui::CanvasGroup* PlaylistUI::Canvas() {
    // Looked up on first use and kept for later calls.
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    return canvas.Get();
}

void PlaylistUI::OpenPanel() {
    GetGameObject()->SetActive(true);
    CanvasExtensions::SetVisible(Canvas(), true);
}

void PlaylistUI::Close() {
    CanvasExtensions::SetVisible(Canvas(), false);
    GetGameObject()->SetActive(false);
}

void PlaylistUI::OpenUploadWindow() {
    // The index exists only once OnEnable has added the windows, so the panel must have been
    // active before this is called.
    int index = playlistWindows.GetIndex(windowOnline.Get());
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get())
        tabs->Select(index);
    else
        playlistWindows.SelectWindow(index);
    if (UIPlaylistOnlineWindow* online = windowOnline.Get()) online->OpenUploadTab();
}

void PlaylistUI::SetOverlayProgress(float percent) {
    if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->SetProgress(percent);
}

void PlaylistUI::StartPlaylist(std::shared_ptr<PlaylistBase> playlist, bool endless, bool shuffle) {
    // A set start.playlist marks a start in progress. Load releases it when there is nothing to
    // play, and keeps it while the play scene loads.
    if (!playlist || start.playlist) return;  // one start at a time
    start = StartState{};
    start.playlist = std::move(playlist);
    start.endless = endless;
    start.shuffle = shuffle;
    // Invalidates callbacks that still belong to an earlier start.
    ++generation;

    for (const GeneralTaskInfo& info : start.playlist->GetTaskInfos()) {
        const std::string& id = info.TaskId();
        // Needs no download: the task is not an online one, or its copy is already on the device.
        if (!GameList::IsOnlineTask(id) || GameList::IsOnlineOfficialTaskCached(id, nullptr))
            continue;
        if (!GameList::IsWellFormedOnlineTaskId(id)) {
            // Its id would name a request and a file: it fails like a download.
            start.failedTaskNames.push_back(info.TaskName());
            continue;
        }
        std::string key = GameList::ExtractOnlineId(id);
        // A task listed twice is fetched once, so two entries with the same online id count as one
        // request.
        bool seen = std::any_of(start.unCachedOnlineTasks.begin(), start.unCachedOnlineTasks.end(),
                                [&](const auto& e) { return e.first == key; });
        if (!seen) start.unCachedOnlineTasks.emplace_back(key, info);
    }
    // Malformed ids may already have added failures, and Load reports those even though nothing is
    // downloaded.
    if (start.unCachedOnlineTasks.empty()) {
        Load();
        return;
    }
    start.completedRequests = 0;
    // Fixed now because the list shrinks with each answer, while the progress needs the original
    // number.
    start.requestsTotal = int(start.unCachedOnlineTasks.size());

    PlaylistTaskFetcher& fetcher = PlaylistTaskFetcher::Current();
    engine::Ref<PlaylistUI> self(this);
    const int gen = generation;
    // May run long after this call, once the sign-in is done, so it looks up the panel again
    // through the reference and checks the generation.
    auto begin = [self, gen] {
        PlaylistUI* ui = self.Get();
        if (!ui || ui->generation != gen) return;
        engine::Log::Info(engine::Format("{0} tasks missing, downloading...",
                                         int(ui->start.unCachedOnlineTasks.size())));
        if (LoadingUI* overlay = LoadingUI::instance.Get())
            overlay->OpenWindow(LoadingUI::State::DownloadingTask);
        // The keys are copied because answers erase entries from unCachedOnlineTasks while
        // RequestItems is still going through them.
        std::vector<std::string> keys;
        for (auto& e : ui->start.unCachedOnlineTasks) keys.push_back(e.first);
        ui->StartCoroutine(ui->RequestItems(std::move(keys), gen));
    };
    if (fetcher.IsSignedIn()) {
        begin();
        return;
    }
    fetcher.SignIn(begin, [self, gen] {
        // No sign-in at all: the downloaded tasks cannot be fetched; the rest still plays.
        PlaylistUI* ui = self.Get();
        if (!ui || ui->generation != gen) return;
        // Each missing task is recorded as failed before the list is cleared, so that Load can
        // name them all.
        for (auto& e : ui->start.unCachedOnlineTasks) ui->start.failedTaskNames.push_back(e.second.TaskName());
        ui->start.unCachedOnlineTasks.clear();
        ui->Load();
    });
}

// The keys are taken by value so that they live in the coroutine's frame; a reference to the
// caller's vector would dangle after the first wait.
engine::Coroutine PlaylistUI::RequestItems(std::vector<std::string> keys, int gen) {
    engine::Ref<PlaylistUI> self(this);
    for (const std::string& key : keys) {
        PlaylistTaskFetcher::Current().GetItem(
            key,
            [self, gen, key](const engine::backend::CatalogItem& item) {
                PlaylistUI* ui = self.Get();
                if (!ui || ui->generation != gen) return;
                GeneralTaskInfo info("", "");
                // Claims the key. A second answer for the same key finds nothing and is dropped,
                // so it cannot be counted twice.
                if (!ui->RemoveKey(key, &info)) return;
                engine::Log::Info("Retrieved " + info.TaskName() + " catalog");
                ui->start.retrievedCatalogItems.push_back(item);
                ui->OnItemAnswered(key);
            },
            [self, gen, key](const engine::backend::BackendError& error) {
                PlaylistUI* ui = self.Get();
                if (!ui || ui->generation != gen) return;
                GeneralTaskInfo info("", "");
                if (!ui->RemoveKey(key, &info)) return;
                engine::Log::Error(error.GenerateErrorReport());
                ui->start.failedTaskNames.push_back(info.TaskName());
                ui->OnItemAnswered(key);
            });
        // Spaces the requests out without waiting for answers, so several may be pending at once.
        co_await engine::WaitForSeconds{RequestInterval};
    }
}

bool PlaylistUI::RemoveKey(const std::string& key, GeneralTaskInfo* info) {
    auto& map = start.unCachedOnlineTasks;
    auto it = std::find_if(map.begin(), map.end(), [&](const auto& e) { return e.first == key; });
    if (it == map.end()) return false;  // an answer for a key already answered
    *info = it->second;
    map.erase(it);
    return true;
}

void PlaylistUI::OnItemAnswered(const std::string&) {
    start.completedRequests += 1;
    // Catalogue requests fill the first half of the bar: 1 answer of 4 gives 12.5 percent, and all
    // 4 give 50.
    SetOverlayProgress(float(start.completedRequests) * 0.5f / float(start.requestsTotal) * 100.0f);
    // All keys are in the list before the first request, so it becomes empty only when each has
    // succeeded or failed, even if early answers arrive before later requests go out.
    if (start.unCachedOnlineTasks.empty()) DownloadNext(0, int(start.retrievedCatalogItems.size()));
}

// Downloads one task and calls itself from the completion callback, so one download runs at a
// time. `index` counts finished downloads and serves the progress alone; the items are taken from
// the back of the list.
void PlaylistUI::DownloadNext(int index, int total) {
    // Reached after the last download, and at once when every catalogue request failed.
    if (start.retrievedCatalogItems.empty()) {
        Load();
        return;
    }
    engine::backend::CatalogItem item = std::move(start.retrievedCatalogItems.back());
    start.retrievedCatalogItems.pop_back();
    engine::Ref<PlaylistUI> self(this);
    const int gen = generation;
    // Taken now for the failure list, since the completion callback does not keep the item.
    const std::string name = PlaylistOnlineBase::CatalogName(item);
    PlaylistTaskFetcher::Current().DownloadTask(
        *this, item,
        [self, gen, index, total](float p) {
            PlaylistUI* ui = self.Get();
            if (!ui || ui->generation != gen || total <= 0) return;
            p = std::clamp(p, 0.0f, 1.0f);
            // Downloads fill the second half: with 2 tasks, the second one half done gives (1.5 /
            // 2 * 0.5 + 0.5) * 100 = 87.5 percent.
            ui->SetOverlayProgress(((float(index) + p) / float(total) * 0.5f + 0.5f) * 100.0f);
        },
        [self, gen, index, total, name](bool success) {
            PlaylistUI* ui = self.Get();
            if (!ui || ui->generation != gen) return;
            // A failure is noted and the next download still starts, so one bad task does not hold
            // up the others.
            if (!success) ui->start.failedTaskNames.push_back(name);
            ui->DownloadNext(index + 1, total);
        });
}

void PlaylistUI::Load() {
    // Reports the failures but does not return; the playlist starts with whatever tasks are on the
    // device.
    if (!start.failedTaskNames.empty()) {
        const std::string names = Join(start.failedTaskNames);
        AlertHelper::Alert(L("NativeText", "DownloadMultipleFailed"),
                           engine::Format(L("NativeText", "DownloadMultipleFailedMessage"), names));
        engine::Log::Error(engine::Format("Failed to download {0} tasks: [{1}]",
                                          int(start.failedTaskNames.size()), names));
    }
    PlaylistController& player = PlaylistController::Instance();
    // Must come before GetCurrentTask, which is asked of the playlist just set.
    player.SetPlaylist(start.playlist, start.endless, start.shuffle);
    std::shared_ptr<TaskBase> task = player.GetCurrentTask();
    if (!task) {
        // No entry names a task on the device: no run starts.
        player.SetPlaylist(nullptr, false, false);
        if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->CloseWindow();
        AlertHelper::Alert(L("NativeText", "PlaylistNoTask"), L("NativeText", "PlaylistNoTaskMessage"));
        // Logged before the reset below, because the id is read from start.playlist.
        engine::Log::Error("playlist has no task on this device: " + start.playlist->PlaylistId());
        // Ends this start, so that StartPlaylist accepts another one.
        start.playlist.reset();
        if (UIPlaylistLocalWindow* local = windowLocal.Get())
            if (local->controllerLocal) local->controllerLocal->AllowPlayAgain();
        return;
    }
    // The task has to be set before the scene load begins.
    GameController::SetGameInfo(task, std::nullopt, false);
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::Playlist;
    StartCoroutine(LoadSceneAsync("Play"));
}

engine::Coroutine PlaylistUI::LoadSceneAsync(std::string sceneName) {
    // The same loader as the training screen's: overlay in its loading-scene state.
    return TrainingUI::LoadSceneAsync(std::move(sceneName));
}
