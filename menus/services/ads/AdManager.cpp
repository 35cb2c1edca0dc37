// AdManager: the gate and the immediate show.
#include "menus/services/ads/AdManager.h"

#include <memory>

#include "engine/core/Random.h"
#include "menus/services/ads/RivenmarksAdMgr.h"

// Decides by chance whether an ad is due, and shows an interstitial through the plugin that
// RivenmarksAdMgr picks.
bool AdManager::CheckShowAd() {
    return engine::Random::Value() > 0.75f;
}

bool AdManager::TryShowAd(std::function<void()> adCompletedCallback) {
    // Shared with the callback, which may run after this function has returned; a captured
    // reference to a local would then dangle.
    auto shown = std::make_shared<bool>(false);
    com::brisel::rivenmarks::RivenmarksAdMgr::Instance()->GetInstPlugin()->ShowInterstitial(
        [shown, cb = std::move(adCompletedCallback)] {
            *shown = true;
            if (cb) cb();
        },
        [] {});
    return *shown;
}
