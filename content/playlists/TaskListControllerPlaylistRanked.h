// TaskListControllerPlaylistRanked: the playlist editor's ranked-task picker.
#pragma once

#include "content/playlists/TaskListControllerPlaylistBase.h"
#include "game/tasks/TaskOfficialRanked.h"

class TaskListControllerPlaylistRanked
    : public TaskListControllerPlaylistSelecting<TaskOfficialRanked> {};
