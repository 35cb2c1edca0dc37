// RivenmarksAdMgr: picks the ad template of each kind (banner, interstitial, rewarded): the
// desktop stub on the desktop, else what the packaged configuration names.
#pragma once

#include <optional>

#include "framework/Singleton.h"
#include "menus/services/ads/RivenmarksAdTemplate.h"
#include "menus/services/ads/ScriptableRMADConfig.h"

namespace com::brisel::rivenmarks {

class RivenmarksAdMgr : public SingletonMono<RivenmarksAdMgr> {
public:
    // Once: names the object "RivenmarksAdMgr" and initialises the three templates.
    void Init();
    bool IsInit() const { return isInit; }
    RivenmarksAdTemplate* GetBannerPlugin();
    RivenmarksAdTemplate* GetInstPlugin();
    RivenmarksAdTemplate* GetRewardPlugin();

    // Loaded once; nothing when the resource is missing.
    static const std::optional<plugin::ScriptableRMADConfig>& GetConfig();
    // The desktop serves every kind with the stub; tests turn this off to reach the SDK path.
    static void SetDesktopStub(bool useStub) { desktopStub = useStub; }
    static void ResetForTests();

protected:
    bool WantsUpdates() const override { return false; }

private:
    RivenmarksAdTemplate* Pick(plugin::E_AndroidAdPlatform plugin::ScriptableRMADConfig::*field);
    template <class T>
    T* GetAdComponent();

    RivenmarksAdTemplate* bannerAdTemplateTemplate = nullptr;
    RivenmarksAdTemplate* instAdTemplateTemplate = nullptr;
    RivenmarksAdTemplate* rewardAdTemplate = nullptr;
    bool isInit = false;
    static inline bool desktopStub = true;
    static inline bool configLoaded = false;
    static inline std::optional<plugin::ScriptableRMADConfig> mScriptableRMADConfig;
};

}  // namespace com::brisel::rivenmarks
