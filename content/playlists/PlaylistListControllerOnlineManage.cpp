// PlaylistListControllerOnlineManage: inputs, buttons, update and delete of an own playlist.
#include "content/playlists/PlaylistListControllerOnlineManage.h"

#include <algorithm>

#include "content/online/CatalogText.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureManage.h"
#include "content/online/TextFilter.h"
#include "content/playlists/PlaylistDescription.h"
#include "content/playlists/PlaylistListGeneratorBase.h"
#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "menus/widgets/SelectorButtonPlaylist.h"

// Edits and deletes the player's own uploaded playlists. Once a login has been noted, each opening
// of the window rebuilds the rows, and the completion handler then selects the first row or clears
// the selection. The selected placeholder is the reference for everything else: the inputs are
// filled from it, the buttons compare the typed text with it, and update and delete take their
// catalogue data from it. Both operations end in another reload.
void PlaylistListControllerOnlineManage::Awake() {
    engine::Ref<PlaylistListControllerOnlineManage> self(this);
    for (engine::ui::InputField* input : {textPlaylistName.Get(), textDescription.Get()})
        if (input)
            input->OnValueChanged().AddListener([self](const std::string&) {
                if (self) self->RefreshButtons();
            });
    RefreshButtons();
    // The outer lambda may capture by reference as it runs only inside Awake; the click handler
    // copies self and op, since those locals are gone when a click comes.
    auto bind = [&](engine::ui::Button* button, void (PlaylistListControllerOnlineManage::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    bind(buttonUpdatePlaylist.Get(), &PlaylistListControllerOnlineManage::ButtonUpdate);
    bind(buttonDeletePlaylist.Get(), &PlaylistListControllerOnlineManage::ButtonDelete);
}

OnlineFeatureManage* PlaylistListControllerOnlineManage::Manage() {
    if (!manage) manage = GetGameObject()->GetComponent<OnlineFeatureManage>();
    return manage.Get();
}

void PlaylistListControllerOnlineManage::OnUserAuthenticated(
    const engine::backend::UserAccountInfo&) {
    // Only notes the login; the rows are loaded by the next OnWindowOpened.
    authenticated = true;
}

void PlaylistListControllerOnlineManage::OnWindowOpened() {
    if (authenticated) Reload();
}

// Starts the rebuild and leaves the selection alone; that is settled in
// OnPlaylistListUpdateComplete.
void PlaylistListControllerOnlineManage::Reload() {
    if (PlaylistListGeneratorBase* generator = Generator()) generator->UpdatePlaylistList();
}

void PlaylistListControllerOnlineManage::OnPlaylistListUpdateComplete() {
    PlaylistListGeneratorBase* generator = Generator();
    // A missing generator is handled like an empty list: passing null clears and locks the inputs
    // and disables both buttons.
    if (SelectorButtonPlaylist* first = generator ? generator->GetDefaultPlaylistButton() : nullptr)
        first->Select();
    else
        OnPlaylistSelected(nullptr);
}

void PlaylistListControllerOnlineManage::OnPlaylistSelected(
    std::shared_ptr<PlaylistBase> newPlaylist) {
    // A playlist of another type becomes null here and carries on, so it clears the selection
    // instead of being ignored.
    auto placeholder = std::dynamic_pointer_cast<PlaylistOnlinePlaceholder>(newPlaylist);
    // Needs the old selection to find its row, so it runs before the assignment.
    if (selectedPlaylist && selectedPlaylist != placeholder)
        if (PlaylistListGeneratorBase* generator = Generator())
            if (SelectorButtonPlaylist* previous = generator->GetButtonOfPlaylist(selectedPlaylist))
                previous->Deselect();
    // Set before the texts are, because RefreshButtons, which listens to both inputs, compares
    // them with this playlist.
    selectedPlaylist = std::move(placeholder);
    const bool selected = selectedPlaylist != nullptr;
    if (textPlaylistName) {
        textPlaylistName->SetText(selected ? selectedPlaylist->Name() : "");
        textPlaylistName->SetInteractable(selected);
    }
    if (textDescription) {
        textDescription->SetText(
            selected ? SenticasFilter::GetFilteredText(selectedPlaylist->Description()) : "");
        textDescription->SetInteractable(selected);
    }
    RefreshButtons();
}

void PlaylistListControllerOnlineManage::ForceSelectPlaylist(
    std::shared_ptr<PlaylistBase> playlist) {
    if (!playlist) return;
    if (PlaylistListGeneratorBase* generator = Generator())
        generator->SelectButtonOfPlaylist(playlist);
}

// Also vouches for the three pointers, so ButtonUpdate can dereference them after this test.
bool PlaylistListControllerOnlineManage::InputValid() const {
    return selectedPlaylist && textPlaylistName && textDescription &&
           !CatalogText::IsBlank(textPlaylistName->GetText()) &&
           !CatalogText::IsBlank(textDescription->GetText());
}

void PlaylistListControllerOnlineManage::RefreshButtons() {
    if (buttonUpdatePlaylist) {
        // Either text may differ. Renaming "Run" to "Run 2" counts as a change, and typing "Run"
        // again takes that change back; a blanked name counts too, but InputValid then keeps the
        // button off.
        const bool changed = selectedPlaylist && textPlaylistName && textDescription &&
                             (textPlaylistName->GetText() != selectedPlaylist->Name() ||
                              textDescription->GetText() != selectedPlaylist->Description());
        buttonUpdatePlaylist->SetInteractable(InputValid() && changed);
    }
    // Deleting needs only a selection, so blank or unchanged inputs do not block it.
    if (buttonDeletePlaylist) buttonDeletePlaylist->SetInteractable(selectedPlaylist != nullptr);
}

void PlaylistListControllerOnlineManage::ButtonUpdate() {
    OnlineFeatureManage* feature = Manage();
    // Whether anything changed is not asked again here; only the button state holds back an
    // identical update.
    if (!InputValid() || !feature) return;
    // The serialized description carries the task entries along with the text, so they are packed
    // in again with every edit.
    const std::string description =
        PlaylistDescription(textDescription->GetText(), selectedPlaylist->GetTaskInfos())
            .Serialize();
    engine::Ref<PlaylistListControllerOnlineManage> self(this);
    // The request gets its own copy of the catalogue item, independent of later selections.
    feature->StartUpdate(
        {std::make_shared<engine::backend::CatalogItem>(selectedPlaylist->CatalogProfile()),
         textPlaylistName->GetText(), description, [self](const engine::backend::CatalogItem&) {
             if (self) self->Reload();
         }});
}

void PlaylistListControllerOnlineManage::ButtonDelete() {
    OnlineFeatureManage* feature = Manage();
    if (!selectedPlaylist || !feature) return;
    // Copied now because the callback runs later, when another playlist may be selected.
    const std::string onlineId = selectedPlaylist->OnlineId();
    engine::Ref<PlaylistListControllerOnlineManage> self(this);
    feature->StartDelete({onlineId, selectedPlaylist->Name(), [self, onlineId] {
                              // Matching local ids are collected first, because OnDeletePlaylist
                              // may alter the map being walked. With a and c recorded under online
                              // id 7 and b under 9, deleting 7 marks a and c.
                              std::vector<std::string> marked;
                              for (const auto& [local, online] :
                                   OnlineCacheManager::CacheData().uploadedPlaylistIds)
                                  if (online == onlineId) marked.push_back(local);
                              for (const std::string& local : marked)
                                  OnlineCacheManager::OnDeletePlaylist(local);
                              // The upload records are cleared above in any case; only the reload
                              // depends on the controller still existing.
                              if (self) self->Reload();
                          }});
}
