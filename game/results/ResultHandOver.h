// ResultHandOver: what a finished run leaves for the result screen across the scene load.
#pragma once

#include <optional>

#include "game/results/ReplayMetadata.h"

struct ResultHandOver {
    static inline int playCoin = 0;     // coins of the run, for display
    static inline int missionCoin = 0;  // rewards of missions completed during the run
    // The replay registered at the end of the run; left as it was when none was recorded.
    static inline std::optional<ReplayMetadata> replayMetadata;

    static void ResetForTests() {
        playCoin = 0;
        missionCoin = 0;
        replayMetadata.reset();
    }
};
