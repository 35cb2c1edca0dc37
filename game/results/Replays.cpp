// Replays: the stored set. Recording is not available in this build yet, so no recording
// exists to register and no stored replay exists to mark.
#include "game/results/Replays.h"

std::optional<ReplayMetadata> Replays::RegisterReplay(const std::string&, int, float) {
    return std::nullopt;
}

void Replays::DisableAllReplays() {}
