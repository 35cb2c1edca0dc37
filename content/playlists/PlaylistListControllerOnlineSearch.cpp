// PlaylistListControllerOnlineSearch: selection, description, the playlist's download, play and
// favourite.
#include "content/playlists/PlaylistListControllerOnlineSearch.h"

#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/TextFilter.h"
#include "content/playlists/PlaylistListGeneratorBase.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "content/playlists/PlaylistOnlinePlayable.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "content/playlists/PlaylistUI.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/AnimatedToggle.h"
#include "menus/AlertHelper.h"
#include "menus/title/LoadingUI.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorButtonPlaylist.h"

namespace {

// Shows the online playlists found by a search and lets the player play one or mark it as
// favourite. Both actions go through PreparePlaylist, which hands over a cached copy at once or
// downloads, checks and caches it first, and calls the given callback only on success. The detail
// side is redrawn as a whole from selectedPlaylist whenever the selection or the favourite mark
// changes. Because a download outlasts the press that began it, its callbacks carry their own
// copies of the item, the id and the toggle states.
std::string L(const char* table, const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString(table, entry);
}

// "yyyy-MM-dd" of the date in UTC, as the catalogue stores it.
std::string DateText(const engine::DateTime& date) {
    engine::CivilTime t = date.ToCivilUtc();
    // The fields are padded with zeros, so 5 March 2024 gives "2024-03-05".
    return engine::Format("{0:0000}-{1:00}-{2:00}", t.year, t.month, t.day);
}

}  // namespace

