// TaskListControllerPlaylistOnline: the playlist editor's online picker (search and
// favourites); its inner windows pass confirmed tasks on through OnTaskConfirmed.
#pragma once

#include "content/playlists/TaskListControllerPlaylistBase.h"

class TaskListControllerPlaylistOnline : public TaskListControllerPlaylistBase {
public:
    // The first opening only: starts the online generator (category bar, login) and has each
    // of its editor windows pass the tasks it confirms on to this picker.
    void OnWindowOpened() override;
    void OnTaskSelected(std::shared_ptr<TaskBase>) override {}
    void ForceSelectTask(std::shared_ptr<TaskBase>) override {}

private:
    bool initialized = false;
};
