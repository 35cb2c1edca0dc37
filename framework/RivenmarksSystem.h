// RivenmarksSystem: starts the framework's services and holds the global game pause.
#pragma once

#include <functional>

namespace com::brisel::rivenmarks {

class RivenmarksSystem {
public:
    // Initialises the tracker manager, through the start-up set by its owner (the manager
    // lives in a layer above the framework). Nothing happens while none is set.
    static void InitAllSystem();
    static void SetTrackerManagerInit(std::function<void()> init);

    static bool IsGamePause() { return isGamePause; }
    // true: sends PAUSE_GAME on AUDIO_EVT, then stops time (remembering the time scale unless
    // already paused). false: restores the time scale, then sends LIVE_GAME on AUDIO_EVT.
    static void SetGamePauseActive(bool pause);

    // Back to the start-up state. For tests.
    static void ResetForTests();

private:
    static inline bool isGamePause = false;
    static inline float timeScale = 1.0f;
};

}  // namespace com::brisel::rivenmarks
