// The inner windows of the training screen's online tab: search, favourites, own uploads and
// upload. Each passes the login and its showing on to its list controller.
#pragma once

#include "content/online/UIOnlineWindowBase.h"
#include "engine/core/Object.h"

class TaskListControllerOnlineLocal;
class TaskListControllerOnlineSearch;
class TaskListControllerOnlineUploaded;

class UIOnlineSearchWindow : public UIOnlineWindowBase {
public:
    engine::Ref<TaskListControllerOnlineSearch> controllerSearch;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override;
    void OnWindowOpened() override;

protected:
    bool WantsUpdates() const override { return false; }
};

class UIOnlineFavoriteWindow : public UIOnlineWindowBase {
public:
    engine::Ref<TaskListControllerOnlineSearch> controllerFavorite;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo&) override {}
    // Rebuilds the favourite rows, then reselects.
    void OnWindowOpened() override;

protected:
    bool WantsUpdates() const override { return false; }
};

class UIOnlineManageWindow : public UIOnlineWindowBase {
public:
    engine::Ref<TaskListControllerOnlineUploaded> uploadedController;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override;
    void OnWindowOpened() override;

protected:
    bool WantsUpdates() const override { return false; }
};

class UIOnlineUploadWindow : public UIOnlineWindowBase {
public:
    engine::Ref<TaskListControllerOnlineLocal> controllerLocal;  // editor-set

    void OnUserAuthenticated(const engine::backend::UserAccountInfo&) override {}
    void OnWindowOpened() override;

protected:
    bool WantsUpdates() const override { return false; }
};
