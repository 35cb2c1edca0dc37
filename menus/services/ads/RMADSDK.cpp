// RMADSDK: Java calls to the SDK singleton and the messages it sends back.
#include "menus/services/ads/RMADSDK.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace com::brisel::rivenmarks::plugin {

// Passes ad requests to the Java SDK and turns the messages it sends back into the caller's
// actions. A show method stores its success and failure actions and calls Java; OnJavaMessage
// later routes the answer by name, and a close runs the success action while a failure runs the
// other. Interstitials and videos share one pair of stored actions, so a new show replaces the
// pair of one still unanswered. The bridge is a single component: Awake records it in s_instance
// and destroys the object of a second one.
RMADSDK* RMADSDK::Instance() {
    if (s_instance) return s_instance.Get();
    engine::GameObject* go = engine::GameObject::Create(OBJECT_NAME);
    return go->AddComponent<RMADSDK>();
}

bool RMADSDK::Initialized() {
    // Does not create a bridge, unlike Instance(). It turns true in Awake and does not tell
    // whether Initialize() has been called.
    return s_instance && s_instance->m_bInitialized;
}

void RMADSDK::Awake() {
    if (s_instance && s_instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());  // a second bridge
        return;
    }
    s_instance = engine::Ref<RMADSDK>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    m_bInitialized = true;
}

void RMADSDK::OnEnable() {
    // Fills the slot only when it is empty, so enabling a component never displaces the current
    // bridge.
    if (!s_instance) s_instance = engine::Ref<RMADSDK>(this);
}

void RMADSDK::OnDestroy() {
    // A second bridge destroyed by Awake is not the recorded one, so its end leaves the slot as it
    // is.
    if (s_instance.Get() == this) s_instance.Reset();
}

engine::JavaValue RMADSDK::Call(const std::string& method, std::vector<engine::JavaValue> args) {
    // The Java singleton is fetched anew for each call, so no reference to it is kept here.
    auto sdk = engine::JavaBridge::As<engine::JavaObjectRef>(
        engine::JavaBridge::CallStatic(MGR_CLASS_NAME, "GetInstance"), {MGR_CLASS_NAME});
    return engine::JavaBridge::CallInstance(sdk, method, std::move(args));
}

void RMADSDK::Initialize() {
    Call("initialize");
}
void RMADSDK::SetBannerLayoutGravity(int gravity) {
    Call("setBannerLayoutGravity", {gravity});
}
void RMADSDK::ShowBannerAd() {
    Call("showBannerAd");
}
void RMADSDK::HideBannerAd() {
    Call("hideBannerAd");
}
void RMADSDK::ShowInterstitialAd(std::function<void()> success, std::function<void()> fail) {
    // Both actions are stored before the Java call, so they are in place even if the answer comes
    // during it.
    successAction = std::move(success);
    failAction = std::move(fail);
    Call("showInterstitialAd");
}
void RMADSDK::ShowInterstitialAdWithTimeInterval(std::function<void()> success,
                                                 std::function<void()> fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    Call("showInterstitialAdWithTimeInterval");
}
void RMADSDK::ShowVideoAd(std::function<void()> success, std::function<void()> fail) {
    successAction = std::move(success);
    failAction = std::move(fail);
    Call("showVideoAd");
}
void RMADSDK::ReportCustomEvent(const std::string& eventId,
                                const std::map<std::string, std::string>* map) {
    std::string text;
    if (map) {
        // A null map sends an empty text, an empty map sends "{}", and one entry a=1 sends
        // {"a":"1"}. dump() throws if a string is not valid UTF-8.
        nlohmann::json j = *map;
        text = j.dump();
    }
    Call("reportCustomEvent", {eventId, text});
}
void RMADSDK::EnableDebugOutput() {
    Call("enableDebugOutput");
}
void RMADSDK::ShowTestPanel() {
    Call("showTestPanel");
}

void RMADSDK::onShowSuccessCallback(const std::string&) {}

// A show's callbacks answer it once: the first of close or failure takes both.
void RMADSDK::onShowFailedCallback(const std::string&) {
    engine::Log::Info("onShowFailedCallback");
    // Taken out and cleared before it is called: the action may start another show, and clearing
    // afterwards would wipe the actions that show has just stored.
    auto fail = std::move(failAction);
    // Dropping the success action too means that a close arriving after this failure runs nothing.
    successAction = nullptr;
    failAction = nullptr;
    if (fail)
        fail();
    else
        engine::Log::Info("onShowFailedCallback - failAction is null");
}

void RMADSDK::onADCompleteCallback(const std::string&) {
    engine::Log::Info("onADCompleteCallback");
}

void RMADSDK::onADClickCallback(const std::string&) {
    engine::Log::Info("onADClickCallback");
}

void RMADSDK::onADCloseCallback(const std::string&) {
    engine::Log::Info("onADCloseCallback");
    auto success = std::move(successAction);
    // A moved-from std::function has an unspecified state, so it is emptied explicitly; a repeated
    // close then finds nothing to run.
    successAction = nullptr;
    failAction = nullptr;
    if (success) success();
}

bool RMADSDK::OnJavaMessage(const std::string& method, const std::string& arg) {
    if (method == "onShowSuccessCallback") onShowSuccessCallback(arg);
    else if (method == "onShowFailedCallback") onShowFailedCallback(arg);
    else if (method == "onADCompleteCallback") onADCompleteCallback(arg);
    else if (method == "onADClickCallback") onADClickCallback(arg);
    else if (method == "onADCloseCallback") onADCloseCallback(arg);
    else if (method == "onBannerLoadedCallback") {
    } else if (method == "onBannerShowCallback") {
        // Banner messages are dropped when no listener is set, but still count as handled.
        if (bannerListener) bannerListener->onBannerShow(arg);
    } else if (method == "onBannerCloseCallback") {
        if (bannerListener) bannerListener->onBannerClose(arg);
    } else if (method == "onBannerErrorCallback") {
        if (bannerListener) bannerListener->onBannerError(arg);
    } else {
        // Tells the sender that the name is not one this bridge knows.
        return false;
    }
    return true;
}

}  // namespace com::brisel::rivenmarks::plugin
