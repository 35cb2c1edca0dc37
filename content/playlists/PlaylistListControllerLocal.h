// PlaylistListControllerLocal: the local tab's detail side: the selected playlist's tasks, the
// endless and shuffle toggles, and play, edit, delete and share.
#pragma once

#include <memory>
#include <vector>

#include "content/playlists/PlaylistListControllerBase.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class Button;
class RectTransform;
class Toggle;
}  // namespace engine::ui
class PlaylistLocal;
class PlaylistTaskOrderElement;

class PlaylistListControllerLocal : public PlaylistListControllerBase {
public:
    // Height of one task row of the detail side.
    static constexpr float TaskRowHeight = 80.0f;

    // Editor-set.
    engine::Ref<engine::ui::RectTransform> taskOrderContent;
    engine::Prefab taskRowTemplate;  // a PlaylistTaskOrderElement
    engine::Ref<engine::ui::Toggle> toggleEndless;
    engine::Ref<engine::ui::Toggle> toggleShuffle;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonEdit;
    engine::Ref<engine::ui::Button> buttonDelete;
    engine::Ref<engine::ui::Button> buttonShare;
    engine::Prefab newPlaylistButtonTemplate;

    // The first time: the new-playlist button, the buttons bound, the list built and its
    // first row selected.
    void OnWindowOpened() override;
    // Ignores null and playlists that are not local; the same one again rebuilds its rows.
    void OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) override;
    void ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) override;

    void ButtonNewPlaylist();
    void ButtonEdit();
    void OnNewPlaylistCreated(const std::shared_ptr<PlaylistLocal>& updatedPlaylist);
    // Once per showing of the title screen: a second press while starting is ignored.
    void ButtonPlay();
    // Asks first; "Yes" deletes and selects the first remaining playlist.
    void ButtonDelete();
    void ButtonShare();
    // The start found nothing to play: the play button works again.
    void AllowPlayAgain() { playButtonClicked = false; }

    const std::shared_ptr<PlaylistBase>& SelectedPlaylist() const { return selectedPlaylist; }
    std::vector<PlaylistTaskOrderElement*> TaskRows() const;

protected:
    void Awake() override;

private:
    void UpdatePlaylistDescription();
    void SelectDefault();

    std::shared_ptr<PlaylistBase> selectedPlaylist;
    bool initialized = false;
    std::vector<engine::Ref<PlaylistTaskOrderElement>> listOrderElements;
    bool playButtonClicked = false;
};
