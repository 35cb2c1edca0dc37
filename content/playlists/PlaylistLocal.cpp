// PlaylistLocal: entries, the ".lpl" file and the conversion of old save-record playlists.
#include "content/playlists/PlaylistLocal.h"

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"
#include "engine/io/Guid.h"
#include "engine/io/Hash.h"
#include "engine/l10n/LocalizationSettings.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"
#include "game/tasks/GameList.h"

// Holds a playlist as a list of task ids with optional cached names, and moves it between memory,
// its file and the older save format. Tasks are looked up in GameList when asked for, so an entry
// may name a task that is gone. Loading goes through Deserialize, which checks the id and the size
// before a playlist is handed out. The id also forms the file name, so it ties a playlist to its
// file.
std::string PlaylistLocal::PlaylistElement::TaskName() const {
    if (NeedsPreparation()) return cachedTaskName;
    if (auto task = GetTask()) return task->TaskName();
    return TextPlaylistElementNotFound;
}

// Decided from the id alone; for such a task TaskName gives the cached name without looking the
// task up.
bool PlaylistLocal::PlaylistElement::NeedsPreparation() const {
    return GameList::IsOnlineTask(taskName);
}

std::shared_ptr<TaskBase> PlaylistLocal::PlaylistElement::GetTask() const {
    return GameList::GetTask(taskName);
}

PlaylistLocal::PlaylistLocal() : playlistId(NewPlaylistId()), timeCreated(engine::DateTime::Now()) {}

PlaylistLocal::PlaylistLocal(std::string name) : PlaylistLocal() {
    this->name = std::move(name);
}

PlaylistLocal::PlaylistLocal(std::string name, std::vector<PlaylistElement> entries)
    : PlaylistLocal() {
    this->name = std::move(name);
    list = std::move(entries);
}

std::vector<GeneralTaskInfo> PlaylistLocal::GetTaskInfos() const {
    std::vector<GeneralTaskInfo> infos;
    infos.reserve(list.size());
    for (const PlaylistElement& e : list) infos.push_back(e.ExtractTaskInfo());
    return infos;
}

// An index outside the list gives null, and so can a valid index whose task GameList doesn't find.
std::shared_ptr<TaskBase> PlaylistLocal::GetTask(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return list[size_t(index)].GetTask();
}

std::optional<GeneralTaskInfo> PlaylistLocal::GetTaskInfo(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return list[size_t(index)].ExtractTaskInfo();
}

// Depends on the id and not on the name, so a renamed playlist is saved under the same file name.
std::string PlaylistLocal::FileName() const {
    return std::string(FileNameHeaderPlaylistLocal) + playlistId + "." + ExtensionPlaylistLocal;
}

std::string PlaylistLocal::FilePath() const {
    return engine::AppPaths::Combine(
        engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FolderPlaylistLocal),
        FileName());
}

// Must keep the form that Deserialize accepts, or saved playlists would be refused when loaded.
std::string PlaylistLocal::NewPlaylistId() {
    return "lp_" + engine::Guid::NewGuid().ToString('N');
}

std::string PlaylistLocal::DefaultName() {
    return engine::LocalizationSettings::GetLocalizedString("UIText_PlayList", "NewPlaylistName");
}

std::shared_ptr<PlaylistLocal> PlaylistLocal::GetDefaultPlaylist() {
    return std::make_shared<PlaylistLocal>(DefaultName());
}

// Replaces all entries but keeps the id and the creation time, so the next save goes to the same
// file.
void PlaylistLocal::UpdatePlaylist(std::string newName,
                                   const std::vector<GeneralTaskInfo>& taskInfos) {
    name = std::move(newName);
    list.clear();
    list.reserve(taskInfos.size());
    for (const GeneralTaskInfo& info : taskInfos) list.emplace_back(info);
}

std::vector<uint8_t> PlaylistLocal::Serialize() const {
    return CompressedSerializer::Serialize(*this);
}

void PlaylistLocal::SaveAsFile() const {
    FileManagement::SaveAsFile(FolderPlaylistLocal, FileName(), Serialize());
}

bool PlaylistLocal::DeleteFile() const {
    return FileManagement::DeleteFile(FolderPlaylistLocal, FileName());
}

