// PlaylistOnlinePlayable: entries, the ".opl" file and the catalogue item it carries.
#include "content/playlists/PlaylistOnlinePlayable.h"

#include <nlohmann/json.hpp>

#include "content/playlists/PlaylistLocal.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"
#include "engine/l10n/Format.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"
#include "game/tasks/GameList.h"

namespace {
// Holds a playlist's task ids with their last known names, plus the catalogue item it came from,
// and converts both to and from a compressed file. The item itself is not a serialized field:
// SaveAsFile turns it into a JSON string inside the record, and DeserializeCached rebuilds it from
// there. Name, id, date and description all derive from the item, so they are empty or default
// until UpdateCatalogProfile or DeserializeCached sets it. The description is parsed on first use
// and cached.
const engine::backend::CatalogItem& NoItem() {
    // CatalogProfile returns a reference, so the empty item must outlive the call; one static
    // instance serves all playlists without an item.
    static const engine::backend::CatalogItem empty;
    return empty;
}
bool IsBlank(const std::string& s) {
    // An empty string counts as blank too, because the search finds nothing in it.
    return s.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}
}  // namespace

std::string PlaylistOnlinePlayable::PlaylistElement::TaskName() const {
    // An installed task's current name wins over the stored one, so the cached name shows just for
    // tasks that are not on the device.
    if (auto task = GameList::GetTask(taskId)) return task->TaskName();
    return cachedTaskName;
}

PlaylistOnlinePlayable::PlaylistOnlinePlayable(const std::vector<GeneralTaskInfo>& taskInfos) {
    std::string names;
    for (const GeneralTaskInfo& info : taskInfos) {
        // The name is stored beside the id so that a device without the task can still show it.
        playlistElements.push_back({info.TaskId(), info.TaskName()});
        if (!names.empty()) names += ", ";
        names += info.TaskName();
    }
    engine::Log::Info(engine::Format("Created playable playlist: {0} [{1}]",
                                     int(playlistElements.size()), names));
}

std::shared_ptr<PlaylistOnlinePlayable> PlaylistOnlinePlayable::CreatePlaylistForUpload(
    const PlaylistLocal& localPlaylist) {
    return std::make_shared<PlaylistOnlinePlayable>(localPlaylist.GetTaskInfos());
}

std::string PlaylistOnlinePlayable::Name() const {
    return backingCatalogProfile ? CatalogName(*backingCatalogProfile) : std::string();
}

engine::DateTime PlaylistOnlinePlayable::TimeCreated() const {
    return backingCatalogProfile ? CatalogLastModified(*backingCatalogProfile) : engine::DateTime();
}

std::vector<GeneralTaskInfo> PlaylistOnlinePlayable::GetTaskInfos() const {
    std::vector<GeneralTaskInfo> infos;
    infos.reserve(playlistElements.size());
    for (const PlaylistElement& e : playlistElements) infos.push_back(e.ExtractTaskInfo());
    return infos;
}

// Null means either an index out of range or a task that is not on this device; GetTaskInfo still
// gives an id and name in the second case.
std::shared_ptr<TaskBase> PlaylistOnlinePlayable::GetTask(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return GameList::GetTask(playlistElements[size_t(index)].taskId);
}

std::optional<GeneralTaskInfo> PlaylistOnlinePlayable::GetTaskInfo(int index) const {
    if (index < 0 || index >= Count()) return std::nullopt;
    return playlistElements[size_t(index)].ExtractTaskInfo();
}

std::string PlaylistOnlinePlayable::OnlineId() const {
    return backingCatalogProfile ? backingCatalogProfile->Id : std::string();
}

const engine::backend::CatalogItem& PlaylistOnlinePlayable::CatalogProfile() const {
    return backingCatalogProfile ? *backingCatalogProfile : NoItem();
}

bool PlaylistOnlinePlayable::TryDeserializeDescription() const {
    // Set before parsing, so a failed attempt counts as well and DescriptionObject does not parse
    // and log again on each call. The cache fields are mutable because this runs from const
    // getters.
    descriptionTried = true;
    backingDescription.reset();
    if (!backingCatalogProfile) return false;
    backingDescription = PlaylistDescription::Parse(CatalogDescription(*backingCatalogProfile));
    if (!backingDescription) engine::Log::Error("playlist description cannot be read");
    return backingDescription.has_value();
}

// The pointer refers to the cached parse and is invalid after UpdateCatalogProfile or another
// TryDeserializeDescription.
const PlaylistDescription* PlaylistOnlinePlayable::DescriptionObject() const {
    if (!descriptionTried) TryDeserializeDescription();
    return backingDescription ? &*backingDescription : nullptr;
}

