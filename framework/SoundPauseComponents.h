// SoundPauseComponents: silences its listed sound sources during the global game pause.
#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "framework/GameEventMgr.h"

namespace com::brisel::rivenmarks {

class SoundPauseComponents : public engine::Component, public IGameEventReceiver {
public:
    // Set in the scene; entries may be empty (or destroyed) and are skipped.
    std::vector<engine::Ref<engine::AudioSource>> CAudiosources;

    // PAUSE_GAME and LIVE_GAME on AUDIO_EVT.
    void RegisterEvents() override;
    void UnRegisterEvents() override;

    void SEND_GAME_PAUSE(int key, const EventParams& paramList);
    void SEND_GAME_LIVE(int key, const EventParams& paramList);

    // Pitch 0 on every present source; RevertSound puts it back to 1.
    void PauseSound();
    void RevertSound();

protected:
    void Awake() override { RegisterEvents(); }
    void OnDestroy() override { UnRegisterEvents(); }
    bool WantsUpdates() const override { return false; }

private:
    void SetPitch(float pitch);
};

}  // namespace com::brisel::rivenmarks
