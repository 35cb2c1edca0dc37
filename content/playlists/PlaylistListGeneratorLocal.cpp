// PlaylistListGeneratorLocal: building, finding and selecting the playlist rows.
#include "content/playlists/PlaylistListGeneratorLocal.h"

#include "content/playlists/PlaylistListControllerBase.h"
#include "content/playlists/PlaylistManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "menus/widgets/SelectorListPlaylist.h"

// Turns the local playlists into selectable rows, spread over frames. A rebuild drops the old
// rows, queues the playlists and builds the first batch at once; Update then takes further batches
// from the queue and switches rows on or off by scroll position. Both share the queue and its read
// position, and a lookup for a row not built yet drains the queue first. A selected row reports to
// the controller, which owns the selection.
void PlaylistListGeneratorLocal::UpdatePlaylistList() {
    for (auto& [id, row] : buttonInstances)
        if (row) engine::Object::Destroy(row->GetGameObject());
    buttonInstances.clear();
    pendingPlaylists.clear();
    nextPending = 0;
    culledAtOffset = -1.0f;
    SelectorListPlaylist* list = listPlaylist.Get();
    if (!list) return;
    list->ClearElements();
    for (auto& p : PlaylistManager::GetLocalPlaylists()) pendingPlaylists.push_back(p);
    BuildRows(InitialRows);
}

// With 40 playlists the rebuild makes 16 rows, the next Update 16 and the one after it 8. A
// playlist whose row can't be created is still consumed, so it isn't tried again.
void PlaylistListGeneratorLocal::BuildRows(size_t count) {
    SelectorListPlaylist* list = listPlaylist.Get();
    if (!list) return;
    for (; count > 0 && nextPending < pendingPlaylists.size(); --count) {
        const size_t index = nextPending++;
        const std::shared_ptr<PlaylistBase>& playlist = pendingPlaylists[index];
        SelectorButtonPlaylist* row = list->AddElement(rowTemplate);
        if (!row) continue;
        row->GetGameObject()->SetName("Row_" + playlist->PlaylistId());
        row->Initialize(playlist, int(index), [this](const std::shared_ptr<PlaylistBase>& p) {
            if (PlaylistListControllerBase* c = Controller()) c->OnPlaylistSelected(p);
        });
        buttonInstances[playlist->PlaylistId()] = row;
    }
    // The emptied queue lets go of its playlists, and both values at 0 keep RowsPending false.
    if (!RowsPending()) pendingPlaylists.clear(), nextPending = 0;
    culledAtOffset = -1.0f;
}

void PlaylistListGeneratorLocal::BuildAllRows() {
    BuildRows(pendingPlaylists.size());
}

void PlaylistListGeneratorLocal::Update() {
    if (RowsPending()) BuildRows(RowsPerFrame);
    CullRows();
}

// A row stays active within one viewport height of the view. With a height of 600 and an offset of
// 1000, it must end at 400 or lower down and start at 2200 or higher up.
void PlaylistListGeneratorLocal::CullRows() {
    SelectorListPlaylist* list = listPlaylist.Get();
    engine::ui::RectTransform* content = list ? list->contentParent.Get() : nullptr;
    if (!content) return;
    const float offset = content->AnchoredPosition().y;
    std::vector<SelectorButtonPlaylist*> rows = list->Elements();
    // Runs every frame, so it stops here when neither the offset nor the row count has changed.
    if (offset == culledAtOffset && rows.size() == culledRows) return;
    culledAtOffset = offset;
    culledRows = rows.size();
    engine::ui::RectTransform* viewport = content->ParentRect();
    const float view = viewport ? viewport->GetRect().height : 0.0f;
    for (SelectorButtonPlaylist* row : rows) {
        engine::ui::RectTransform* rect = row->Rect();
        const float top = -rect->AnchoredPosition().y;
        const float bottom = top + rect->GetRect().height;
        const bool near = bottom >= offset - view && top <= offset + 2.0f * view;
        if (row->GetGameObject()->ActiveSelf() != near) row->GetGameObject()->SetActive(near);
    }
}

SelectorButtonPlaylist* PlaylistListGeneratorLocal::GetButtonOfPlaylist(
    const std::shared_ptr<PlaylistBase>& playlist) {
    if (!playlist) return nullptr;
    // The row may still be queued at an unknown place, so all remaining rows are built before the
    // search.
    if (RowsPending() && !buttonInstances.count(playlist->PlaylistId())) BuildAllRows();
    auto it = buttonInstances.find(playlist->PlaylistId());
    return it == buttonInstances.end() ? nullptr : it->second.Get();
}

// Works right after a rebuild, since the first batch is built within it.
SelectorButtonPlaylist* PlaylistListGeneratorLocal::GetDefaultPlaylistButton() {
    return listPlaylist ? listPlaylist->GetFirstElement() : nullptr;
}

void PlaylistListGeneratorLocal::SelectButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) {
    if (SelectorButtonPlaylist* row = GetButtonOfPlaylist(playlist)) {
        if (listPlaylist) listPlaylist->SetContentVisible(row->Rect());
        // The scroll may reach a row that was culled; culling again now, not at the next Update,
        // switches it on before Select.
        CullRows();
        row->Select();
        return;
    }
    // Null or a playlist without a row clears the controller's selection.
    if (PlaylistListControllerBase* c = Controller()) c->OnPlaylistSelected(nullptr);
}

void PlaylistListGeneratorLocal::AddNewPlaylistButton(const engine::Prefab& buttonTemplate,
                                                      std::function<void()> callback) {
    if (!listPlaylist) return;
    engine::GameObject* go = listPlaylist->AddPinnedElement(buttonTemplate);
    if (!go) return;
    if (auto* button = go->GetComponent<engine::ui::Button>())
        button->OnClick().AddListener([callback] {
            if (callback) callback();
        });
}