std::string PlaylistOnlinePlayable::Description() const {
    const PlaylistDescription* d = DescriptionObject();
    return d ? d->DescriptionText() : std::string();
}

std::string PlaylistOnlinePlayable::FileName() const {
    if (!backingCatalogProfile) return "playlist.opl";
    // The playlist id already carries its prefix, so item id "AB12" gives "playlist-op_AB12.opl".
    return std::string(FileNameHeaderPlaylistOnline) + PlaylistId() + "." + ExtensionPlaylistOnline;
}

std::string PlaylistOnlinePlayable::FilePath() const {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FolderOnlinePlaylist,
                                     FileName());
}

void PlaylistOnlinePlayable::SaveAsFile(const std::string& overrideFolder) {
    // Must come before Serialize, which writes this string and not the item. Calling Serialize
    // alone after UpdateCatalogProfile would store the previous JSON.
    backingCatalogProfileJson =
        backingCatalogProfile ? backingCatalogProfile->ToJson().dump() : std::string();
    const std::string folder = IsBlank(overrideFolder) ? FolderOnlinePlaylist : overrideFolder;
    FileManagement::SaveAsFile(folder, FileName(), Serialize());
}

bool PlaylistOnlinePlayable::DeleteFile() const {
    // Looks in the default folder alone, so a copy saved with an override folder stays.
    return FileManagement::DeleteFile(FolderOnlinePlaylist, FileName());
}

void PlaylistOnlinePlayable::UpdateCatalogProfile(engine::backend::CatalogItem item) {
    backingCatalogProfile = std::move(item);
    // Drops the parse of the previous item; otherwise Description would keep returning the old
    // text.
    descriptionTried = false;
    backingDescription.reset();
}

std::vector<uint8_t> PlaylistOnlinePlayable::Serialize() const {
    return CompressedSerializer::Serialize(*this);
}

std::shared_ptr<PlaylistOnlinePlayable> PlaylistOnlinePlayable::Deserialize(
    std::span<const uint8_t> data) {
    auto playlist = std::make_shared<PlaylistOnlinePlayable>();
    if (!CompressedSerializer::DeserializeInto(data, *playlist)) return nullptr;
    // Applies the same entry limit as local playlists, and a record exactly at the limit still
    // passes.
    if (playlist->Count() > PlaylistLocal::MaxEntries) {
        engine::Log::Error("online playlist refused: too many entries");
        return nullptr;
    }
    return playlist;
}

std::shared_ptr<PlaylistOnlinePlayable> PlaylistOnlinePlayable::DeserializeCached(
    std::span<const uint8_t> data) {
    std::shared_ptr<PlaylistOnlinePlayable> playlist = Deserialize(data);
    if (!playlist) return nullptr;
    try {
        // A record saved without a catalogue item holds an empty string here, which is not valid
        // JSON, so the parse throws and the record is refused.
        auto json = engine::backend::Json::parse(playlist->backingCatalogProfileJson);
        // Thrown to share the handler below: valid JSON of another kind, such as a number or
        // array, is refused in the same way as a parse error.
        if (!json.is_object()) throw std::runtime_error("catalogue item is not an object");
        playlist->backingCatalogProfile = engine::backend::CatalogItem::FromJson(json);
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return nullptr;
    }
    // The id becomes part of the map key and the file name, so it is checked before the playlist
    // is handed out.
    if (!engine::IsBackendId(playlist->backingCatalogProfile->Id)) {
        engine::Log::Error("online playlist refused: its item id is not a backend id");
        return nullptr;
    }
    return playlist;
}

std::vector<std::shared_ptr<PlaylistOnlinePlayable>> PlaylistOnlinePlayable::LoadAllFromFile() {
    // The dash in the pattern leaves out "playlist.opl", the name used for a playlist without a
    // catalogue item.
    std::string pattern =
        std::string(FileNameHeaderPlaylistOnline) + "*." + ExtensionPlaylistOnline;
    auto loaded = FileManagement::LoadAllFromFile(
        FolderOnlinePlaylist, pattern,
        [](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
            auto playlist = DeserializeCached(bytes);
            // One bad file gives a null entry and does not stop the load; the loop below filters
            // the nulls out.
            if (!playlist) engine::Log::Error("online playlist file skipped: " + info.name);
            return playlist;
        });
    std::vector<std::shared_ptr<PlaylistOnlinePlayable>> out;
    for (auto& p : loaded)
        if (p) out.push_back(std::move(p));
    return out;
}
