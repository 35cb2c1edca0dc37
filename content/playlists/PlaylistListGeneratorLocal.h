// PlaylistListGeneratorLocal: the rows of the player's playlists, oldest first, and the pinned
// new-playlist button below them.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "content/playlists/PlaylistListGeneratorBase.h"
#include "engine/core/GameObject.h"

class SelectorListPlaylist;

class PlaylistListGeneratorLocal : public PlaylistListGeneratorBase {
public:
    // Editor-set.
    engine::Ref<SelectorListPlaylist> listPlaylist;
    engine::Prefab rowTemplate;

    void UpdatePlaylistList() override;
    SelectorButtonPlaylist* GetButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) override;
    // The first normal row, or null.
    SelectorButtonPlaylist* GetDefaultPlaylistButton() override;
    void SelectButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) override;
    // A pinned row from the template; its button calls `callback`.
    void AddNewPlaylistButton(const engine::Prefab& buttonTemplate, std::function<void()> callback);

    int RowCount() const { return int(buttonInstances.size()); }

private:
    std::map<std::string, engine::Ref<SelectorButtonPlaylist>> buttonInstances;
};
