// PlaylistListControllerOnlineLocal: the upload window: a local playlist, its name and
// description, the readiness check of its tasks, and the upload of its copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/playlists/PlaylistListControllerBase.h"
#include "engine/core/GameObject.h"
#include "game/tasks/GeneralTaskInfo.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui
namespace engine {
class LocalizeStringEvent;
}
class OnlineFeatureUpload;
class PlaylistLocal;

class PlaylistListControllerOnlineLocal : public PlaylistListControllerBase {
public:
    static constexpr const char* UploadTempFolderName = "temp";
    // Limits in UTF-16 code units, as the catalogue counts them.
    static constexpr size_t MaxNameLength = 100;
    static constexpr size_t MaxDescriptionLength = 5000;

    // Editor-set.
    engine::Ref<engine::ui::InputField> inputName;
    engine::Ref<engine::ui::InputField> inputDescription;
    engine::Ref<engine::ui::Button> buttonUpload;
    engine::Ref<engine::LocalizeStringEvent> localizeUploadButton;

    // The first time only: the rows, the first one selected.
    void OnWindowOpened() override;
    // Null and playlists that are not local are ignored.
    void OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) override;
    void ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) override;
    void OnSelectedPlaylistChanged();

    bool UploadAllowed() const;
    // True when every entry's task is on the device and every custom one has been uploaded;
    // otherwise one alert names the tasks (missing ones first).
    bool CheckReadiness() const;
    void ButtonUpload();

    // The entries as other players must see them: each uploaded custom task by the id of its
    // uploaded copy, so that it can be fetched.
    static std::vector<GeneralTaskInfo> SharedTaskInfos(const PlaylistLocal& playlist);

    const std::shared_ptr<PlaylistLocal>& SelectedPlaylist() const { return selectedPlaylist; }

protected:
    void Awake() override;

private:
    void RefreshButton();
    void FillInputs();
    OnlineFeatureUpload* Upload();

    bool initialized = false;
    std::shared_ptr<PlaylistLocal> selectedPlaylist;
    engine::Ref<OnlineFeatureUpload> upload;
};
