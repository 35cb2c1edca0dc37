// RivenmarksSystem: service start-up and the global pause that silences framework sounds.
#include "framework/RivenmarksSystem.h"

#include "engine/core/Time.h"
#include "framework/GameEventMgr.h"

namespace com::brisel::rivenmarks {
namespace {

std::function<void()>& TrackerManagerInit() {
    static std::function<void()> init;
    return init;
}

}  // namespace

void RivenmarksSystem::InitAllSystem() {
    if (auto& init = TrackerManagerInit()) init();
}

void RivenmarksSystem::SetTrackerManagerInit(std::function<void()> init) {
    TrackerManagerInit() = std::move(init);
}

void RivenmarksSystem::SetGamePauseActive(bool pause) {
    auto* bus = GameEventMgr::Instance();
    if (pause) {
        bool wasPaused = isGamePause;
        isGamePause = true;
        bus->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
        // A second pause must not remember the 0 set by the first.
        if (!wasPaused) timeScale = engine::Time::TimeScale();
        engine::Time::SetTimeScale(0.0f);
    } else {
        engine::Time::SetTimeScale(timeScale);
        isGamePause = false;
        bus->Send(TGlobalEvents::LIVE_GAME, TEventLayer::LayerEnum::AUDIO_EVT);
    }
}

void RivenmarksSystem::ResetForTests() {
    isGamePause = false;
    timeScale = 1.0f;
    TrackerManagerInit() = nullptr;
}

}  // namespace com::brisel::rivenmarks
