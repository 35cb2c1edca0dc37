// GameAdManager: the game's ad facade; a rewarded video falls back to an interstitial.
#pragma once

#include <functional>

#include "framework/Singleton.h"

class GameAdManager : public com::brisel::rivenmarks::SingletonMono<GameAdManager> {
public:
    void Init();
    bool IsInit() const { return isInit; }
    void RequestAds();
    void ShowBanner();
    void RemoveBanner();
    void ShowInterstitial();
    void ShowVideo(std::function<void()> tempSuccessAction, std::function<void()> failAction);
    bool IsVideoAdAvaliable();

protected:
    bool WantsUpdates() const override { return false; }

private:
    bool isInit = false;
};