std::shared_ptr<PlaylistLocal> PlaylistLocal::Deserialize(std::span<const uint8_t> data) {
    // The NoId constructor leaves the id empty, so a generated id can't hide one that the data
    // lacks. It is private, hence the plain new in place of make_shared.
    std::shared_ptr<PlaylistLocal> playlist(new PlaylistLocal(NoId{}));
    if (!CompressedSerializer::DeserializeInto(data, *playlist)) return nullptr;
    if (!engine::IsLocalPlaylistId(playlist->playlistId)) {
        engine::Log::Error("playlist refused: its id is not a local playlist id");
        return nullptr;
    }
    // Exactly 1000 entries pass; 1001 are refused.
    if (playlist->Count() > MaxEntries) {
        engine::Log::Error("playlist refused: " + std::to_string(playlist->Count()) +
                           " entries, more than " + std::to_string(MaxEntries));
        return nullptr;
    }
    return playlist;
}

std::vector<std::shared_ptr<PlaylistLocal>> PlaylistLocal::LoadAllFromFile() {
    std::string pattern = std::string(FileNameHeaderPlaylistLocal) + "*." + ExtensionPlaylistLocal;
    auto loaded = FileManagement::LoadAllFromFile(
        FolderPlaylistLocal, pattern,
        [](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
            std::shared_ptr<PlaylistLocal> playlist = Deserialize(bytes);
            if (!playlist) {
                engine::Log::Error("playlist file skipped: " + info.name);
                return playlist;
            }
            // The creation time isn't among the serialized fields, so it is taken from the file.
            playlist->timeCreated =
                engine::DateTime::FromUnixNanoseconds(info.creationTimeNs, engine::DateTimeKind::Local);
            return playlist;
        });
    std::vector<std::shared_ptr<PlaylistLocal>> out;
    out.reserve(loaded.size());
    // Files that were refused come back as null and are dropped here, with the order of the rest
    // kept.
    for (auto& p : loaded)
        if (p) out.push_back(std::move(p));
    return out;
}

// An old entry with the id "custom" and the custom id "abc" becomes "loc_abc"; other ids are
// copied unchanged. Cached names aren't carried over.
std::shared_ptr<PlaylistLocal> PlaylistLocal::ConvertFromOldPlaylist(const PlaylistLocal& oldPlaylist,
                                                                     std::string newId) {
    std::vector<PlaylistElement> entries;
    entries.reserve(oldPlaylist.list.size());
    for (const PlaylistElement& old : oldPlaylist.list) {
        if (old.TaskId() == PlaylistElement::LegacyCustomTaskName)
            entries.emplace_back(std::string(GameList::TaskIdHeaderCustomOfficial) +
                                 old.CustomTaskId());
        else
            entries.emplace_back(old.TaskId());
    }
    auto playlist = std::make_shared<PlaylistLocal>(oldPlaylist.name, std::move(entries));
    // Without a given id the playlist keeps the new one from its constructor.
    if (!newId.empty()) playlist->playlistId = std::move(newId);
    return playlist;
}

// Two old playlists with the same text differ only in the suffix that is hashed, "#0" and "#1" for
// occurrences 0 and 1, and so get different ids. The caller must count occurrences the same way on
// each run to get the same ids again.
std::shared_ptr<PlaylistLocal> PlaylistLocal::ConvertFromOldPlaylist(const StoredJson& oldPlaylist,
                                                                     int occurrence) {
    PlaylistLocal old{NoId{}};
    // Text that can't be parsed throws; it is logged and gives null, so the caller can go on with
    // the next playlist.
    try {
        engine::FromJson(oldPlaylist.text, old);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return nullptr;
    }
    // The same limit as in Deserialize, since a larger playlist could be saved but not loaded
    // again.
    if (old.Count() > MaxEntries) {
        engine::Log::Error("old playlist dropped: too many entries");
        return nullptr;
    }
    // 32 lower-case hex digits, the same for the same old playlist at the same position.
    std::string id =
        "lp_" + engine::Hash::Md5Hex(oldPlaylist.text + "#" + std::to_string(occurrence));
    return ConvertFromOldPlaylist(old, id);
}
