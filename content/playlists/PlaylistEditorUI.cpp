// PlaylistEditorUI: wiring the pickers, the working copy, its rows, saving and cancelling.
#include "content/playlists/PlaylistEditorUI.h"

#include "content/playlists/PlaylistEditorTaskOrderElement.h"
#include "content/playlists/PlaylistLocal.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/TaskListControllerPlaylistBase.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "game/startup/GlobalController.h"
#include "game/tasks/TaskBase.h"
#include "menus/AlertHelper.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/widgets/CanvasExtensions.h"
#include "menus/widgets/SelectorListPlaylistTaskOrder.h"
#include "menus/widgets/VerticalTabSwitcher.h"

// Edits a playlist through a working copy. Open copies the entries into playlistTasks; AddTask,
// DeleteTask and MoveTask change that copy and rebuild the rows; SaveAndClose writes it back with
// UpdatePlaylist. The rows are therefore only a view, and leaving through Cancel or Close has
// nothing to undo. The rows use the instance reference to reach the editor with their index.
engine::Ref<PlaylistEditorUI> PlaylistEditorUI::instance;

namespace {
std::string L(const char* table, const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}
// An empty string counts as blank too, since find_first_not_of finds nothing in it.
bool IsBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
}  // namespace

PlaylistEditorUI::PlaylistEditorUI() {
    // Set here as well as in Awake, so the window can be found before Awake has run.
    instance = this;
}

PlaylistEditorUI::~PlaylistEditorUI() {
    // Only the current holder clears the reference, so a newer window that has taken it over stays
    // reachable.
    if (instance.Get() == this) instance.Reset();
}

void PlaylistEditorUI::Awake() {
    instance = this;
    canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
}

void PlaylistEditorUI::SetShown(bool shown) {
    // Showing activates the object before the canvas group is touched, and hiding deactivates it
    // last. The lookup below covers a call that arrives while canvas is still unset.
    if (shown) GetGameObject()->SetActive(true);
    if (!canvas) canvas = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    CanvasExtensions::SetVisible(canvas.Get(), shown);
    if (!shown) GetGameObject()->SetActive(false);
}

bool PlaylistEditorUI::IsOpen() const {
    return GetGameObject()->ActiveSelf();
}

void PlaylistEditorUI::WirePickers() {
    engine::Ref<PlaylistEditorUI> self(this);
    // The three pickers share this handler, which tests the reference in case the window is gone
    // when a picker calls it.
    auto add = [self](std::shared_ptr<TaskBase> task) {
        if (self) self->AddTask(task);
    };
    for (auto* picker : {controllerRanked.Get(), controllerCustom.Get(), controllerOnline.Get()})
        if (picker) picker->Initialize(add);
    taskListWindows.AddWindow(controllerRanked.Get(), listRanked.Get());
    taskListWindows.AddWindow(controllerCustom.Get(), listCustom.Get());
    taskListWindows.AddWindow(controllerOnline.Get(), listOnline.Get());
    if (VerticalTabSwitcher* tabs = tabSwitcher.Get())
        tabs->Initialize(
            taskListWindows.Count(), [this](int i) { taskListWindows.SetVisible(i); }, 0);
    else
        taskListWindows.SetVisible(0);
}

void PlaylistEditorUI::Open(Callback onSaved) {
    Open(PlaylistLocal::GetDefaultPlaylist(), std::move(onSaved));
    // Set after the call, because the two-argument Open resets the flag to false.
    newPlaylist = true;
}

void PlaylistEditorUI::Open(std::shared_ptr<PlaylistLocal> playlist, Callback onSaved) {
    if (!playlist) return;
    SetShown(true);
    // Done on the first opening only; a second pass would add the same windows to the collection
    // again.
    if (!initialized) {
        initialized = true;
        WirePickers();
    }
    editingPlaylist = std::move(playlist);
    playlistTasks = editingPlaylist->GetTaskInfos();
    if (inputPlaylistName) inputPlaylistName->SetText(editingPlaylist->Name());
    RebuildRows();
    callback = std::move(onSaved);
    newPlaylist = false;
}

