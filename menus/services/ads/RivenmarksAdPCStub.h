// RivenmarksAdPCStub: the desktop's ad template. Every show succeeds at once; an interstitial
// is shown as an in-game panel that holds the global game pause until the player closes it.
#pragma once

#include "menus/services/ads/RivenmarksAdTemplate.h"

namespace com::brisel::rivenmarks {

class RivenmarksAdPCStub : public RivenmarksAdTemplate {
public:
    void Init() override {}
    void SetBannerListener(IRivenmarksAdBannerListener*) override {}
    void SetBannerLayout(RivenmarksAdBannerGravity, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(std::function<void()> successCallback,
                      std::function<void()> failCallback) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(std::function<void()> successCallback,
                          std::function<void()> failCallback) override;

    // Id of the last interstitial panel (an alert dialog), 0 once it was closed.
    static int OpenPanel() { return openPanel; }

private:
    static inline int openPanel = 0;
};

}  // namespace com::brisel::rivenmarks
