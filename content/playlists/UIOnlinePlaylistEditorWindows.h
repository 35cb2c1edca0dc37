// The inner windows of the playlist editor's online picker: the search and the favourites.
// Each makes itself its picker's parent and passes the tasks it confirms to the editor.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "content/playlists/TaskListControllerPlaylistBase.h"
#include "engine/core/Object.h"

class TaskListControllerPlaylistOnlineSearch;

class UIOnlinePlaylistEditorWindowBase : public UIOnlineWindowBase {
public:
    void Initialize(TaskListControllerPlaylistBase::TaskAddedCallback callback) {
        taskAddedCallback = std::move(callback);
    }
    void OnTaskConfirmed(const std::shared_ptr<TaskBase>& task) {
        if (taskAddedCallback) taskAddedCallback(task);
    }

protected:
    bool WantsUpdates() const override { return false; }
    TaskListControllerPlaylistBase::TaskAddedCallback taskAddedCallback;
};

class UIOnlinePlaylistEditorSearchWindow : public UIOnlinePlaylistEditorWindowBase {
public:
    engine::Ref<TaskListControllerPlaylistOnlineSearch> controllerSearch;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override;
    void OnWindowOpened() override;

protected:
    void Awake() override;
};

class UIOnlinePlaylistEditorFavoriteWindow : public UIOnlinePlaylistEditorWindowBase {
public:
    engine::Ref<TaskListControllerPlaylistOnlineSearch> controllerFavorite;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo&) override {}
    // Rebuilds the favourite rows.
    void OnWindowOpened() override;

protected:
    void Awake() override;
};
