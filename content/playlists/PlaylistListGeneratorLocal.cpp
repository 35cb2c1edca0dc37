// PlaylistListGeneratorLocal: building, finding and selecting the playlist rows.
#include "content/playlists/PlaylistListGeneratorLocal.h"

#include "content/playlists/PlaylistListControllerBase.h"
#include "content/playlists/PlaylistManager.h"
#include "engine/ui/Button.h"
#include "menus/widgets/SelectorListPlaylist.h"

void PlaylistListGeneratorLocal::UpdatePlaylistList() {
    for (auto& [id, row] : buttonInstances)
        if (row) engine::Object::Destroy(row->GetGameObject());
    buttonInstances.clear();
    SelectorListPlaylist* list = listPlaylist.Get();
    if (!list) return;
    list->ClearElements();
    int index = 0;
    for (const auto& playlist : PlaylistManager::GetLocalPlaylists()) {
        SelectorButtonPlaylist* row = list->AddElement(rowTemplate);
        if (!row) continue;
        row->GetGameObject()->SetName("Row_" + playlist->PlaylistId());
        row->Initialize(playlist, index++, [this](const std::shared_ptr<PlaylistBase>& p) {
            if (PlaylistListControllerBase* c = Controller()) c->OnPlaylistSelected(p);
        });
        buttonInstances[playlist->PlaylistId()] = row;
    }
}

SelectorButtonPlaylist* PlaylistListGeneratorLocal::GetButtonOfPlaylist(
    const std::shared_ptr<PlaylistBase>& playlist) {
    if (!playlist) return nullptr;
    auto it = buttonInstances.find(playlist->PlaylistId());
    return it == buttonInstances.end() ? nullptr : it->second.Get();
}

SelectorButtonPlaylist* PlaylistListGeneratorLocal::GetDefaultPlaylistButton() {
    return listPlaylist ? listPlaylist->GetFirstElement() : nullptr;
}

void PlaylistListGeneratorLocal::SelectButtonOfPlaylist(const std::shared_ptr<PlaylistBase>& playlist) {
    if (SelectorButtonPlaylist* row = GetButtonOfPlaylist(playlist)) {
        if (listPlaylist) listPlaylist->SetContentVisible(row->Rect());
        row->Select();
        return;
    }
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
