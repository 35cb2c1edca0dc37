// PlaylistListControllerOnlineLocal: the upload rules, the readiness check and the upload.
#include "content/playlists/PlaylistListControllerOnlineLocal.h"

#include <algorithm>

#include "content/online/CatalogText.h"
#include "content/online/OnlineAlerts.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/playlists/PlaylistDescription.h"
#include "content/playlists/PlaylistListGeneratorBase.h"
#include "content/playlists/PlaylistLocal.h"
#include "content/playlists/PlaylistOnlinePlayable.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/IoError.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/storage/FileManagement.h"
#include "game/tasks/GameList.h"
#include "menus/AlertHelper.h"
#include "menus/widgets/SelectorButtonPlaylist.h"

namespace {

// Takes a playlist made on this device to the online catalogue. Selecting one fills the inputs,
// every edit of them re-evaluates the upload button, and a press runs the text rules and the task
// check before a copy is written to the temp folder and its path handed to the upload feature.
// OnlineCacheManager's records are used throughout: they bar a second upload, tell which tasks are
// still private and supply the ids written into the copy. When the upload reports back, the new
// item is recorded there first and the rows are rebuilt after.
std::string L(const char* table, const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}

// The separator goes in front of a name once out holds text, so "A" and "B" give "A, B" and an
// empty list gives an empty string.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Keeps the order of first appearance, so a task entered three times in a playlist is named once
// in the alert.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

}  // namespace

void PlaylistListControllerOnlineLocal::Awake() {
    // The listeners may outlive this controller, so they hold a Ref and test it before each call
    // instead of using a bare this.
    engine::Ref<PlaylistListControllerOnlineLocal> self(this);
    if (buttonUpload)
        buttonUpload->OnClick().AddListener([self] {
            if (self) self->ButtonUpload();
        });
    for (engine::ui::InputField* input : {inputName.Get(), inputDescription.Get()})
        if (input)
            input->OnValueChanged().AddListener([self](const std::string&) {
                if (self) self->RefreshButton();
            });
    // With nothing selected yet this disables the button before the first edit or selection.
    RefreshButton();
}

OnlineFeatureUpload* PlaylistListControllerOnlineLocal::Upload() {
    // Searched again as long as it is null, so callers must expect null when the object has no
    // such component.
    if (!upload) upload = GetGameObject()->GetComponent<OnlineFeatureUpload>();
    return upload.Get();
}

// Exactly 100 units of name pass and 101 fail. Characters outside the basic plane count twice, so
// 51 emoji of that kind make 102 and are refused.
bool PlaylistListControllerOnlineLocal::UploadAllowed() const {
    if (!selectedPlaylist || !inputName || !inputDescription) return false;
    const std::string& name = inputName->GetText();
    const std::string& description = inputDescription->GetText();
    return !CatalogText::IsBlank(name) && CatalogText::Utf16Length(name) <= MaxNameLength &&
           !CatalogText::IsBlank(description) &&
           CatalogText::Utf16Length(description) <= MaxDescriptionLength &&
           !OnlineCacheManager::IsPlaylistUploaded(selectedPlaylist->PlaylistId());
}

// Must run after every change of the selection or the texts. An uploaded playlist gets the
// disabled button and the other label together; without a selection the label is "Upload".
void PlaylistListControllerOnlineLocal::RefreshButton() {
    if (buttonUpload) buttonUpload->SetInteractable(UploadAllowed());
    if (localizeUploadButton) {
        const bool uploaded = selectedPlaylist && OnlineCacheManager::IsPlaylistUploaded(
                                                      selectedPlaylist->PlaylistId());
        localizeUploadButton->SetEntry(uploaded ? "Uploaded" : "Upload");
        localizeUploadButton->RefreshString();
    }
}

void PlaylistListControllerOnlineLocal::OnWindowOpened() {
    if (initialized) return;
    // Later showings return above, which keeps the player's selection and typed text.
    initialized = true;
    if (PlaylistListGeneratorBase* generator = Generator()) {
        // The list is built first because the default row is looked up among its rows; without one
        // nothing gets selected here.
        generator->UpdatePlaylistList();
        if (SelectorButtonPlaylist* row = generator->GetDefaultPlaylistButton()) row->Select();
    }
}

void PlaylistListControllerOnlineLocal::OnPlaylistSelected(
    std::shared_ptr<PlaylistBase> newPlaylist) {
    // The cast yields null both for a null argument and for another playlist type, so one test
    // covers both and the former selection stays.
    auto local = std::dynamic_pointer_cast<PlaylistLocal>(newPlaylist);
    if (!local) return;
    // The old row is found through selectedPlaylist, so this has to precede the assignment below.
    // Choosing the same playlist again skips it, or its own row would lose the highlight.
    if (selectedPlaylist && selectedPlaylist != local)
        if (PlaylistListGeneratorBase* generator = Generator())
            if (SelectorButtonPlaylist* previous = generator->GetButtonOfPlaylist(selectedPlaylist))
                previous->Deselect();
    selectedPlaylist = std::move(local);
    FillInputs();
    RefreshButton();
}

void PlaylistListControllerOnlineLocal::ForceSelectPlaylist(
    std::shared_ptr<PlaylistBase> playlist) {
    if (!playlist) return;
    if (PlaylistListGeneratorBase* generator = Generator())
        generator->SelectButtonOfPlaylist(playlist);
}

