// AudioListener: the ear of the scene, and the global output volume and pause.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // Volume of everything heard, 0..1.
    static float Volume();
    static void SetVolume(float volume);
    // While paused no sound plays or advances.
    static bool Pause();
    static void SetPause(bool paused);

protected:
    bool WantsUpdates() const override { return false; }
};

}  // namespace engine
