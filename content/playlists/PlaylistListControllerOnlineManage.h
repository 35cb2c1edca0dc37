// PlaylistListControllerOnlineManage: the player's uploaded playlists: rename, re-describe or
// delete the selected one.
#pragma once

#include <memory>

#include "content/playlists/PlaylistListControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
class OnlineFeatureManage;
class PlaylistOnlinePlaceholder;

class PlaylistListControllerOnlineManage : public PlaylistListControllerBase {
public:
    // Editor-set.
    engine::Ref<engine::ui::InputField> textPlaylistName;
    engine::Ref<engine::ui::InputField> textDescription;
    engine::Ref<engine::ui::Button> buttonUpdatePlaylist;
    engine::Ref<engine::ui::Button> buttonDeletePlaylist;

    // After the login: the own items reload at every showing.
    void OnWindowOpened() override;
    // Anything but a placeholder counts as none.
    void OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) override;
    void ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) override;
    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account);
    // The rows were rebuilt: the first one is selected, or none.
    void OnPlaylistListUpdateComplete();

    // A selection and both inputs not blank.
    bool InputValid() const;
    void ButtonUpdate();
    void ButtonDelete();

    const std::shared_ptr<PlaylistOnlinePlaceholder>& SelectedPlaylist() const {
        return selectedPlaylist;
    }

protected:
    void Awake() override;

private:
    void RefreshButtons();
    void Reload();
    OnlineFeatureManage* Manage();

    bool authenticated = false;
    std::shared_ptr<PlaylistOnlinePlaceholder> selectedPlaylist;
    engine::Ref<OnlineFeatureManage> manage;
};
