// PlaylistListControllerBase: the detail side of a playlist window (reaction to a selected row).
#pragma once

#include <memory>

#include "content/playlists/PlaylistBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlaylistListGeneratorBase;

class PlaylistListControllerBase : public engine::Component {
public:
    virtual void OnWindowOpened() = 0;
    // A row of the generator was selected (rows call it as their selection handler).
    virtual void OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) = 0;
    // Selects that playlist's row from outside.
    virtual void ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) = 0;

    // The generator on the same object, looked up on first use and kept.
    PlaylistListGeneratorBase* Generator();

protected:
    bool WantsUpdates() const override { return false; }

private:
    engine::Ref<PlaylistListGeneratorBase> generator;
};
