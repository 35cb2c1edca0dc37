// GameAdManager: requests, shows and the rewarded-video fallback.
#include "menus/services/ads/GameAdManager.h"

#include "engine/core/Log.h"
#include "menus/services/AttributionSdk.h"
#include "menus/services/ads/RivenmarksAdMgr.h"

using com::brisel::rivenmarks::RivenmarksAdBannerGravity;
using com::brisel::rivenmarks::RivenmarksAdMgr;

// Gives the game one place to request and show banners, interstitials and rewarded videos, passing
// each call to the plugin that RivenmarksAdMgr picks for that kind. Init prepares the plugins and
// then requests the first ads. RequestAds and ShowInterstitial do nothing before Init, while the
// banner and video calls do not check for it.
void GameAdManager::Init() {
    engine::Log::Info("GameAdManager init");
    // Set before RequestAds is called below, which would otherwise return at once.
    isInit = true;
    com::brisel::rivenmarks::plugin::AttributionSdk::Get().SetDeviceAttributionReceiver(
        [](const std::map<std::string, std::string>& data) {
            for (const auto& [key, value] : data) engine::Log::Info(key + ": " + value);
        });
    // The plugins are initialised before RequestAds sets the banner layout and asks them for ads.
    RivenmarksAdMgr::Instance()->Init();
    RequestAds();
}

void GameAdManager::RequestAds() {
    if (!isInit) return;
    engine::Log::Info("GameAdManager RequestAds");
    auto* mgr = RivenmarksAdMgr::Instance();
    mgr->GetBannerPlugin()->SetBannerLayout(RivenmarksAdBannerGravity::BOTTOM, 320, 50);
    mgr->GetInstPlugin()->RequestInterstitial();
    mgr->GetRewardPlugin()->RequestReward();
}

void GameAdManager::ShowBanner() {
    engine::Log::Info("[GameAdManager]Show Banner ad");
    RivenmarksAdMgr::Instance()->GetBannerPlugin()->ShowBanner();
}

void GameAdManager::RemoveBanner() {
    engine::Log::Info("[GameAdManager]Remove Banner ad");
    RivenmarksAdMgr::Instance()->GetBannerPlugin()->HideBanner();
}

void GameAdManager::ShowInterstitial() {
    if (!isInit) return;
    engine::Log::Info("[GameAdManager]Show Interstitial ad");
    // No success action is needed here; after a failed show a new interstitial is requested for a
    // later call.
    RivenmarksAdMgr::Instance()->GetInstPlugin()->ShowInterstitial(
        nullptr, [] { RivenmarksAdMgr::Instance()->GetInstPlugin()->RequestInterstitial(); });
}

void GameAdManager::ShowVideo(std::function<void()> tempSuccessAction,
                              std::function<void()> failAction) {
    engine::Log::Info("[GameAdManager]Show video ad");
    auto* mgr = RivenmarksAdMgr::Instance();
    if (mgr->GetRewardPlugin()->IsVideoAdAvaliable()) {
        mgr->GetRewardPlugin()->ShowRewardAd(std::move(tempSuccessAction), std::move(failAction));
        return;
    }
    // No video is ready, so an interstitial stands in for it and its success counts as the
    // video's: the caller's success action runs just as it would after a rewarded ad.
    mgr->GetInstPlugin()->ShowInterstitial(std::move(tempSuccessAction),
                                           [failAction = std::move(failAction)] {
                                               // The caller hears of the failure first, then the
                                               // next interstitial is requested.
                                               if (failAction) failAction();
                                               RivenmarksAdMgr::Instance()
                                                   ->GetInstPlugin()
                                                   ->RequestInterstitial();
                                           });
    // Requested right away, without waiting for the interstitial's result, so that a later call
    // may find a video ready.
    mgr->GetRewardPlugin()->RequestReward();
}

bool GameAdManager::IsVideoAdAvaliable() {
    return RivenmarksAdMgr::Instance()->GetRewardPlugin()->IsVideoAdAvaliable();
}
