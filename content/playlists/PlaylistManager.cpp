// PlaylistManager: loading, storing and removing playlists and their files.
#include "content/playlists/PlaylistManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/io/FileNames.h"

// Keeps playlists in two process-wide maps keyed by playlist id, one for local and one for
// downloaded playlists, and mirrors changes to files through the playlists' own save and delete
// methods. InitializeList fills the maps from disk, and lookups afterwards read memory alone. The
// id prefix decides which map GetPlaylist searches. Converted old playlists enter through
// AddLocalPlaylist like new ones.
std::map<std::string, std::shared_ptr<PlaylistLocal>> PlaylistManager::LocalPlaylists;
std::map<std::string, std::shared_ptr<PlaylistOnlinePlayable>> PlaylistManager::CachedOnlinePlaylists;
// Counts conversions per exact old text, so two byte-identical old playlists get occurrence 0 and
// 1.
std::map<std::string, int> PlaylistManager::oldPlaylistOccurrences;

namespace {
bool StartsWith(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can match at the very start and nowhere else, so the
    // rest of the string is not scanned; a string shorter than the prefix gives false.
    return s.rfind(prefix, 0) == 0;
}
}  // namespace

void PlaylistManager::InitializeList() {
    // Restarting the counts makes a conversion after a reload number its duplicates from 0 again.
    oldPlaylistOccurrences.clear();
    LocalPlaylists.clear();
    // When two files hold the same id, the one loaded later replaces the earlier one in the map.
    for (auto& p : PlaylistLocal::LoadAllFromFile()) LocalPlaylists[p->PlaylistId()] = p;
    CachedOnlinePlaylists.clear();
    for (auto& p : PlaylistOnlinePlayable::LoadAllFromFile()) CachedOnlinePlaylists[p->PlaylistId()] = p;
}

void PlaylistManager::Clear() {
    LocalPlaylists.clear();
    CachedOnlinePlaylists.clear();
    oldPlaylistOccurrences.clear();
}

void PlaylistManager::AddLocalPlaylist(const std::shared_ptr<PlaylistLocal>& playlist) {
    if (!playlist || !StartsWith(playlist->PlaylistId(), PlaylistIdHeaderLocal)) return;
    LocalPlaylists[playlist->PlaylistId()] = playlist;
    playlist->SaveAsFile();
}

void PlaylistManager::UpdateLocalPlaylist(const std::shared_ptr<PlaylistLocal>& playlist) {
    if (!playlist) return;
    LocalPlaylists[playlist->PlaylistId()] = playlist;
    playlist->SaveAsFile();
}

void PlaylistManager::DeleteLocalPlaylist(const std::string& playlistId) {
    auto it = LocalPlaylists.find(playlistId);
    if (it == LocalPlaylists.end()) return;
    // This copy keeps the playlist alive after the erase, since the map may hold the last other
    // reference and DeleteFile still needs the object.
    std::shared_ptr<PlaylistLocal> playlist = it->second;
    LocalPlaylists.erase(it);
    playlist->DeleteFile();
}

std::shared_ptr<PlaylistLocal> PlaylistManager::GetLocalPlaylist(const std::string& playlistId) {
    auto it = LocalPlaylists.find(playlistId);
    return it == LocalPlaylists.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<PlaylistLocal>> PlaylistManager::GetLocalPlaylists() {
    std::vector<std::shared_ptr<PlaylistLocal>> out;
    out.reserve(LocalPlaylists.size());
    for (auto& [id, p] : LocalPlaylists) out.push_back(p);
    // The list arrives in id order from the map, and the stable sort keeps that order for
    // playlists created at the same time.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a->TimeCreated() < b->TimeCreated(); });
    return out;
}

std::shared_ptr<PlaylistBase> PlaylistManager::GetPlaylist(const std::string& playlistId) {
    if (StartsWith(playlistId, PlaylistIdHeaderLocal)) return GetLocalPlaylist(playlistId);
    if (StartsWith(playlistId, PlaylistIdHeaderOnline)) {
        auto it = CachedOnlinePlaylists.find(playlistId);
        return it == CachedOnlinePlaylists.end() ? nullptr : it->second;
    }
    return nullptr;
}

void PlaylistManager::CacheDownloadedOnlinePlaylist(
    const std::shared_ptr<PlaylistOnlinePlayable>& playlist) {
    // A playlist without a catalogue item has the bare id "op_", so attach the item with
    // UpdateCatalogProfile before calling this.
    if (!playlist || !engine::IsOnlinePlaylistId(playlist->PlaylistId())) return;
    CachedOnlinePlaylists[playlist->PlaylistId()] = playlist;
    playlist->SaveAsFile();
}

bool PlaylistManager::IsOnlinePlaylistCached(const std::string& playlistId,
                                             std::shared_ptr<PlaylistOnlinePlayable>* cached) {
    auto it = CachedOnlinePlaylists.find(playlistId);
    if (it == CachedOnlinePlaylists.end()) return false;
    // The output is written on a hit alone; on a miss the caller's pointer keeps its old value.
    if (cached) *cached = it->second;
    return true;
}

bool PlaylistManager::IsOnlinePlaylistCached(const engine::backend::CatalogItem& item,
                                             std::shared_ptr<PlaylistOnlinePlayable>* cached) {
    return IsOnlinePlaylistCached(PlaylistOnlinePlayable::ToPlaylistId(item.Id), cached);
}

const engine::backend::CatalogItem* PlaylistManager::GetCachedOnlinePlaylistCatalogItem(
    const std::string& onlineId) {
    std::shared_ptr<PlaylistOnlinePlayable> cached;
    if (!IsOnlinePlaylistCached(PlaylistOnlinePlayable::ToPlaylistId(onlineId), &cached))
        return nullptr;
    // The pointer is borrowed from the cached playlist and outlives the local reference because
    // the map still holds one. Don't keep it across Clear, InitializeList or a new download of the
    // same id.
    return &cached->CatalogProfile();
}

void PlaylistManager::ConvertOldPlaylist(const StoredJson& oldPlaylist) {
    // A text not seen before starts at 0, and the post-increment hands out the count before this
    // one. The count advances even when the conversion then fails.
    int occurrence = oldPlaylistOccurrences[oldPlaylist.text]++;
    std::shared_ptr<PlaylistLocal> converted =
        PlaylistLocal::ConvertFromOldPlaylist(oldPlaylist, occurrence);
    if (!converted) {
        engine::Log::Error("old playlist dropped: it is not a playlist");
        return;
    }
    AddLocalPlaylist(converted);
}
