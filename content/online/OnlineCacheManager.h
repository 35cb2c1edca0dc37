// The device's record of its uploads, favourites and ratings in the online catalogue.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/DateTime.h"
#include "engine/io/JsonSerializer.h"

// The in-memory record. The maps are what callers read; the lists mirror them for the file.
struct SerializableCacheData {
    struct UploadedTaskIdPair {
        std::string localTaskId;
        std::string onlineId;
        AIM_FIELDS(UploadedTaskIdPair, localTaskId, onlineId)
    };
    struct UploadedPlaylistIdPair {
        std::string localPlaylistId;
        std::string onlineId;
        AIM_FIELDS(UploadedPlaylistIdPair, localPlaylistId, onlineId)
    };
    struct Rating {
        std::string onlineId;
        int32_t rating = 0;
        AIM_FIELDS(Rating, onlineId, rating)
    };
    struct FavoriteId {
        int64_t timeAdded = 0;  // DateTime binary form (ticks, kind in the top two bits)
        std::string onlineId;
        AIM_FIELDS(FavoriteId, timeAdded, onlineId)
    };

    // Local custom-task id -> catalogue item id it was uploaded as.
    std::map<std::string, std::string> uploadedTaskIds;
    // Local playlist id -> catalogue item id it was uploaded as.
    std::map<std::string, std::string> uploadedPlaylistIds;
    // Catalogue item id -> rating the user gave.
    std::map<std::string, int32_t> submittedRatings;
    // Catalogue item id -> local time it was marked.
    std::map<std::string, engine::DateTime> favoriteTaskOnlineIds;
    std::map<std::string, engine::DateTime> favoritePlaylistOnlineIds;
    // Keys of the two favourite maps in the order they were stored (file order, then marking
    // order), so that favourites with equal times list and save in that order. Not written.
    std::vector<std::string> favoriteTaskOrder;
    std::vector<std::string> favoritePlaylistOrder;

    // File mirrors; only these are written.
    std::vector<UploadedTaskIdPair> serializedUploadedTaskIds;
    std::vector<UploadedPlaylistIdPair> serializedUploadedPlaylistIds;
    std::vector<Rating> serializedSubmittedRatings;
    std::vector<FavoriteId> serializedFavoriteTaskOnlineIds;
    std::vector<FavoriteId> serializedFavoritePlaylistOnlineIds;

    AIM_FIELDS(SerializableCacheData, serializedUploadedTaskIds, serializedUploadedPlaylistIds,
               serializedSubmittedRatings, serializedFavoriteTaskOnlineIds,
               serializedFavoritePlaylistOnlineIds)

    // Lists -> maps, in list order (a repeated key ends with its last value).
    void RebuildMapsFromLists();
    // Maps -> lists, one element per entry.
    void RebuildListsFromMaps();
};

// Static, main thread only. Every change saves the whole record before it returns.
class OnlineCacheManager {
public:
    static constexpr std::string_view OnlineTaskFileName = "online.dat";

    // Loads "online.dat" from the persistent data folder. A missing file keeps the empty
    // record and writes nothing; a file that does not read as a record is logged, left on
    // disk, and replaced by the empty record (the next change rewrites it).
    static void Initialize();

    static void OnUploadTask(const std::string& localTaskId, const std::string& onlineId);
    // Saves only when the id was recorded.
    static void OnDeleteTask(const std::string& localTaskId);
    static bool IsTaskUploaded(const std::string& localTaskId);

    static void OnUploadPlaylist(const std::string& localPlaylistId, const std::string& onlineId);
    static void OnDeletePlaylist(const std::string& localPlaylistId);
    static bool IsPlaylistUploaded(const std::string& localPlaylistId);

    // Marks with the current local time (marking again moves the id to the top).
    static void AddTaskToFavorite(const std::string& onlineId);
    // Saves whether or not the id was marked.
    static void RemoveTaskFromFavorite(const std::string& onlineId);
    static bool IsTaskFavorite(const std::string& onlineId);
    // Newest first; equal times keep the map's order.
    static std::vector<std::string> GetFavoriteTaskOnlineIds();

    static void AddPlaylistToFavorite(const std::string& onlineId);
    static void RemovePlaylistFromFavorite(const std::string& onlineId);
    static bool IsPlaylistFavorite(const std::string& onlineId);
    static std::vector<std::string> GetFavoritePlaylistOnlineIds();

    // Stored as given; no range is enforced.
    static void OnSubmitRating(const std::string& onlineId, int32_t rating);
    // 0 when the id was never rated.
    static int32_t GetSubmittedRating(const std::string& onlineId);

    static SerializableCacheData& CacheData();

    // Full path of "online.dat" in the current persistent data folder.
    static std::string FilePath();

    // Drops the record back to the empty one (tests only; nothing is written).
    static void ResetForTests();

private:
    static void Save();
};