void PlaylistEditorUI::RebuildRows() {
    for (auto& row : listTaskOrderObjects)
        if (row) engine::Object::Destroy(row->GetGameObject());
    listTaskOrderObjects.clear();
    SelectorListPlaylistTaskOrder* list = contentListTaskOrder.Get();
    if (!list) return;
    list->ClearElements();
    for (size_t i = 0; i < playlistTasks.size(); ++i) {
        // A row that cannot be created is skipped, so listTaskOrderObjects can be shorter than
        // playlistTasks. Code that indexes the rows has to check their own size.
        PlaylistEditorTaskOrderElement* row = list->AddElement(taskOrderRowTemplate);
        if (!row) continue;
        listTaskOrderObjects.emplace_back(row);
        row->SetTask(int(i), playlistTasks[i]);
    }
}

std::vector<PlaylistEditorTaskOrderElement*> PlaylistEditorUI::Rows() const {
    std::vector<PlaylistEditorTaskOrderElement*> out;
    for (auto& r : listTaskOrderObjects)
        if (r) out.push_back(r.Get());
    return out;
}

void PlaylistEditorUI::AddTask(const std::shared_ptr<TaskBase>& task) {
    if (!task || int(playlistTasks.size()) >= PlaylistLocal::MaxEntries) return;
    playlistTasks.emplace_back(task->TaskId(), task->TaskName());
    RebuildRows();
}

void PlaylistEditorUI::DeleteTask(int index) {
    if (index < 0 || index >= int(playlistTasks.size())) return;
    playlistTasks.erase(playlistTasks.begin() + index);
    RebuildRows();
    // Rows from the gap onwards used to sit one place lower. Deleting index 1 of four entries
    // leaves new rows 1 and 2, which were 2 and 3, so each starts one row down and slides up.
    for (size_t i = size_t(index); i < listTaskOrderObjects.size(); ++i)
        if (auto* row = listTaskOrderObjects[i].Get()) row->StartMovingAnimation(1);
}

void PlaylistEditorUI::MoveTask(int index, int delta) {
    const int target = index + delta;
    const int count = int(playlistTasks.size());
    if (index < 0 || index >= count || target < 0 || target >= count) return;
    std::swap(playlistTasks[size_t(index)], playlistTasks[size_t(target)]);
    RebuildRows();
    // The rows are new after the rebuild, so each slides in from where its task was. Moving index
    // 2 up (delta -1) puts the old entry 1 at 2, starting one row higher, and the moved entry at
    // 1, starting one row lower.
    if (size_t(index) < listTaskOrderObjects.size() && listTaskOrderObjects[size_t(index)])
        listTaskOrderObjects[size_t(index)]->StartMovingAnimation(delta);
    if (size_t(target) < listTaskOrderObjects.size() && listTaskOrderObjects[size_t(target)])
        listTaskOrderObjects[size_t(target)]->StartMovingAnimation(-delta);
}

void PlaylistEditorUI::SaveAndClose() {
    if (playlistTasks.empty() || !editingPlaylist) return;
    std::string name = inputPlaylistName ? inputPlaylistName->GetText() : std::string();
    if (IsBlank(name)) name = PlaylistLocal::DefaultName();
    editingPlaylist->UpdatePlaylist(name, playlistTasks);
    if (newPlaylist)
        PlaylistManager::UpdateLocalPlaylist(editingPlaylist);
    else
        PlaylistManager::AddLocalPlaylist(editingPlaylist);
    if (callback) callback(editingPlaylist);
    GlobalController::SaveData();
    SetShown(false);
}

void PlaylistEditorUI::Cancel() {
    engine::Ref<PlaylistEditorUI> self(this);
    AlertHelper::Alert(L("NativeText", "PlaylistCancel"), L("NativeText", "PlaylistCancelConfirm"),
                       L("GlobalTerms", "Yes"), L("GlobalTerms", "No"), [self](int index) {
                           // Index 0 is the first button passed, "Yes"; with any other answer the
                           // window stays open and the working copy is kept.
                           if (self && index == 0) self->SetShown(false);
                       });
}

void PlaylistEditorUI::Close() {
    SetShown(false);
}
