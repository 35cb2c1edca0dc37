// RivenmarksAdMgr: template choice and initialisation.
#include "menus/services/ads/RivenmarksAdMgr.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "menus/services/ads/RivenmarksAdPCStub.h"
#include "menus/services/ads/RivenmarksRMADSDKAndroid.h"

namespace com::brisel::rivenmarks {

using plugin::E_AndroidAdPlatform;
using plugin::ScriptableRMADConfig;

// Chooses which ad implementation serves banners, interstitials and rewarded videos, and
// initialises them once. Each getter goes through Pick, which takes the desktop stub or follows
// the platform named in the configuration, and adds the component to this object when it is not
// there yet. The choice is made anew on every call, so the getters also work before Init.
void RivenmarksAdMgr::Init() {
    if (isInit) return;
    isInit = true;
    GetGameObject()->SetName("RivenmarksAdMgr");
    GetBannerPlugin()->Init();
    GetInstPlugin()->Init();
    // Kinds that pick the same template share one component, which then gets Init once for each of
    // them, up to three times.
    GetRewardPlugin()->Init();
}

template <class T>
T* RivenmarksAdMgr::GetAdComponent() {
    T* c = GetGameObject()->GetComponent<T>();
    return c ? c : GetGameObject()->AddComponent<T>();
}

// The member pointer names the configuration field to read, so one function serves all three ad
// kinds.
RivenmarksAdTemplate* RivenmarksAdMgr::Pick(E_AndroidAdPlatform ScriptableRMADConfig::*field) {
    // Tested first, so with the stub switched on the configuration is not even loaded.
    if (desktopStub) return GetAdComponent<RivenmarksAdPCStub>();
    const auto& config = GetConfig();
    if (!config) {
        engine::Log::Info("Ad config ScriptableRMADConfig not found");
        return GetAdComponent<RivenmarksAdPCStub>();
    }
    if ((*config).*field == E_AndroidAdPlatform::RMADSDK)
        return GetAdComponent<RivenmarksRMADSDKAndroid>();
    // Any platform other than RMADSDK falls back to the stub, so the getters need no special case
    // for it.
    return GetAdComponent<RivenmarksAdPCStub>();
}

RivenmarksAdTemplate* RivenmarksAdMgr::GetBannerPlugin() {
    return bannerAdTemplateTemplate = Pick(&ScriptableRMADConfig::AndroidBannerPlatform);
}
RivenmarksAdTemplate* RivenmarksAdMgr::GetInstPlugin() {
    return instAdTemplateTemplate = Pick(&ScriptableRMADConfig::AndroidInstPlatform);
}
RivenmarksAdTemplate* RivenmarksAdMgr::GetRewardPlugin() {
    return rewardAdTemplate = Pick(&ScriptableRMADConfig::AndroidVideoPlatform);
}

const std::optional<ScriptableRMADConfig>& RivenmarksAdMgr::GetConfig() {
    if (!configLoaded) {
        // Set before loading, so a missing configuration is remembered and not looked for again on
        // each call.
        configLoaded = true;
        mScriptableRMADConfig = ScriptableRMADConfig::Load();
        if (mScriptableRMADConfig) mScriptableRMADConfig->LoadConfigureJson();
    }
    return mScriptableRMADConfig;
}

void RivenmarksAdMgr::ResetForTests() {
    desktopStub = true;
    configLoaded = false;
    mScriptableRMADConfig.reset();
}

}  // namespace com::brisel::rivenmarks
