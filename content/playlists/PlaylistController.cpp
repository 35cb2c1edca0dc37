// PlaylistController: play order, skipping missing tasks, starting over.
#include "content/playlists/PlaylistController.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>

#include "engine/core/Random.h"
#include "game/play/GameController.h"
#include "game/tasks/TaskBase.h"

// Plays a playlist through a separate list of indices, so shuffling leaves the playlist itself
// alone. taskIndex is a position in taskOrder, and taskOrder holds the entry numbers that are
// passed to GetTask. SetPlaylist has to come first; MoveToNext then advances the position, and
// SetTaskToGameController hands over the task it points at.
std::unique_ptr<PlaylistController> PlaylistController::instance;

PlaylistController& PlaylistController::Instance() {
    if (!instance) instance = std::make_unique<PlaylistController>();
    return *instance;
}

void PlaylistController::SetPlaylist(std::shared_ptr<PlaylistBase> newPlaylist, bool endlessMode,
                                     bool shuffleMode) {
    if (!newPlaylist) {
        playlist.reset();
        return;
    }
    playlist = std::move(newPlaylist);
    endless = endlessMode;
    shuffle = shuffleMode;
    // Clamped because a negative Count cast to size_t would become a huge size.
    taskOrder.resize(size_t(std::max(playlist->Count(), 0)));
    std::iota(taskOrder.begin(), taskOrder.end(), 0);
    if (shuffle) ShuffleOrder();
    taskIndex = FirstExistingFrom(0);
}

void PlaylistController::ShuffleOrder() {
    // One uniform key per element; equal keys keep their relative order.
    std::vector<std::pair<float, int>> keyed;
    keyed.reserve(taskOrder.size());
    for (int entry : taskOrder) keyed.emplace_back(engine::Random::Value(), entry);
    // Keys 0.7, 0.2, 0.5 for entries 0, 1, 2 give the order 1, 2, 0.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i) taskOrder[i] = keyed[i].second;
}

// The order's size stands for "none", which GetCurrentTask turns into null. With the order 2, 0, 1
// and no task for entry 0, a search from position 1 returns 2.
int PlaylistController::FirstExistingFrom(int from) const {
    const int count = int(taskOrder.size());
    if (!playlist) return count;
    for (int p = std::max(from, 0); p < count; ++p)
        if (playlist->GetTask(taskOrder[size_t(p)])) return p;
    return count;
}

bool PlaylistController::HasNext() const {
    if (!playlist) return false;
    if (endless) return true;
    return FirstExistingFrom(taskIndex + 1) < int(taskOrder.size());
}

void PlaylistController::MoveToNext() {
    if (!playlist) return;
    // When nothing is left, the search restarts from position 0. Endless is not tested here, so a
    // caller that has to stop at the end asks HasNext first.
    taskIndex = FirstExistingFrom(taskIndex + 1);
    if (taskIndex < int(taskOrder.size())) return;
    taskIndex = 0;
    if (shuffle) ShuffleOrder();
    taskIndex = FirstExistingFrom(0);
}

std::shared_ptr<TaskBase> PlaylistController::GetCurrentTask() const {
    if (!playlist || taskIndex < 0 || taskIndex >= int(taskOrder.size())) return nullptr;
    return playlist->GetTask(taskOrder[size_t(taskIndex)]);
}

void PlaylistController::SetTaskToGameController() const {
    GameController::SetGameInfo(GetCurrentTask(), std::nullopt, false);
}
