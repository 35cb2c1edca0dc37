// PlaylistListGeneratorOnlineRows: the rows of an online playlist list (search, favourites, own
// uploads), each keyed by its playlist's online id.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "content/playlists/PlaylistListGeneratorBase.h"
#include "engine/core/GameObject.h"

class PlaylistOnlineBase;
class SelectorListPlaylist;

class PlaylistListGeneratorOnlineRows : public PlaylistListGeneratorBase {
public:
    // Editor-set.
    engine::Ref<SelectorListPlaylist> listPlaylist;
    engine::Prefab rowTemplate;

    SelectorButtonPlaylist* GetButtonOfPlaylist(
        const std::shared_ptr<PlaylistBase>& playlist) override;
    // The first row, or null.
    SelectorButtonPlaylist* GetDefaultPlaylistButton() override;
    // Scrolls the row into view and selects it; a playlist without a row selects nothing.
    void SelectButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) override;

    int RowCount() const { return int(rows.size()); }

protected:
    void DestroyRows();
    // A row named "Row_" + the online id, selecting through the controller.
    SelectorButtonPlaylist* AddRow(const std::shared_ptr<PlaylistOnlineBase>& playlist);
    // The first row selected, or the controller told that nothing is.
    void SelectFirstOrNone();

private:
    std::map<std::string, engine::Ref<SelectorButtonPlaylist>> rows;
};
