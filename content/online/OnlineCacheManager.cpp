// The online cache: in-memory maps, mirrored to lists and written whole to "online.dat".
#include "content/online/OnlineCacheManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"

namespace {

// Keeps one process-wide record of uploads, ratings and favourites and mirrors it to disk.
// Initialize reads the file into lists and turns them into maps; from then on the queries read the
// maps, while a change goes into the maps first and then through Save, which rebuilds the lists
// and writes the entire record. Favourites are held twice, as a map from id to time and as a
// vector of ids in stored order, so both must change together. Initialize has to run before the
// first change, because it replaces whatever the record holds.
SerializableCacheData& Record() {
    static SerializableCacheData record;
    return record;
}

// Keeps `order` in step with a change of `map`: a stored key goes to the end.
void StoreFavorite(std::map<std::string, engine::DateTime>& map, std::vector<std::string>& order,
                   const std::string& id, engine::DateTime time) {
    // Erasing the id before appending it keeps it in the vector once. With the order [a, b],
    // storing a again overwrites its time and gives [b, a].
    map[id] = time;
    std::erase(order, id);
    order.push_back(id);
}

// An id that isn't stored leaves both containers as they are.
void EraseFavorite(std::map<std::string, engine::DateTime>& map, std::vector<std::string>& order,
                   const std::string& id) {
    map.erase(id);
    std::erase(order, id);
}

// Walks the order vector and not the map, which would hand out the ids sorted by text. The sort is
// stable, so equal times stay in stored order: a at 5, b at 9 and c at 5 give b, a, c.
std::vector<std::string> IdsNewestFirst(const std::map<std::string, engine::DateTime>& map,
                                        const std::vector<std::string>& order) {
    std::vector<std::pair<std::string, engine::DateTime>> entries;
    entries.reserve(map.size());
    for (const auto& id : order)
        if (auto it = map.find(id); it != map.end()) entries.emplace_back(id, it->second);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    std::vector<std::string> ids;
    ids.reserve(entries.size());
    for (auto& entry : entries) ids.push_back(std::move(entry.first));
    return ids;
}

// Saves in stored order, not by time, so that FavoritesFromList gets the same order vector back
// after a restart.
std::vector<SerializableCacheData::FavoriteId> FavoritesToList(
    const std::map<std::string, engine::DateTime>& map, const std::vector<std::string>& order) {
    std::vector<SerializableCacheData::FavoriteId> list;
    list.reserve(map.size());
    for (const auto& id : order)
        if (auto it = map.find(id); it != map.end()) list.push_back({it->second.ToBinary(), id});
    return list;
}

// Goes through StoreFavorite so that a repeated id ends up in the vector once, with the place and
// time of its last element: a at 1, b at 2, a at 3 loads as [b, a] with a at 3.
void FavoritesFromList(const std::vector<SerializableCacheData::FavoriteId>& list,
                       std::map<std::string, engine::DateTime>& map,
                       std::vector<std::string>& order) {
    map.clear();
    order.clear();
    for (const auto& element : list)
        StoreFavorite(map, order, element.onlineId,
                      engine::DateTime::FromBinary(element.timeAdded));
}

}  // namespace

// Each map is emptied before it is filled, so an entry that the lists lack doesn't survive the
// rebuild.
void SerializableCacheData::RebuildMapsFromLists() {
    uploadedTaskIds.clear();
    for (const auto& e : serializedUploadedTaskIds) uploadedTaskIds[e.localTaskId] = e.onlineId;
    uploadedPlaylistIds.clear();
    for (const auto& e : serializedUploadedPlaylistIds)
        uploadedPlaylistIds[e.localPlaylistId] = e.onlineId;
    submittedRatings.clear();
    for (const auto& e : serializedSubmittedRatings) submittedRatings[e.onlineId] = e.rating;
    FavoritesFromList(serializedFavoriteTaskOnlineIds, favoriteTaskOnlineIds, favoriteTaskOrder);
    FavoritesFromList(serializedFavoritePlaylistOnlineIds, favoritePlaylistOnlineIds,
                      favoritePlaylistOrder);
}

// Uploads and ratings come out sorted by key, as std::map iterates; the favourites alone depend on
// their order vectors.
void SerializableCacheData::RebuildListsFromMaps() {
    serializedUploadedTaskIds.clear();
    for (const auto& [local, online] : uploadedTaskIds)
        serializedUploadedTaskIds.push_back({local, online});
    serializedUploadedPlaylistIds.clear();
    for (const auto& [local, online] : uploadedPlaylistIds)
        serializedUploadedPlaylistIds.push_back({local, online});
    serializedSubmittedRatings.clear();
    for (const auto& [online, rating] : submittedRatings)
        serializedSubmittedRatings.push_back({online, rating});
    serializedFavoriteTaskOnlineIds = FavoritesToList(favoriteTaskOnlineIds, favoriteTaskOrder);
    serializedFavoritePlaylistOnlineIds =
        FavoritesToList(favoritePlaylistOnlineIds, favoritePlaylistOrder);
}

std::string OnlineCacheManager::FilePath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), OnlineTaskFileName);
}

