// GameHooks: the installed entries, and their neutral answers while none is installed.
#include "game/startup/GameHooks.h"

// Holds one process-wide table of installable functions and gives the game core static calls that
// forward to it. A call looks its entry up afresh, so an entry installed late takes effect from
// the next call. While an entry is empty, actions do nothing and queries answer 0, false or no
// value.
GameHooks& GameHooks::Get() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::ResetForTests() {
    // Assigning a default-constructed table empties all entries at once, while references obtained
    // from Get() stay valid.
    Get() = GameHooks{};
}

void GameHooks::TriggerMissionProgress(MissionType type) {
    if (auto& f = Get().triggerMissionProgress) f(type);
}

int GameHooks::CheckAllMission() {
    auto& f = Get().checkAllMission;
    return f ? f() : 0;
}

void GameHooks::NewMission() {
    if (auto& f = Get().newMission) f();
}

void GameHooks::ReSubAllMission() {
    if (auto& f = Get().reSubAllMission) f();
}

std::optional<int> GameHooks::CoinProductPrice(const std::string& itemId) {
    auto& f = Get().coinProductPrice;
    return f ? f(itemId) : std::nullopt;
}

std::optional<std::string> GameHooks::FindCoinProduct(const std::string& type,
                                                      const std::string& name) {
    auto& f = Get().findCoinProduct;
    return f ? f(type, name) : std::nullopt;
}

bool GameHooks::PlaylistIsPlaying() {
    auto& f = Get().playlistIsPlaying;
    // An empty std::function tests false, so && stops before a call that would throw.
    return f && f();
}

bool GameHooks::PlaylistHasNext() {
    auto& f = Get().playlistHasNext;
    return f && f();
}

void GameHooks::SetTaskResult(const std::shared_ptr<TaskBase>& task, const Result& result,
                              bool replay) {
    if (auto& f = Get().setTaskResult) f(task, result, replay);
}

void GameHooks::CustomEvent(const std::string& name,
                            const std::vector<std::pair<std::string, int>>& entries) {
    if (auto& f = Get().customEvent) f(name, entries);
}
