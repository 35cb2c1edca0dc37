// PlaylistEditorUI: the window in which the player names a local playlist and puts tasks into
// it in order, from three pickers (ranked, custom, online).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/tasks/GeneralTaskInfo.h"
#include "menus/training/TaskListWindowCollection.h"

namespace engine::ui {
class CanvasGroup;
class InputField;
}  // namespace engine::ui
class PlaylistEditorTaskOrderElement;
class PlaylistLocal;
class SelectorListPlaylistTaskOrder;
class TaskBase;
class TaskListControllerPlaylistBase;
class TaskListGeneratorBase;
class VerticalTabSwitcher;

class PlaylistEditorUI : public engine::Component {
public:
    using Callback = std::function<void(const std::shared_ptr<PlaylistLocal>&)>;

    static engine::Ref<PlaylistEditorUI> instance;

    // Editor-set.
    engine::Ref<SelectorListPlaylistTaskOrder> contentListTaskOrder;
    engine::Prefab taskOrderRowTemplate;  // a PlaylistEditorTaskOrderElement
    engine::Ref<engine::ui::InputField> inputPlaylistName;
    engine::Ref<VerticalTabSwitcher> tabSwitcher;
    engine::Ref<TaskListControllerPlaylistBase> controllerRanked;
    engine::Ref<TaskListGeneratorBase> listRanked;
    engine::Ref<TaskListControllerPlaylistBase> controllerCustom;
    engine::Ref<TaskListGeneratorBase> listCustom;
    engine::Ref<TaskListControllerPlaylistBase> controllerOnline;
    engine::Ref<TaskListGeneratorBase> listOnline;

    PlaylistEditorUI();
    ~PlaylistEditorUI() override;

    // On a new playlist (the default one), marked new.
    void Open(Callback callback);
    // On `playlist`: its entries become the working copy; marked not new.
    void Open(std::shared_ptr<PlaylistLocal> playlist, Callback callback);
    // Appends the task (a repeated one too) and rebuilds the rows.
    void AddTask(const std::shared_ptr<TaskBase>& task);
    void DeleteTask(int index);
    void MoveTask(int index, int delta);
    // Nothing with no entry; else names (a blank name gets the default), stores, saves, calls
    // back, saves the record and hides the window.
    void SaveAndClose();
    // Asks first; "Yes" hides the window and leaves the playlist as it was.
    void Cancel();
    void Close();

    bool IsOpen() const;
    const std::vector<GeneralTaskInfo>& PlaylistTasks() const { return playlistTasks; }
    const std::shared_ptr<PlaylistLocal>& EditingPlaylist() const { return editingPlaylist; }
    bool IsNewPlaylist() const { return newPlaylist; }
    std::vector<PlaylistEditorTaskOrderElement*> Rows() const;
    TaskListWindowCollection& Windows() { return taskListWindows; }

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    void WirePickers();
    void RebuildRows();
    void SetShown(bool shown);

    TaskListWindowCollection taskListWindows;
    engine::Ref<engine::ui::CanvasGroup> canvas;
    std::vector<engine::Ref<PlaylistEditorTaskOrderElement>> listTaskOrderObjects;
    bool initialized = false;
    bool newPlaylist = false;
    std::shared_ptr<PlaylistLocal> editingPlaylist;
    std::vector<GeneralTaskInfo> playlistTasks;
    Callback callback;
};
