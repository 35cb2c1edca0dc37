// DesktopServices: what the desktop's editor data would bind for the platform services.
#include "scenes/services/DesktopServices.h"

#include "engine/core/GameObject.h"
#include "framework/RMCoreUtils.h"
#include "framework/SoundPauseComponents.h"
#include "game/play/AudioManager.h"
#include "game/startup/GameHooks.h"
#include "menus/result/ResultUI.h"
#include "menus/services/QuenbyRec.h"
#include "menus/services/RivenmarksTrackerAttribution.h"
#include "menus/services/RivenmarksTrackerMgr.h"
#include "menus/services/ads/AdManager.h"
#include "menus/services/ads/GameAdManager.h"

namespace scenes {

// Fills the slots through which menu and game code reach ads, analytics and the utility bridge.
// Most of it stores callbacks rather than doing work: the ad manager, the interstitial check and
// the tracker plugin are looked up when a callback runs, not at installation. A separate builder
// gathers the sound sources for the result scene.
void InstallDesktopServices() {
    using namespace com::brisel::rivenmarks;
    RMCoreUtils::InstallDesktopBridge();
    plugin::RivenmarksTrackerAttribution::SetAnalyticsChannelID(
        RMCoreUtils::GetGameConf().AnalyticsChannelID);
    QuenbyRec::SetAdManagerInit([] { GameAdManager::Instance()->Init(); });
    // One interstitial in four after a run.
    ResultUI::showInterstitialAd = [](std::function<void()> onCompleted) {
        // When CheckShowAd says no, the short circuit skips TryShowAd, so onCompleted is not
        // handed on and the caller gets false.
        return AdManager::CheckShowAd() && AdManager::TryShowAd(std::move(onCompleted));
    };
    // The run's analytics events go to the trackers.
    GameHooks::Get().customEvent = [](const std::string& name, const auto&) {
        // Just the event name is forwarded; the second argument is dropped.
        RivenmarksTrackerMgr::Instance()->GetPlugin().OnRecordEvent(name);
    };
}

void AddResultSoundPause(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("SoundPause", parent);
    auto* pause = go->AddComponent<com::brisel::rivenmarks::SoundPauseComponents>();
    // Sources are collected once, here; without an AudioManager the list stays empty.
    if (AudioManager* audio = AudioManager::instance.Get())
        for (const Sound& s : audio->sounds) pause->CAudiosources.push_back(s.source);
}

}  // namespace scenes
