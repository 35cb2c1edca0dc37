// PlaylistListGeneratorOnlineFavorite: one row per favourite playlist whose downloaded copy is
// on the device, newest favourite first.
#pragma once

#include "content/playlists/PlaylistListGeneratorOnlineRows.h"

class PlaylistListGeneratorOnlineFavorite : public PlaylistListGeneratorOnlineRows {
public:
    // Rebuilt at every showing; no row is selected here.
    void UpdatePlaylistList() override;
};
