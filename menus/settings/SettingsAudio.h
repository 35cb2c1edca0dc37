// SettingsAudio: the audio tab: four volumes, the two hit sounds and their previews.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/widgets/HorizontalSelector.h"

class SettingsAudio : public engine::Component {
public:
    engine::Ref<engine::ui::Slider> masterVolume, musicVolume, weaponVolume, hitSoundVolume;
    // Item titles are the sound names when the tab starts.
    engine::Ref<engine::ui::HorizontalSelector> hitSound, fullAutoHitSound;

    // The sound names behind the selectors' items, in item order.
    const std::vector<std::string>& HitSoundNames() const { return hitSoundNames; }

    void OnHitSoundChanged(int index);
    void OnFullAutoHitSoundChanged(int index);
    void PreviewHitSound();
    void PreviewFullAutoHitSound();

protected:
    void Start() override;

private:
    std::vector<std::string> hitSoundNames;
};
