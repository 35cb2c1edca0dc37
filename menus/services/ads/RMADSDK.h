// RMADSDK: the bridge component to the phone's ad SDK (Java calls out, engine messages in on
// the scene object "RMADVessaMgr").
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/platform/JavaBridge.h"

namespace com::brisel::rivenmarks::plugin {

// Declares the bridge between the game and the Java ad SDK, with the interfaces for what comes
// back. Calls go out through the RMADSDK methods; answers come in by name through OnJavaMessage,
// which passes full-screen ad messages to the bridge's own IRMADSDKCallback methods and banner
// messages to a separate listener. The game normally reaches the component through Instance().
class IRMADSDKCallback {
public:
    virtual ~IRMADSDKCallback() = default;
    virtual void onShowSuccessCallback(const std::string& pStr) = 0;
    virtual void onShowFailedCallback(const std::string& pStr) = 0;
    virtual void onADCompleteCallback(const std::string& pStr) = 0;
    virtual void onADClickCallback(const std::string& pStr) = 0;
    virtual void onADCloseCallback(const std::string& pStr) = 0;
};

// Implemented by whoever wants banner messages and registered with SetBannerListener. The bridge
// does not implement it itself, unlike IRMADSDKCallback.
class IRMADSDKBannerCallback {
public:
    virtual ~IRMADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& pStr) = 0;
    virtual void onBannerShow(const std::string& pStr) = 0;
    virtual void onBannerClose(const std::string& pStr) = 0;
    virtual void onBannerError(const std::string& pStr) = 0;
};

class RMADSDK : public engine::Component,
                public IRMADSDKCallback,
                public engine::JavaMessageReceiver {
public:
    // SetBannerLayoutGravity takes a plain int and passes it to Java unchanged, so these values
    // need an explicit cast and must not be renumbered.
    enum class RMADBannerGravity { TOP = 48, BOTTOM = 80 };
    // Java looks the class up by this exact text, so it has to change together with the Java
    // class.
    static inline const std::string MGR_CLASS_NAME =
        "com.brisel.rivenmarks_adsdk.rmadsdkvessabridge.VessaBridge";
    // Messages from Java arrive on the scene object of this name, so renaming it would cut off the
    // answers.
    static inline const std::string OBJECT_NAME = "RMADVessaMgr";

    // The one bridge, made on a new "RMADVessaMgr" object on first use.
    static RMADSDK* Instance();
    static bool Initialized();

    void Initialize();
    void SetBannerLayoutGravity(int gravity);
    void ShowBannerAd();
    void HideBannerAd();
    // Either action may be empty. At most one of the two runs for a show, and the pair is then
    // cleared.
    void ShowInterstitialAd(std::function<void()> success, std::function<void()> fail);
    void ShowInterstitialAdWithTimeInterval(std::function<void()> success,
                                            std::function<void()> fail);
    void ShowVideoAd(std::function<void()> success, std::function<void()> fail);
    void ReportCustomEvent(const std::string& eventId,
                           const std::map<std::string, std::string>* map);
    void EnableDebugOutput();
    void ShowTestPanel();
    // Replaces the previous listener; null stops the forwarding. The listener must be unset before
    // it is destroyed.
    void SetBannerListener(IRMADSDKBannerCallback* listener) { bannerListener = listener; }

    void onShowSuccessCallback(const std::string& pStr) override;
    void onShowFailedCallback(const std::string& pStr) override;
    void onADCompleteCallback(const std::string& pStr) override;
    void onADClickCallback(const std::string& pStr) override;
    void onADCloseCallback(const std::string& pStr) override;
    // Returns true for a known message name, even when nobody acts on it, and false for an unknown
    // one.
    bool OnJavaMessage(const std::string& method, const std::string& argument) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // The bridge works only on calls and messages, so it needs no per-frame update.
    bool WantsUpdates() const override { return false; }

private:
    engine::JavaValue Call(const std::string& method, std::vector<engine::JavaValue> args = {});

    static inline engine::Ref<RMADSDK> s_instance;
    bool m_bInitialized = false;
    // Of the last show request, kept until the next one replaces them (never cleared).
    std::function<void()> successAction, failAction;
    // Not owned: a raw pointer that the bridge never deletes.
    IRMADSDKBannerCallback* bannerListener = nullptr;
};

}  // namespace com::brisel::rivenmarks::plugin
