// PlaylistListGeneratorBase: the rows side of a playlist window.
#pragma once

#include <memory>

#include "content/playlists/PlaylistBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class PlaylistListControllerBase;
class SelectorButtonPlaylist;

class PlaylistListGeneratorBase : public engine::Component {
public:
    // (Re)builds the rows.
    virtual void UpdatePlaylistList() = 0;
    virtual SelectorButtonPlaylist* GetButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) = 0;
    // The row selected by default, or null.
    virtual SelectorButtonPlaylist* GetDefaultPlaylistButton() = 0;
    virtual void SelectButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) = 0;

    // The controller on the same object, looked up on first use and kept.
    PlaylistListControllerBase* Controller();

protected:
    bool WantsUpdates() const override { return false; }

private:
    engine::Ref<PlaylistListControllerBase> controller;
};
