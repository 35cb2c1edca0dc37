// PlaylistOnlineWindow: builds the playlist panel's online tab: its category bar and the
// search, favourite, own-uploads and upload windows, with their login overlay.
#pragma once

class UIPlaylistOnlineWindow;
namespace engine {
class Transform;
}

namespace scenes {

UIPlaylistOnlineWindow* BuildPlaylistOnlineWindow(engine::Transform* parent);

}  // namespace scenes
