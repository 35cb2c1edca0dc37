// QuenbyRec: service start-up order, the app-start counter and the rating request.
#include "menus/services/QuenbyRec.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "framework/RMAppState.h"
#include "framework/RivenmarksSystem.h"
#include "framework/XPlayerPrefs.h"
#include "menus/services/RivenmarksAppRate.h"

using namespace com::brisel::rivenmarks;

namespace {

// Starts the framework services once and counts app starts. Awake keeps the first instance across
// scene loads, initialises the services in a fixed order, runs the ad start-up callback and
// launches CountAppStart, which later updates the stored counter and may ask for a rating. The
// callback has to be set through SetAdManagerInit before Awake, which reads it a single time. The
// cached instance, the counter and the callback are static, so they do not depend on one
// component's life.
std::function<void()>& AdManagerInit() {
    static std::function<void()> init;
    return init;
}

}  // namespace

QuenbyRec* QuenbyRec::Instance() {
    if (!_rec) _rec = engine::GameObject::FindObjectOfType<QuenbyRec>();
    if (!_rec) engine::Log::Error("QuenbyRecis nothing");
    return _rec.Get();
}

void QuenbyRec::SetAdManagerInit(std::function<void()> init) {
    AdManagerInit() = std::move(init);
}

void QuenbyRec::ResetForTests() {
    _rec.Reset();
    app_start_times = 0;
    AdManagerInit() = nullptr;
}

void QuenbyRec::Awake() {
    // A copy made by loading the first scene again must not start the services twice.
    if (_rec && _rec.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    // Instance() may have cached this same component before Awake ran, which is why the test above
    // compares pointers and does not just look for a cached one.
    _rec = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());

    RivenmarksSystem::InitAllSystem();
    XPlayerPrefs::Init();
    RivenmarksAppRate::Init();
    RMAppState::Instance()->Initialize();
    RMAppState::Instance()->BindEvent_OnGameIsFocused(
        [self = engine::Ref<QuenbyRec>(this)] {
            // The binding can fire after this component is gone, so the Ref is tested before use.
            if (self) self->OnGameRefocused();
        },
        "QuenbyRec->OnGameRefocused");
    if (auto& init = AdManagerInit()) init();
    StartCoroutine(CountAppStart());
    engine::Log::SetEnabled(LogON);
}

void QuenbyRec::OnDestroy() {
    // A duplicate destroyed by Awake is not the cached instance and must leave the cache alone.
    if (_rec.Get() == this) _rec.Reset();
}

engine::Coroutine QuenbyRec::CountAppStart() {
    // A start without a network is not counted.
    if (engine::Application::InternetReachability() == engine::NetworkReachability::NotReachable)
        co_return;
    co_await engine::WaitForSeconds{CountDelaySeconds};

    int stored = XPlayerPrefs::GetInt(AppStartTimesKey, 0);
    app_start_times = stored + 1;
    // Tests the count before this start: stored 5 makes this the sixth counted start, stored 6 the
    // seventh.
    if (stored == 5 || stored == 6) RivenmarksAppRate::ShowRateApp();
    // With 100 stored, 101 is cut back to 100, so the counter stays there.
    app_start_times = std::min(app_start_times, MaxAppStartTimes);
    XPlayerPrefs::SetInt(AppStartTimesKey, app_start_times);
    XPlayerPrefs::Save();
    engine::Log::Info("app start times" + std::to_string(app_start_times));
}

void QuenbyRec::OnGameRefocused() {
    ++count;
    // Outside the editor: this build has no editor, so the flag always follows the count.
    if (count > 1 && !isShownAd) isShownAd = true;
}
