// Test support for playlists: a clean catalogue with the packaged ranked tasks and two custom
// tasks, empty playlist maps, and the playlist hooks installed.
#pragma once

#include <memory>
#include <string>

#include "content/playlists/PlaylistController.h"
#include "content/playlists/PlaylistFeature.h"
#include "content/playlists/PlaylistManager.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"

namespace playlist_testing {

inline const std::string kCustomA = "loc_" + std::string(64, 'A');
inline const std::string kCustomB = "loc_" + std::string(64, 'B');
inline const std::string kOnline = "ooc_item-1";

inline void ResetWorld() {
    GameHooks::ResetForTests();
    PlaylistManager::Clear();
    PlaylistController::instance.reset();
    GameList::Clear();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    for (auto [id, name] : {std::pair{kCustomA, "Custom A"}, std::pair{kCustomB, "Custom B"}})
        GameList::AddCustomTask(
            std::make_shared<const TaskMetaDataOfficialCustom>(name, "", "Bounce", id, ""));
    PlaylistFeature::InstallHooks();
}

inline void TearDownWorld() {
    GameHooks::ResetForTests();
    PlaylistManager::Clear();
    PlaylistController::instance.reset();
    GameList::Clear();
}

inline std::string PlaylistFolder() {
    return FileManagement::FolderPath(PlaylistLocal::FolderPlaylistLocal);
}

// Writes raw bytes as a file of a playlist folder.
inline void WriteRaw(const std::string& folder, const std::string& name, const std::string& bytes) {
    FileManagement::SaveAsFile(folder, name,
                               std::span<const uint8_t>(
                                   reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Writes JSON text compressed as the game writes its records.
inline void WriteCompressed(const std::string& folder, const std::string& name,
                            const std::string& json) {
    auto bytes = CompressedSerializer::Compress(json);
    FileManagement::SaveAsFile(folder, name, bytes);
}

}  // namespace playlist_testing
