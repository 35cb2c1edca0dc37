// RivenmarksRMADSDKAndroid: the phone's ad template, forwarding to the SDK bridge; the SDK's
// pause and live messages hold the global game pause while an ad covers the game.
#pragma once

#include "engine/platform/JavaBridge.h"
#include "menus/services/ads/RivenmarksAdTemplate.h"

namespace com::brisel::rivenmarks {

class RivenmarksRMADSDKAndroid : public RivenmarksAdTemplate, public engine::JavaMessageReceiver {
public:
    void Init() override;
    void SetBannerListener(IRivenmarksAdBannerListener*) override {}
    void SetBannerLayout(RivenmarksAdBannerGravity gravity, int width, int height) override;
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(std::function<void()> successCallback,
                      std::function<void()> failCallback) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(std::function<void()> successCallback,
                          std::function<void()> failCallback) override;
    void ReportCustomEvent(const std::string& eventId,
                           const std::map<std::string, std::string>& valueMap) override;

    void SEND_GAME_PAUSE();
    void SEND_GAME_LIVE();
    bool OnJavaMessage(const std::string& method, const std::string& argument) override;

private:
    bool m_bInitialized = false;
};

}  // namespace com::brisel::rivenmarks
