// RivenmarksAdTemplate: one way of serving ads (the desktop stub or the phone SDK), and the
// banner listener and gravity it is given.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"

namespace com::brisel::rivenmarks {

// The Android gravity constants.
enum class RivenmarksAdBannerGravity { TOP = 48, BOTTOM = 80 };

// All four callbacks are pure, so an implementer has to provide each banner outcome, if only with
// an empty body. The detail of an outcome comes as a plain string.
class IRivenmarksAdBannerListener {
public:
    virtual ~IRivenmarksAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string& result) = 0;
    virtual void OnBannerFailed(const std::string& result) = 0;
    virtual void OnBannerClosed(const std::string& result) = 0;
    virtual void OnBannerClicked(const std::string& result) = 0;
};

class IRivenmarksAdTemplate {
public:
    virtual ~IRivenmarksAdTemplate() = default;
    virtual void Init() = 0;
    virtual void SetBannerListener(IRivenmarksAdBannerListener* adBannerListener) = 0;
    // A provider may ignore the size: the phone SDK template passes on only the gravity, and the
    // desktop stub uses none of the three.
    virtual void SetBannerLayout(RivenmarksAdBannerGravity gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    // The callbacks may run before this returns, as the desktop stub's success callback does, so a
    // caller must finish its own set-up before the call.
    virtual void ShowRewardAd(std::function<void()> successCallback,
                              std::function<void()> failCallback) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// Joins the contract to engine::Component, so that a provider lives on a game object and the
// manager can hold one pointer type for every ad kind.
class RivenmarksAdTemplate : public engine::Component, public IRivenmarksAdTemplate {
public:
    // Declared here and not in the interface, so an IRivenmarksAdTemplate pointer is not enough to
    // show an interstitial.
    virtual void ShowInterstitial(std::function<void()> successCallback,
                                  std::function<void()> failCallback) = 0;
    // Empty by default, so a provider without event reporting, such as the desktop stub, needs no
    // override.
    virtual void ReportCustomEvent(const std::string& eventId,
                                   const std::map<std::string, std::string>& valueMap) {}

    // Both flags start true and change only through the setters below. Nothing in this class
    // consults them before a show, so that check is left to the caller.
    bool CouldShowBanner() const { return couldShowBanner; }
    bool CouldShowInterstitial() const { return couldShowInterstitial; }
    void SetBannerAvaliable(bool couldShow) { couldShowBanner = couldShow; }
    void SetInterstitialAvaliable(bool couldShow) { couldShowInterstitial = couldShow; }

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool couldShowBanner = true;
    bool couldShowInterstitial = true;
};

}  // namespace com::brisel::rivenmarks
