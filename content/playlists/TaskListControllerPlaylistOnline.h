// TaskListControllerPlaylistOnline: the playlist editor's online picker (search and
// favourites); its inner windows pass confirmed tasks on through OnTaskConfirmed.
#pragma once

#include "content/playlists/TaskListControllerPlaylistBase.h"

class TaskListControllerPlaylistOnline : public TaskListControllerPlaylistBase {
public:
    // Builds the online generator's rows on the first opening only.
    void OnWindowOpened() override;
    void OnTaskSelected(std::shared_ptr<TaskBase>) override {}
    void ForceSelectTask(std::shared_ptr<TaskBase>) override {}

private:
    bool initialized = false;
};
