// QuenbyRec: the publisher bootstrap kept for the whole process: starts the framework services
// in order and counts app starts, asking for a rating on the sixth and seventh.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class QuenbyRec : public engine::Component {
public:
    static constexpr const char* AppStartTimesKey = "APPSTART_TIMES";
    static constexpr int MaxAppStartTimes = 100;
    static constexpr float CountDelaySeconds = 2.0f;

    // The kept instance; searched for in the scenes when none is cached. Null (with an error
    // logged) when there is none.
    static QuenbyRec* Instance();

    void DebugLogStart() { LogON = true; }
    static void ShowQuenbyAd() {}
    void OnGameRefocused();

    // The ad manager's start-up, run as the last service (the ad manager lives elsewhere).
    static void SetAdManagerInit(std::function<void()> init);
    static int AppStartTimes() { return app_start_times; }
    static void ResetForTests();

    bool LogON = true;
    int Count() const { return count; }
    bool IsShownAd() const { return isShownAd; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Coroutine CountAppStart();

    static inline engine::Ref<QuenbyRec> _rec;
    static inline int app_start_times = 0;
    int count = 0;
    bool isShownAd = false;
};