void PlaylistListControllerOnlineSearch::Awake() {
    engine::Ref<PlaylistListControllerOnlineSearch> self(this);
    // The click handler copies self and op, as both locals are gone after Awake; testing self
    // makes a click on a destroyed controller do nothing.
    auto bind = [&](engine::ui::Button* button, void (PlaylistListControllerOnlineSearch::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    bind(buttonPlay.Get(), &PlaylistListControllerOnlineSearch::ButtonPlay);
    bind(buttonFavorite.Get(), &PlaylistListControllerOnlineSearch::ButtonFavorite);
    for (engine::ui::Toggle* t : {toggleEndless.Get(), toggleShuffle.Get()})
        if (t) t->SetIsOn(false);
    // Comes after both toggles were switched off, so the knobs are placed for that state.
    RefreshToggleLook();
}

void PlaylistListControllerOnlineSearch::RefreshToggleLook() {
    // The cast gives null for an unset toggle as well as for a plain one, so both are skipped.
    for (engine::ui::Toggle* t : {toggleEndless.Get(), toggleShuffle.Get()})
        if (auto* animated = dynamic_cast<engine::ui::AnimatedToggle*>(t)) animated->SnapKnob();
}

// An earlier selection is kept if it still has a row. If that row is gone the selection is
// cleared; the default row is used only when nothing was selected.
void PlaylistListControllerOnlineSearch::OnWindowOpened() {
    PlaylistListGeneratorBase* generator = Generator();
    SelectorButtonPlaylist* row = nullptr;
    if (generator)
        row = selectedPlaylist ? generator->GetButtonOfPlaylist(selectedPlaylist)
                               : generator->GetDefaultPlaylistButton();
    if (row)
        generator->SelectButtonOfPlaylist(row->BackingData());
    else
        OnPlaylistSelected(nullptr);
}

void PlaylistListControllerOnlineSearch::OnPlaylistSelected(
    std::shared_ptr<PlaylistBase> newPlaylist) {
    auto online = std::dynamic_pointer_cast<PlaylistOnlineBase>(newPlaylist);
    // Null goes on and clears the selection, while a playlist that is not online leaves everything
    // as it was.
    if (newPlaylist && !online) return;
    // Runs while selectedPlaylist still names the old playlist, which is the key to its row.
    if (selectedPlaylist && selectedPlaylist != online)
        if (PlaylistListGeneratorBase* generator = Generator())
            if (SelectorButtonPlaylist* previous = generator->GetButtonOfPlaylist(selectedPlaylist))
                previous->Deselect();
    selectedPlaylist = std::move(online);
    UpdatePlaylistDescription();
}

void PlaylistListControllerOnlineSearch::ForceSelectPlaylist(
    std::shared_ptr<PlaylistBase> playlist) {
    if (!playlist) return;
    if (PlaylistListGeneratorBase* generator = Generator())
        generator->SelectButtonOfPlaylist(playlist);
}

void PlaylistListControllerOnlineSearch::OnUserAuthenticated(
    const engine::backend::UserAccountInfo&) {
    // Only the first login loads the list; a later one keeps the rows and the selection.
    if (initialized) return;
    initialized = true;
    ForceUpdateTaskList();
    RefreshToggleLook();
}

void PlaylistListControllerOnlineSearch::ForceUpdateTaskList() {
    if (PlaylistListGeneratorBase* generator = Generator()) generator->UpdatePlaylistList();
}

void PlaylistListControllerOnlineSearch::ButtonPlay() {
    if (!selectedPlaylist) return;
    // Read at the press and copied into the callback, so flipping a toggle during the download
    // does not alter this start. An unset toggle counts as off.
    const bool endless = toggleEndless && toggleEndless->IsOn();
    const bool shuffle = toggleShuffle && toggleShuffle->IsOn();
    PreparePlaylist([endless, shuffle](std::shared_ptr<PlaylistOnlinePlayable> playlist) {
        if (PlaylistUI* ui = PlaylistUI::instance.Get())
            ui->StartPlaylist(playlist, endless, shuffle);
    });
}

void PlaylistListControllerOnlineSearch::ButtonFavorite() {
    if (!selectedPlaylist) return;
    const std::string onlineId = selectedPlaylist->OnlineId();
    // Removing needs no file, but adding first makes sure the playlist is in the cache.
    if (OnlineCacheManager::IsPlaylistFavorite(onlineId)) {
        OnlineCacheManager::RemovePlaylistFromFavorite(onlineId);
    } else {
        engine::Ref<PlaylistListControllerOnlineSearch> self(this);
        // The mark is set only in this callback, so a failed download leaves the playlist
        // unmarked. A successful download leaves the overlay open, hence the close here.
        PreparePlaylist([self, onlineId](std::shared_ptr<PlaylistOnlinePlayable>) {
            if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->CloseWindow();
            OnlineCacheManager::AddPlaylistToFavorite(onlineId);
            if (self) self->UpdatePlaylistDescription();
        });
    }
    // Shows a removal at once. While a download is running it still draws the unmarked state, and
    // the callback redraws it later.
    UpdatePlaylistDescription();
}

// Needs a selection; both callers test for one. onReady may run before this returns, when the
// playlist is cached, or much later, and not at all after a failure.
void PlaylistListControllerOnlineSearch::PreparePlaylist(
    std::function<void(std::shared_ptr<PlaylistOnlinePlayable>)> onReady) {
    std::shared_ptr<PlaylistOnlinePlayable> cached;
    // Asked with the whole catalogue record, and the playlist must really have been handed back;
    // otherwise it is downloaded.
    if (PlaylistManager::IsOnlinePlaylistCached(selectedPlaylist->CatalogProfile(), &cached) &&
        cached) {
        engine::Log::Info("Playlist has been cached in the past, starting...");
        onReady(cached);
        return;
    }
    engine::Log::Info("Downloading playlist...");
    if (LoadingUI* overlay = LoadingUI::instance.Get())
        overlay->OpenWindow(LoadingUI::State::DownloadingPlaylist);
    // Copied because the selection can change before the download ends; the result must be matched
    // with the item that was requested.
    engine::backend::CatalogItem item = selectedPlaylist->CatalogProfile();
    engine::Ref<PlaylistListControllerOnlineSearch> self(this);
    StartCoroutine(ModRequestManager::DownloadCatalogItem(
        item,
        [](float p) {
            // The fraction becomes a percentage: 0.25 is shown as 25.
            if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->SetProgress(p * 100.0f);
        },
        [self, item, onReady](const std::optional<std::vector<uint8_t>>& bytes,
                              const std::optional<std::string>& typeTag) {
            // If the controller is gone the result is dropped: nothing is cached and onReady does
            // not run.
            if (self) self->OnDownloaded(item, bytes, typeTag, onReady);
        }));
}

// Tests run from the outside in: bytes present, right type, readable content, kept by the cache.
// The first that fails ends the attempt with its code, and the last two share one.
void PlaylistListControllerOnlineSearch::OnDownloaded(
    const engine::backend::CatalogItem& item, const std::optional<std::vector<uint8_t>>& bytes,
    const std::optional<std::string>& typeTag,
    const std::function<void(std::shared_ptr<PlaylistOnlinePlayable>)>& onReady) {
    // Logged before any test, so a refused download leaves its size and type in the log; missing
    // values are printed as empty.
    engine::Log::Info(engine::Format("Downloaded {0} bytes of type {1}",
                                     bytes ? std::to_string(bytes->size()) : std::string(),
                                     typeTag.value_or("")));
    // Taken from the catalogue item, because the alert needs a name even when no playlist could be
    // read.
    const std::string name = PlaylistOnlineBase::CatalogName(item);
    if (!bytes) return DownloadFailed(name, FailureNoBytes);
    // A missing type tag is read as empty text and refused like a wrong one.
    if (typeTag.value_or("") != "Playlist") return DownloadFailed(name, FailureNotPlaylist);
    std::shared_ptr<PlaylistOnlinePlayable> playlist = PlaylistOnlinePlayable::Deserialize(*bytes);
    if (!playlist) {
        engine::Log::Error("Failed to deserialize playlist instance");
        return DownloadFailed(name, FailureUnreadable);
    }
    // Attached before caching, so the playlist handed to the cache already carries the record it
    // was downloaded under.
    playlist->UpdateCatalogProfile(item);
    engine::Log::Info("Downloaded playlist " + playlist->Name() + " (" + playlist->PlaylistId() +
                      ")");
    PlaylistManager::CacheDownloadedOnlinePlaylist(playlist);
    if (!PlaylistManager::IsOnlinePlaylistCached(playlist->PlaylistId())) {
        // Its id cannot name a file: it is not kept, and so not handed over either.
        return DownloadFailed(name, FailureUnreadable);
    }
    onReady(playlist);
}

void PlaylistListControllerOnlineSearch::DownloadFailed(const std::string& name, int code) {
    AlertHelper::Alert(
        L("NativeText", "PlaylistDownloadFailed"),
        engine::Format(L("NativeText", "PlaylistDownloadFailedMessage"), name, code));
    // Every failure path of OnDownloaded ends here, so this is where the overlay opened by
    // PreparePlaylist is closed.
    if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->CloseWindow();
}

// Rebuilds everything instead of patching it. The defaults of zero tasks, no text and no mark stay
// in force when there is nothing to show, which is how an old playlist's details get wiped.
void PlaylistListControllerOnlineSearch::UpdatePlaylistDescription() {
    // A row may already have been destroyed elsewhere, so each Ref is tested; the list is then
    // emptied so that no stale entries remain.
    for (auto& row : listOrderElements)
        if (row) engine::Object::Destroy(row->GetGameObject());
    listOrderElements.clear();
    int count = 0;
    std::string text;
    bool favorite = false;
    auto* placeholder = dynamic_cast<PlaylistOnlinePlaceholder*>(selectedPlaylist.get());
    // A placeholder with a parse error is displayed like no selection, although it stays selected.
    // For other online playlists the cast gives null and they pass.
    if (selectedPlaylist && !(placeholder && placeholder->ParseError())) {
        const int rows = selectedPlaylist->Count();
        // The content must be as tall as its rows: three of them need 3 * TaskRowHeight plus the
        // margin. The width is left as it was.
        if (taskOrderContent)
            taskOrderContent->SetSizeDelta(
                {taskOrderContent->SizeDelta().x, float(rows) * TaskRowHeight + TaskListMargin});
        for (int i = 0; i < rows && taskOrderContent; ++i) {
            engine::GameObject* go = engine::Instantiate(taskRowTemplate, taskOrderContent.Get());
            auto* row = go ? go->GetComponent<PlaylistTaskOrderElement>() : nullptr;
            if (!row) continue;
            // Placed by index below the top: row 0 at 0, row 2 at minus two heights. A row that
            // could not be created leaves its slot empty and does not shift the others.
            if (auto* rect = go->GetTransformAs<engine::ui::RectTransform>())
                rect->SetAnchoredPosition({rect->AnchoredPosition().x, -TaskRowHeight * float(i)});
            // Kept even if GetTaskInfo returns nothing, so that the next rebuild destroys this row
            // too.
            listOrderElements.emplace_back(row);
            if (auto info = selectedPlaylist->GetTaskInfo(i)) row->SetTask(i, *info);
            // Task names come from the uploader: shown as typed.
            if (row->textTaskName) row->textTaskName->SetRichText(false);
        }
        // The total comes from RealCount, whereas the rows follow Count, so the two numbers need
        // not agree.
        count = selectedPlaylist->RealCount();
        text = engine::Format(L("UIText_Training_Online", "DescriptionTemplate"),
                              DateText(selectedPlaylist->TimeCreated()),
                              selectedPlaylist->Description());
        favorite = OnlineCacheManager::IsPlaylistFavorite(selectedPlaylist->OnlineId());
    }
    // From here on the widgets are written in every case, including without a selection.
    if (textTotalTaskCount)
        textTotalTaskCount->SetText(engine::LocalizationSettings::GetLocalizedString(
            "UIText_PlayList", "TotalTaskCount", count));
    if (ScrollTextField* field = textPlaylistDescription.Get()) {
        // Another player's words: plain text, whatever tags they hold.
        if (field->textObject) field->textObject->SetRichText(false);
        SenticasFilter::SetFilteredText(field, text);
    }
    if (imageFavoriteFilled) imageFavoriteFilled->SetEnabled(favorite);
}

// Leaves out rows that no longer exist. The pointers hold only until the next
// UpdatePlaylistDescription, which destroys the rows.
std::vector<PlaylistTaskOrderElement*> PlaylistListControllerOnlineSearch::TaskRows() const {
    std::vector<PlaylistTaskOrderElement*> out;
    for (auto& r : listOrderElements)
        if (r) out.push_back(r.Get());
    return out;
}
