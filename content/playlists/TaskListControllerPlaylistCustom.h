// TaskListControllerPlaylistCustom: the playlist editor's custom-task picker.
#pragma once

#include "content/playlists/TaskListControllerPlaylistBase.h"
#include "game/tasks/TaskOfficialCustom.h"

class TaskListControllerPlaylistCustom
    : public TaskListControllerPlaylistSelecting<TaskOfficialCustom> {};
