// AdManager: the result screen's ad gate: a one-in-four chance, and one interstitial now.
#pragma once

#include <functional>

class AdManager {
public:
    static void Initialize() {}
    // A uniform draw in [0, 1] above 0.75.
    static bool CheckShowAd();
    // Shows an interstitial; `adCompletedCallback` runs when it succeeds. True when that
    // happened before returning (the desktop stub), false when the SDK answers later.
    static bool TryShowAd(std::function<void()> adCompletedCallback);
    static void ResetCallback() {}
};
