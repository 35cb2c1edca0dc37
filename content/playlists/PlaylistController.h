// PlaylistController: the one playlist player: the playlist being played, its play order and
// position; each task runs as an ordinary, non-endless run.
#pragma once

#include <memory>
#include <vector>

#include "content/playlists/PlaylistBase.h"

class PlaylistController {
public:
    // Created at start-up, kept for the whole process.
    static std::unique_ptr<PlaylistController> instance;
    static PlaylistController& Instance();

    bool IsPlaying() const { return playlist != nullptr; }
    // Null leaves playlist mode (the other fields stay). Otherwise the order 0..Count-1,
    // shuffled when asked, and the position of the first entry whose task exists.
    void SetPlaylist(std::shared_ptr<PlaylistBase> newPlaylist, bool endless, bool shuffle);
    // Endless: always; else whether a later position holds an existing task.
    bool HasNext() const;
    // To the next existing task; in endless mode past the last one it starts over (drawing a
    // new order when shuffled).
    void MoveToNext();
    // Null when there is no playlist or the position holds no existing task.
    std::shared_ptr<TaskBase> GetCurrentTask() const;
    // Hands the current task to the play session (no replay, endless off).
    void SetTaskToGameController() const;

    const std::shared_ptr<PlaylistBase>& Playlist() const { return playlist; }
    const std::vector<int>& TaskOrder() const { return taskOrder; }
    int TaskIndex() const { return taskIndex; }
    bool Endless() const { return endless; }
    bool Shuffle() const { return shuffle; }

private:
    // The first position from `from` on whose entry has a task; Count when none.
    int FirstExistingFrom(int from) const;
    void ShuffleOrder();

    std::shared_ptr<PlaylistBase> playlist;
    int taskIndex = 0;
    std::vector<int> taskOrder;
    bool endless = false;
    bool shuffle = false;
};
