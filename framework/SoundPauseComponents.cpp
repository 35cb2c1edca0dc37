// SoundPauseComponents: pitch 0 on the global pause, 1 when the game goes live again.
#include "framework/SoundPauseComponents.h"

#include "engine/core/Log.h"

namespace com::brisel::rivenmarks {

// Runs from Awake. Both handlers listen on the audio layer, where RivenmarksSystem sends the pause
// event before it stops time and the live event after it restores time.
void SoundPauseComponents::RegisterEvents() {
    auto* bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::PAUSE_GAME,
                   OnEvent::Bind(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                   TEventLayer::LayerEnum::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME,
                   OnEvent::Bind(this, &SoundPauseComponents::SEND_GAME_LIVE),
                   TEventLayer::LayerEnum::AUDIO_EVT);
}

// Repeats the key, target, method and layer of each subscription above, so a change to one list
// must be made in the other too.
void SoundPauseComponents::UnRegisterEvents() {
    auto* bus = GameEventMgr::Instance();
    bus->Unsubscribe(TGlobalEvents::PAUSE_GAME,
                     OnEvent::Bind(this, &SoundPauseComponents::SEND_GAME_PAUSE),
                     TEventLayer::LayerEnum::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME,
                     OnEvent::Bind(this, &SoundPauseComponents::SEND_GAME_LIVE),
                     TEventLayer::LayerEnum::AUDIO_EVT);
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
    engine::Log::Info("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
    engine::Log::Info("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

void SoundPauseComponents::PauseSound() {
    SetPitch(0.0f);
}

void SoundPauseComponents::RevertSound() {
    // A fixed value, not a remembered one: a source at 1.2 before the pause comes back at 1.
    SetPitch(1.0f);
}

void SoundPauseComponents::SetPitch(float pitch) {
    // Each reference is resolved anew on every call, so a source destroyed between pause and
    // resume is passed over.
    for (auto& source : CAudiosources)
        if (engine::AudioSource* s = source.Get()) s->pitch = pitch;
}

}  // namespace com::brisel::rivenmarks