// Hands out the live record. A change made through this reference skips Save and reaches the file
// only with the next change that saves.
SerializableCacheData& OnlineCacheManager::CacheData() {
    return Record();
}

void OnlineCacheManager::ResetForTests() {
    Record() = SerializableCacheData{};
}

void OnlineCacheManager::Initialize() {
    // Emptied first, so that the early return below leaves an empty record and not the one of an
    // earlier load.
    Record() = SerializableCacheData{};
    // Loading fills a local record, so the shared one doesn't hold lists whose maps are still to
    // be rebuilt.
    SerializableCacheData loaded;
    // A damaged file is read from its backup; the next change writes what was recovered.
    if (engine::BackedUpFile(FilePath()).Load(engine::JsonVersionReader(loaded)) ==
        engine::BackedUpFile::Source::Nothing)
        return;
    loaded.RebuildMapsFromLists();
    Record() = std::move(loaded);
}

void OnlineCacheManager::Save() {
    SerializableCacheData& record = Record();
    // Changes touch only the maps and order vectors; without this step the file would get the
    // lists as they were last rebuilt.
    record.RebuildListsFromMaps();
    const std::string path = FilePath();
    try {
        engine::BackedUpFile(path).Save(engine::ToJson(record),
                                        engine::JsonVersionCheck<SerializableCacheData>());
    } catch (const std::exception& e) {
        // The change stays in memory; the earlier version still loads (atomic replace).
        engine::Log::Error(std::string("OnlineCacheManager: cannot write ") + path + ": " +
                           e.what());
    }
}

// A repeated upload of the same local id replaces its online id.
void OnlineCacheManager::OnUploadTask(const std::string& localTaskId, const std::string& onlineId) {
    Record().uploadedTaskIds[localTaskId] = onlineId;
    Save();
}

void OnlineCacheManager::OnDeleteTask(const std::string& localTaskId) {
    // The erase returns how many entries went, so 0 means the id was unknown and the file needs no
    // rewrite.
    if (Record().uploadedTaskIds.erase(localTaskId) == 0) return;
    Save();
}

bool OnlineCacheManager::IsTaskUploaded(const std::string& localTaskId) {
    return Record().uploadedTaskIds.contains(localTaskId);
}

void OnlineCacheManager::OnUploadPlaylist(const std::string& localPlaylistId,
                                          const std::string& onlineId) {
    Record().uploadedPlaylistIds[localPlaylistId] = onlineId;
    Save();
}

void OnlineCacheManager::OnDeletePlaylist(const std::string& localPlaylistId) {
    if (Record().uploadedPlaylistIds.erase(localPlaylistId) == 0) return;
    Save();
}

bool OnlineCacheManager::IsPlaylistUploaded(const std::string& localPlaylistId) {
    return Record().uploadedPlaylistIds.contains(localPlaylistId);
}

void OnlineCacheManager::AddTaskToFavorite(const std::string& onlineId) {
    auto& r = Record();
    StoreFavorite(r.favoriteTaskOnlineIds, r.favoriteTaskOrder, onlineId, engine::DateTime::Now());
    Save();
}

void OnlineCacheManager::RemoveTaskFromFavorite(const std::string& onlineId) {
    auto& r = Record();
    EraseFavorite(r.favoriteTaskOnlineIds, r.favoriteTaskOrder, onlineId);
    Save();
}

bool OnlineCacheManager::IsTaskFavorite(const std::string& onlineId) {
    return Record().favoriteTaskOnlineIds.contains(onlineId);
}

std::vector<std::string> OnlineCacheManager::GetFavoriteTaskOnlineIds() {
    return IdsNewestFirst(Record().favoriteTaskOnlineIds, Record().favoriteTaskOrder);
}

void OnlineCacheManager::AddPlaylistToFavorite(const std::string& onlineId) {
    auto& r = Record();
    StoreFavorite(r.favoritePlaylistOnlineIds, r.favoritePlaylistOrder, onlineId,
                  engine::DateTime::Now());
    Save();
}

void OnlineCacheManager::RemovePlaylistFromFavorite(const std::string& onlineId) {
    auto& r = Record();
    EraseFavorite(r.favoritePlaylistOnlineIds, r.favoritePlaylistOrder, onlineId);
    Save();
}

bool OnlineCacheManager::IsPlaylistFavorite(const std::string& onlineId) {
    return Record().favoritePlaylistOnlineIds.contains(onlineId);
}

std::vector<std::string> OnlineCacheManager::GetFavoritePlaylistOnlineIds() {
    return IdsNewestFirst(Record().favoritePlaylistOnlineIds, Record().favoritePlaylistOrder);
}

void OnlineCacheManager::OnSubmitRating(const std::string& onlineId, int32_t rating) {
    Record().submittedRatings[onlineId] = rating;
    Save();
}

int32_t OnlineCacheManager::GetSubmittedRating(const std::string& onlineId) {
    const auto& ratings = Record().submittedRatings;
    // Uses find because operator[] would add a 0 entry for an unrated item, and the next save
    // would write it. A stored rating of 0 reads the same as none.
    auto it = ratings.find(onlineId);
    return it == ratings.end() ? 0 : it->second;
}
