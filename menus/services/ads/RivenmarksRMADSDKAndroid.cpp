// RivenmarksRMADSDKAndroid: template operations as bridge calls.
#include "menus/services/ads/RivenmarksRMADSDKAndroid.h"

#include "framework/RivenmarksSystem.h"
#include "menus/services/ads/RMADSDK.h"

namespace com::brisel::rivenmarks {

using plugin::RMADSDK;

// Turns ad-template calls into calls on the shared RMADSDK instance, and turns two messages from
// the Java side into changes of the global game pause. Requests go out with their callbacks moved
// on to the SDK object; messages come in through OnJavaMessage, which picks the handler by method
// name. The flag is set before the SDK is initialised, so each component does this at most once
// however often Init is called.
void RivenmarksRMADSDKAndroid::Init() {
    if (m_bInitialized) return;
    m_bInitialized = true;
    RMADSDK::Instance()->Initialize();
}

// Width and height are dropped. Any gravity other than TOP is sent as 80, the value of BOTTOM.
void RivenmarksRMADSDKAndroid::SetBannerLayout(RivenmarksAdBannerGravity gravity, int, int) {
    RMADSDK::Instance()->SetBannerLayoutGravity(gravity == RivenmarksAdBannerGravity::TOP ? 48
                                                                                         : 80);
}

void RivenmarksRMADSDKAndroid::ShowBanner() {
    RMADSDK::Instance()->ShowBannerAd();
}

void RivenmarksRMADSDKAndroid::HideBanner() {
    RMADSDK::Instance()->HideBannerAd();
}

// The callbacks are moved, not copied, so whatever they captured now belongs to the SDK call.
void RivenmarksRMADSDKAndroid::ShowInterstitial(std::function<void()> success,
                                                std::function<void()> fail) {
    RMADSDK::Instance()->ShowInterstitialAd(std::move(success), std::move(fail));
}

void RivenmarksRMADSDKAndroid::ShowRewardAd(std::function<void()> success,
                                            std::function<void()> fail) {
    RMADSDK::Instance()->ShowVideoAd(std::move(success), std::move(fail));
}

void RivenmarksRMADSDKAndroid::ReportCustomEvent(const std::string& eventId,
                                                 const std::map<std::string, std::string>& map) {
    // Passes the address of the caller's map, so the pointer is good only while the caller keeps
    // that map alive.
    RMADSDK::Instance()->ReportCustomEvent(eventId, &map);
}

void RivenmarksRMADSDKAndroid::SEND_GAME_PAUSE() {
    RivenmarksSystem::SetGamePauseActive(true);
}

void RivenmarksRMADSDKAndroid::SEND_GAME_LIVE() {
    RivenmarksSystem::SetGamePauseActive(false);
}

// Names are matched exactly, case included, and the argument is ignored. The result is false for
// any other name, so the sender can tell that nothing was done.
bool RivenmarksRMADSDKAndroid::OnJavaMessage(const std::string& method, const std::string&) {
    if (method == "SEND_GAME_PAUSE")
        SEND_GAME_PAUSE();
    else if (method == "SEND_GAME_LIVE")
        SEND_GAME_LIVE();
    else
        return false;
    return true;
}

}  // namespace com::brisel::rivenmarks
