// PlaylistEditorOnlinePicker: builds the playlist editor's online task picker: its category bar
// (search, favourites), the two windows with their lists and the login overlay.
#pragma once

class PlaylistEditorUI;
namespace engine {
class Transform;
}

namespace scenes {

// Adds the picker under the editor's (inactive) window and makes it the editor's online picker.
void BuildPlaylistEditorOnlinePicker(engine::Transform* editorWindow, PlaylistEditorUI* editor);

}  // namespace scenes
