// GameHooks: entry points into features built above the game core (missions, the coin store,
// the playlist player, the result screen, custom-task and playlist files, analytics). The
// feature that owns an entry installs it at start-up; until then every entry does nothing and
// answers with its neutral value.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/startup/StoredJson.h"

class TaskBase;
struct Result;

enum class MissionType : int {
    PlayTask = 0,
    CompletePlaylist = 1,
    PlayFlicking = 2,
    PlayTracking = 3,
    PlayPrecision = 4,
    PlayCustom = 5,
};

struct GameHooks {
    // Missions: progress of every current mission of that type.
    std::function<void(MissionType)> triggerMissionProgress;
    // Missions: marks missions that reached their goal and were not yet paid; returns the sum of
    // their rewards.
    std::function<int()> checkAllMission;
    // Missions: draws three new missions from the templates into the record and subscribes them.
    std::function<void()> newMission;
    // Missions: subscribes every current mission of the record (after loading).
    std::function<void()> reSubAllMission;

    // Coin store: price of an item id; nothing when no item has that id.
    std::function<std::optional<int>(const std::string& itemId)> coinProductPrice;
    // Coin store: id of the item of that type ("StageTexture", "TargetTexture") whose first
    // sub-metadata entry is `name`; nothing when no item matches.
    std::function<std::optional<std::string>(const std::string& type, const std::string& name)>
        findCoinProduct;

    // Playlist player: a playlist is being played / it has a task after the current one.
    std::function<bool()> playlistIsPlaying;
    std::function<bool()> playlistHasNext;

    // Result screen: the result to show, and whether it is a watched replay.
    std::function<void(const std::shared_ptr<TaskBase>&, const Result&, bool replay)> setTaskResult;

    // Upgrade of an old record: convert one old custom task / old playlist and register it with
    // its feature (an item that converts to nothing is dropped). The upgrade may run again after
    // a failure, so converting the same item twice must leave one task / one playlist. While an
    // entry is not installed the old items stay in the record.
    std::function<void(const StoredJson& oldCustomTask)> convertOldCustomTask;
    std::function<void(const StoredJson& oldPlaylist)> convertOldPlaylist;
    // Upgrade of an old record: how many results an old custom task holds (for the per-type
    // counters); an old custom task counts nothing while this is not installed.
    std::function<int(const StoredJson& oldCustomTask)> oldCustomTaskResultCount;

    // Analytics custom event with integer entries.
    std::function<void(const std::string& name,
                       const std::vector<std::pair<std::string, int>>& entries)>
        customEvent;

    static GameHooks& Get();
    static void ResetForTests();

    // The calls the game core makes; each is a no-op while its entry is not installed.
    static void TriggerMissionProgress(MissionType type);
    static int CheckAllMission();
    static void NewMission();
    static void ReSubAllMission();
    static std::optional<int> CoinProductPrice(const std::string& itemId);
    static std::optional<std::string> FindCoinProduct(const std::string& type,
                                                      const std::string& name);
    static bool PlaylistIsPlaying();
    static bool PlaylistHasNext();
    static void SetTaskResult(const std::shared_ptr<TaskBase>& task, const Result& result,
                              bool replay);
    static void CustomEvent(const std::string& name,
                            const std::vector<std::pair<std::string, int>>& entries);
};
