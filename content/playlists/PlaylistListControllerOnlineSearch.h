// PlaylistListControllerOnlineSearch: the detail side of the online search and favourite
// windows: the selected playlist's tasks and description, endless and shuffle, play and
// favourite (both download the playlist first when it is not on the device).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/playlists/PlaylistListControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine::ui
class PlaylistOnlineBase;
class PlaylistOnlinePlayable;
class PlaylistTaskOrderElement;
class ScrollTextField;

class PlaylistListControllerOnlineSearch : public PlaylistListControllerBase {
public:
    // Height of one task row, and the room below the last one.
    static constexpr float TaskRowHeight = 80.0f;
    static constexpr float TaskListMargin = 40.0f;
    // Download failure codes: not a playlist, no bytes, bytes that do not read as one.
    static constexpr int FailureNotPlaylist = 100;
    static constexpr int FailureNoBytes = 200;
    static constexpr int FailureUnreadable = 901;

    // Editor-set.
    engine::Ref<engine::ui::RectTransform> taskOrderContent;
    engine::Prefab taskRowTemplate;  // a PlaylistTaskOrderElement
    engine::Ref<engine::ui::Toggle> toggleEndless;
    engine::Ref<engine::ui::Toggle> toggleShuffle;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonFavorite;
    engine::Ref<engine::ui::Text> textTotalTaskCount;
    engine::Ref<ScrollTextField> textPlaylistDescription;
    engine::Ref<engine::ui::Image> imageFavoriteFilled;

    // The selected playlist's row again, else the first row, else no selection.
    void OnWindowOpened() override;
    // Ignores playlists that are not online ones; null clears the selection.
    void OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) override;
    void ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) override;
    // The first time only: the generator's rows.
    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account);
    void ForceUpdateTaskList();

    void ButtonPlay();
    void ButtonFavorite();

    const std::shared_ptr<PlaylistOnlineBase>& SelectedPlaylist() const { return selectedPlaylist; }
    std::vector<PlaylistTaskOrderElement*> TaskRows() const;

protected:
    void Awake() override;

private:
    // Hands the playable copy over: at once when cached, else after its download.
    void PreparePlaylist(std::function<void(std::shared_ptr<PlaylistOnlinePlayable>)> onReady);
    void OnDownloaded(const engine::backend::CatalogItem& item,
                      const std::optional<std::vector<uint8_t>>& bytes,
                      const std::optional<std::string>& typeTag,
                      const std::function<void(std::shared_ptr<PlaylistOnlinePlayable>)>& onReady);
    void DownloadFailed(const std::string& name, int code);
    void UpdatePlaylistDescription();
    void RefreshToggleLook();

    std::shared_ptr<PlaylistOnlineBase> selectedPlaylist;
    bool initialized = false;
    std::vector<engine::Ref<PlaylistTaskOrderElement>> listOrderElements;
};
