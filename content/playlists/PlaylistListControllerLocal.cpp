// PlaylistListControllerLocal: selection, task rows, and the playlist buttons.
#include "content/playlists/PlaylistListControllerLocal.h"

#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/PlaylistListGeneratorLocal.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "content/playlists/PlaylistUI.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "menus/AlertHelper.h"
#include "menus/widgets/SelectorButtonPlaylist.h"

namespace {
// Drives the local playlist window: one selected playlist, its task rows and the buttons that act
// on it. Selection goes through the generator's rows, which report to OnPlaylistSelected; that
// stores the playlist and redraws the tasks. Creating and editing hand PlaylistEditorUI a callback
// that refreshes the list and selects the saved playlist. Playing, editing, deleting and sharing
// all start from selectedPlaylist and do nothing without it.
std::string L(const char* table, const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}
}  // namespace

void PlaylistListControllerLocal::Awake() {
    for (engine::ui::Toggle* t : {toggleEndless.Get(), toggleShuffle.Get()}) {
        if (!t) continue;
        t->SetIsOn(false);
        t->GetGameObject()->SetActive(true);
    }
}

void PlaylistListControllerLocal::OnWindowOpened() {
    // The window can be opened repeatedly, but a second pass would add the click listeners again.
    if (initialized) return;
    initialized = true;
    auto* generator = dynamic_cast<PlaylistListGeneratorLocal*>(Generator());
    engine::Ref<PlaylistListControllerLocal> self(this);
    // Turns a member function into a click listener. A missing button is skipped, and the listener
    // tests the reference in case it outlives this object.
    auto bind = [&](engine::ui::Button* button, void (PlaylistListControllerLocal::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    if (generator)
        generator->AddNewPlaylistButton(newPlaylistButtonTemplate, [self] {
            if (self) self->ButtonNewPlaylist();
        });
    bind(buttonPlay.Get(), &PlaylistListControllerLocal::ButtonPlay);
    bind(buttonEdit.Get(), &PlaylistListControllerLocal::ButtonEdit);
    bind(buttonDelete.Get(), &PlaylistListControllerLocal::ButtonDelete);
    bind(buttonShare.Get(), &PlaylistListControllerLocal::ButtonShare);
    // The list is filled before SelectDefault, which looks for a row in it.
    if (generator) generator->UpdatePlaylistList();
    SelectDefault();
}

void PlaylistListControllerLocal::SelectDefault() {
    if (PlaylistListGeneratorBase* generator = Generator())
        if (SelectorButtonPlaylist* row = generator->GetDefaultPlaylistButton()) row->Select();
}

void PlaylistListControllerLocal::OnPlaylistSelected(std::shared_ptr<PlaylistBase> newPlaylist) {
    // Null or a playlist of another kind is ignored, and the current selection stays.
    if (!newPlaylist || !std::dynamic_pointer_cast<PlaylistLocal>(newPlaylist)) return;
    // The old row has to be looked up before selectedPlaylist is replaced. Choosing the same
    // playlist again skips the deselect but still redraws the tasks, which brings in entries the
    // editor has changed in place.
    if (selectedPlaylist && selectedPlaylist != newPlaylist)
        if (PlaylistListGeneratorBase* generator = Generator())
            if (SelectorButtonPlaylist* previous = generator->GetButtonOfPlaylist(selectedPlaylist))
                previous->Deselect();
    selectedPlaylist = std::move(newPlaylist);
    UpdatePlaylistDescription();
}

void PlaylistListControllerLocal::ForceSelectPlaylist(std::shared_ptr<PlaylistBase> playlist) {
    if (!playlist) return;
    // Goes through the generator's row instead of setting selectedPlaylist here, so the row and
    // the details change together.
    if (PlaylistListGeneratorBase* generator = Generator()) generator->SelectButtonOfPlaylist(playlist);
}

void PlaylistListControllerLocal::UpdatePlaylistDescription() {
    for (auto& row : listOrderElements)
        if (row) engine::Object::Destroy(row->GetGameObject());
    listOrderElements.clear();
    if (!selectedPlaylist || !taskOrderContent) return;
    const int count = selectedPlaylist->Count();
    // The height is computed by hand because the rows are placed by hand too. Five entries give 5
    // * TaskRowHeight, and an empty playlist gives 0; the width is kept.
    taskOrderContent->SetSizeDelta({taskOrderContent->SizeDelta().x, TaskRowHeight * float(count)});
    for (int i = 0; i < count; ++i) {
        engine::GameObject* go = engine::Instantiate(taskRowTemplate, taskOrderContent.Get());
        auto* row = go ? go->GetComponent<PlaylistTaskOrderElement>() : nullptr;
        if (!row) continue;
        // Y decreases downwards: entry 0 sits at 0 and entry 2 at -2 * TaskRowHeight. The position
        // depends on i, not on the rows made so far, so a row that could not be created leaves a
        // gap and the later ones keep their places.
        if (auto* rect = go->GetTransformAs<engine::ui::RectTransform>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -TaskRowHeight * float(i)});
        listOrderElements.emplace_back(row);
        if (auto info = selectedPlaylist->GetTaskInfo(i)) row->SetTask(i, *info);
    }
}

std::vector<PlaylistTaskOrderElement*> PlaylistListControllerLocal::TaskRows() const {
    std::vector<PlaylistTaskOrderElement*> out;
    for (auto& r : listOrderElements)
        if (r) out.push_back(r.Get());
    return out;
}

void PlaylistListControllerLocal::ButtonNewPlaylist() {
    PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get();
    if (!editor) return;
    engine::Ref<PlaylistListControllerLocal> self(this);
    editor->Open([self](const std::shared_ptr<PlaylistLocal>& p) {
        if (self) self->OnNewPlaylistCreated(p);
    });
}

void PlaylistListControllerLocal::ButtonEdit() {
    // The cast also gives null when nothing is selected, so that case ends at the check below.
    auto local = std::dynamic_pointer_cast<PlaylistLocal>(selectedPlaylist);
    PlaylistEditorUI* editor = PlaylistEditorUI::instance.Get();
    if (!local || !editor) return;
    engine::Ref<PlaylistListControllerLocal> self(this);
    editor->Open(local, [self](const std::shared_ptr<PlaylistLocal>& p) {
        if (self) self->OnNewPlaylistCreated(p);
    });
}

void PlaylistListControllerLocal::OnNewPlaylistCreated(
    const std::shared_ptr<PlaylistLocal>& updatedPlaylist) {
    // The list is updated before the selection, because a playlist that was just created has no
    // row until then.
    if (PlaylistListGeneratorBase* generator = Generator()) {
        generator->UpdatePlaylistList();
        generator->SelectButtonOfPlaylist(updatedPlaylist);
    }
}

void PlaylistListControllerLocal::ButtonPlay() {
    if (!selectedPlaylist || playButtonClicked) return;
    playButtonClicked = true;
    // A missing toggle counts as off.
    if (PlaylistUI* ui = PlaylistUI::instance.Get())
        ui->StartPlaylist(selectedPlaylist, toggleEndless && toggleEndless->IsOn(),
                          toggleShuffle && toggleShuffle->IsOn());
}

void PlaylistListControllerLocal::ButtonDelete() {
    if (!selectedPlaylist) return;
    engine::Ref<PlaylistListControllerLocal> self(this);
    AlertHelper::Alert(L("NativeText", "PlaylistDelete"),
                       engine::Format(L("NativeText", "PlaylistDeleteConfirm"),
                                      selectedPlaylist->Name()),
                       L("GlobalTerms", "Yes"), L("GlobalTerms", "No"), [self](int index) {
                           // The answer comes later, so the object and the selection are checked
                           // again, and the id is read from whatever is selected at that moment.
                           PlaylistListControllerLocal* c = self.Get();
                           if (!c || index != 0 || !c->selectedPlaylist) return;
                           PlaylistManager::DeleteLocalPlaylist(c->selectedPlaylist->PlaylistId());
                           if (PlaylistListGeneratorBase* generator = c->Generator())
                               generator->UpdatePlaylistList();
                           // Until another row is selected, selectedPlaylist still holds the
                           // deleted playlist.
                           c->SelectDefault();
                       });
}

void PlaylistListControllerLocal::ButtonShare() {
    if (!selectedPlaylist) return;
    // The playlist is not passed along; the selection only decides here whether the window opens.
    if (PlaylistUI* ui = PlaylistUI::instance.Get()) ui->OpenUploadWindow();
}
