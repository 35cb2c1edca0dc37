// SelectorButtonPlaylist: a list row for one playlist; its text is the playlist's name.
#pragma once

#include <memory>

#include "content/playlists/PlaylistBase.h"
#include "menus/widgets/SelectorButtonBase.h"

// The playlist type is an interface of the playlist module; this row only reads its name.
class SelectorButtonPlaylist : public SelectorButtonBase<std::shared_ptr<PlaylistBase>> {
protected:
    void OnInitialize() override;
};
