// PlaylistListGeneratorLocal: the rows of the player's playlists, oldest first, and the pinned
// new-playlist button below them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/playlists/PlaylistListGeneratorBase.h"
#include "engine/core/GameObject.h"

class SelectorListPlaylist;

// A long list is built over a few frames (the rows in view first), and rows far outside the
// view are switched off, so that opening the panel and every frame stay quick with hundreds of
// playlists. A row asked for by playlist is built at once.
class PlaylistListGeneratorLocal : public PlaylistListGeneratorBase {
public:
    // Rows built when the list is (re)built, and per frame after that.
    static constexpr int InitialRows = 16;
    static constexpr int RowsPerFrame = 16;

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
    // Builds every row still waiting.
    void BuildAllRows();
    bool RowsPending() const { return nextPending < pendingPlaylists.size(); }

protected:
    void Update() override;
    bool WantsUpdates() const override { return true; }

private:
    void BuildRows(size_t count);
    // Rows whose rectangle is more than a viewport away from the view are inactive.
    void CullRows();

    std::vector<std::shared_ptr<PlaylistBase>> pendingPlaylists;
    size_t nextPending = 0;
    float culledAtOffset = -1.0f;
    size_t culledRows = 0;
    std::map<std::string, engine::Ref<SelectorButtonPlaylist>> buttonInstances;
};