void PlaylistListControllerOnlineLocal::OnSelectedPlaylistChanged() {
    FillInputs();
    RefreshButton();
}

// The description is emptied, so a selection alone never permits an upload: the player has to type
// one each time.
void PlaylistListControllerOnlineLocal::FillInputs() {
    if (!selectedPlaylist) return;
    if (inputName) inputName->SetText(selectedPlaylist->Name());
    if (inputDescription) inputDescription->SetText("");
}

// Sorts the entries into two lists: ids GameList does not know, and local tasks with no upload
// record. Other known tasks pass.
bool PlaylistListControllerOnlineLocal::CheckReadiness() const {
    if (!selectedPlaylist) return false;
    std::vector<std::string> missing, notUploaded;
    for (const GeneralTaskInfo& info : selectedPlaylist->GetTaskInfos()) {
        const std::string& id = info.TaskId();
        // Online ids are accepted before the GetTask lookup, so one that is not on the device does
        // not count as missing.
        if (GameList::IsOnlineTask(id)) continue;
        if (!GameList::GetTask(id))
            AddOnce(missing, info.TaskName());
        else if (GameList::IsLocalTask(id) && !OnlineCacheManager::IsTaskUploaded(id))
            AddOnce(notUploaded, info.TaskName());
    }
    // Returning here keeps it to one alert: with "A" missing and "B" not uploaded, only "A" is
    // named now and "B" at the next press.
    if (!missing.empty()) {
        engine::Log::Error("Failed to upload playlist because of missing tasks: " + Join(missing));
        AlertHelper::Alert(
            L("NativeText", "PlaylistUploadFailed"),
            engine::Format(L("NativeText", "PlaylistUploadFailedMissingTask"), Join(missing)));
        return false;
    }
    if (!notUploaded.empty()) {
        engine::Log::Error("All tasks in playlist must be uploaded before uploading playlist: " +
                           Join(notUploaded));
        AlertHelper::Alert(
            L("NativeText", "PlaylistUploadFailed"),
            engine::Format(L("NativeText", "PlaylistUploadFailedNonUploaded"), Join(notUploaded)));
        return false;
    }
    return true;
}

std::vector<GeneralTaskInfo> PlaylistListControllerOnlineLocal::SharedTaskInfos(
    const PlaylistLocal& playlist) {
    std::vector<GeneralTaskInfo> infos = playlist.GetTaskInfos();
    const auto& uploaded = OnlineCacheManager::CacheData().uploadedTaskIds;
    // Entries are replaced in place, so order and length stay as in the playlist. A local task
    // recorded with the uploaded id "77" becomes "ooc_77" under its old name; the rest keep their
    // ids.
    for (GeneralTaskInfo& info : infos) {
        if (!GameList::IsLocalTask(info.TaskId())) continue;
        auto it = uploaded.find(info.TaskId());
        if (it != uploaded.end()) info = GeneralTaskInfo("ooc_" + it->second, info.TaskName());
    }
    return infos;
}

void PlaylistListControllerOnlineLocal::ButtonUpload() {
    // The order matters: UploadAllowed guarantees the selection and both inputs that are
    // dereferenced below, and CheckReadiness, which can raise an alert, runs only once the texts
    // are valid.
    if (!UploadAllowed() || !CheckReadiness()) return;
    OnlineFeatureUpload* feature = Upload();
    if (!feature) return;
    // The same rewritten entries go into the file and into the description, so both name the tasks
    // by the same ids.
    const std::vector<GeneralTaskInfo> infos = SharedTaskInfos(*selectedPlaylist);
    PlaylistOnlinePlayable copy(infos);
    // No catalogue item yet: the copy is "temp/playlist.opl", replaced by every upload.
    try {
        // The file must exist before its path is handed over; a failed write ends the attempt here
        // with an alert.
        copy.SaveAsFile(UploadTempFolderName);
    } catch (const engine::IoError& e) {
        engine::Log::Error(std::string("Failed to upload: ") + e.what());
        OnlineAlerts::BackendFailed("UploadFailed", "UploadFailedMessage", 0);
        return;
    }
    const std::string path = engine::AppPaths::Combine(
        FileManagement::FolderPath(UploadTempFolderName), copy.FileName());
    const std::string description =
        PlaylistDescription(inputDescription->GetText(), infos).Serialize();
    engine::Ref<PlaylistListControllerOnlineLocal> self(this);
    // Id and playlist are captured at the press, because another playlist may be selected by the
    // time the upload ends.
    const std::string playlistId = selectedPlaylist->PlaylistId();
    std::shared_ptr<PlaylistLocal> uploaded = selectedPlaylist;
    feature->StartUpload({inputName->GetText(), description, path, "Playlist", "Playlist",
                          [self, playlistId, uploaded](const engine::backend::CatalogItem& item) {
                              // Recorded before the controller is tested, so a finished upload is
                              // remembered even if the window is gone.
                              OnlineCacheManager::OnUploadPlaylist(playlistId, item.Id);
                              PlaylistListControllerOnlineLocal* c = self.Get();
                              if (!c) return;
                              if (PlaylistListGeneratorBase* generator = c->Generator()) {
                                  generator->UpdatePlaylistList();
                                  generator->SelectButtonOfPlaylist(uploaded);
                              }
                          }});
}
