// TaskListGeneratorPlaylistOnline: the empty state.
#include "content/playlists/TaskListGeneratorPlaylistOnline.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

// Shows the note on every update, since this generator never makes a row.
void TaskListGeneratorPlaylistOnline::UpdateTaskList() {
    if (textEmpty) textEmpty->GetGameObject()->SetActive(true);
}
