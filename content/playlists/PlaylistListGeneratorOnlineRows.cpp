// PlaylistListGeneratorOnlineRows: building, finding and selecting the rows.
#include "content/playlists/PlaylistListGeneratorOnlineRows.h"

#include "content/playlists/PlaylistListControllerBase.h"
#include "content/playlists/PlaylistOnlineBase.h"
#include "menus/widgets/SelectorListPlaylist.h"

namespace {
// Keeps the rows of an online list in step with a map from online id to row, for derived
// generators that decide which playlists to show. They call DestroyRows, then AddRow for each
// playlist, and may end with SelectFirstOrNone. Selection runs from the row through its callback
// to the controller.
const PlaylistOnlineBase* Online(const std::shared_ptr<PlaylistBase>& playlist) {
    return dynamic_cast<const PlaylistOnlineBase*>(playlist.get());
}
}  // namespace

void PlaylistListGeneratorOnlineRows::DestroyRows() {
    for (auto& [id, row] : rows)
        if (row) engine::Object::Destroy(row->GetGameObject());
    rows.clear();
    if (listPlaylist) listPlaylist->ClearElements();
}

// Gives null, and records nothing, when the list, the playlist or the new row is missing.
SelectorButtonPlaylist* PlaylistListGeneratorOnlineRows::AddRow(
    const std::shared_ptr<PlaylistOnlineBase>& playlist) {
    if (!listPlaylist || !playlist) return nullptr;
    SelectorButtonPlaylist* row = listPlaylist->AddElement(rowTemplate);
    if (!row) return nullptr;
    const std::string key = playlist->OnlineId();
    row->GetGameObject()->SetName("Row_" + key);
    // The callback holds a Ref and tests it, so a row that outlives this generator does nothing
    // when selected.
    engine::Ref<PlaylistListGeneratorOnlineRows> self(this);
    row->Initialize(playlist, int(rows.size()), [self](const std::shared_ptr<PlaylistBase>& p) {
        if (self)
            if (PlaylistListControllerBase* c = self->Controller()) c->OnPlaylistSelected(p);
    });
    rows[key] = row;
    return row;
}

void PlaylistListGeneratorOnlineRows::SelectFirstOrNone() {
    if (SelectorButtonPlaylist* first = GetDefaultPlaylistButton())
        first->Select();
    else if (PlaylistListControllerBase* c = Controller())
        c->OnPlaylistSelected(nullptr);
}

// Matches by online id and not by object, so a different object for the same online playlist finds
// the row too. Null and playlists that aren't online ones give null.
SelectorButtonPlaylist* PlaylistListGeneratorOnlineRows::GetButtonOfPlaylist(
    const std::shared_ptr<PlaylistBase>& playlist) {
    const PlaylistOnlineBase* online = Online(playlist);
    if (!online) return nullptr;
    auto it = rows.find(online->OnlineId());
    return it == rows.end() ? nullptr : it->second.Get();
}

SelectorButtonPlaylist* PlaylistListGeneratorOnlineRows::GetDefaultPlaylistButton() {
    return listPlaylist ? listPlaylist->GetFirstElement() : nullptr;
}

// Without a row it returns early and leaves the controller's current selection as it was.
void PlaylistListGeneratorOnlineRows::SelectButtonOfPlaylist(
    const std::shared_ptr<PlaylistBase>& playlist) {
    SelectorButtonPlaylist* row = GetButtonOfPlaylist(playlist);
    if (!row) return;
    if (listPlaylist) listPlaylist->SetContentVisible(row->Rect());
    row->Select();
}
