// SettingsAudio: volumes take effect at once; hit sounds are stored by name.
#include "menus/settings/SettingsAudio.h"

#include <algorithm>

#include "engine/l10n/LocalizeStringEvent.h"
#include "game/play/AudioManager.h"
#include "game/startup/Properties.h"
#include "menus/settings/SettingsControls.h"

namespace {

// Connects the audio tab to the save record: sliders store a volume and pass it to the audio
// manager, selectors store the name of a sound. Start first reads the selector titles as sound
// names, selects the stored ones and keeps the names in hitSoundNames; only then does it bind
// translations that replace the titles. From there on the index, not the title, links an item to
// its sound, so this order must hold.
int IndexOfTitle(const engine::ui::HorizontalSelector& s, const std::string& title) {
    const auto& options = s.Options();
    auto it = std::find(options.begin(), options.end(), title);
    return it == options.end() ? 0 : int(it - options.begin());
}

}  // namespace

void SettingsAudio::Start() {
    struct Volume {
        engine::ui::Slider* slider;
        float Properties::*field;
        const char* group;
    };
    const Volume volumes[] = {
        {masterVolume.Get(), &Properties::masterVolume, "Master"},
        {musicVolume.Get(), &Properties::musicVolume, "Music"},
        {weaponVolume.Get(), &Properties::weaponVolume, "Weapon"},
        {hitSoundVolume.Get(), &Properties::hitSoundVolume, "Target"},
    };
    for (const Volume& v : volumes) {
        std::string group = v.group;
        // Binding sends the stored value through the handler, so each volume is also applied to
        // its audio group when the tab starts, not only when the slider is moved.
        settings::BindSlider(v.slider, v.field, nullptr,
                             [group](float value) { AudioManager::ChangeVolume(group, value); });
    }
    // The full-auto selector is skipped too when the main one is absent, because its missing items
    // and the list of names come from there.
    if (!hitSound || !Properties::instance) return;
    const Properties& p = *Properties::instance;
    // A stored name that is not among the titles shows item 0, while the record keeps the old name
    // until the player picks another.
    hitSound->SetValueWithoutNotify(IndexOfTitle(*hitSound, p.hitSound));
    if (fullAutoHitSound) {
        std::vector<std::string> options = fullAutoHitSound->Options();
        // Appends only the missing tail: with 2 items here and 5 in the main selector, items 2 to
        // 4 are added. A list that is already as long stays as it is.
        for (size_t i = options.size(); i < hitSound->Options().size(); ++i)
            options.push_back(hitSound->Options()[i]);
        fullAutoHitSound->SetOptions(options);
        // Has to follow SetOptions, since the stored name may be one of the items just added.
        fullAutoHitSound->SetValueWithoutNotify(IndexOfTitle(*fullAutoHitSound, p.fullAutoHitSound));
    }
    // The handlers capture this Ref and test it before use, instead of relying on a bare this
    // pointer.
    engine::Ref<SettingsAudio> self(this);
    hitSound->OnValueChanged().AddListener([self](int i) {
        if (self) self->OnHitSoundChanged(i);
    });
    if (fullAutoHitSound)
        fullAutoHitSound->OnValueChanged().AddListener([self](int i) {
            if (self) self->OnFullAutoHitSoundChanged(i);
        });
    hitSoundNames.clear();
    engine::Ref<engine::ui::HorizontalSelector> a = hitSound, b = fullAutoHitSound;
    // A copy, so that the listeners below can replace the titles without changing the names used
    // here as keys.
    const std::vector<std::string> names = hitSound->Options();
    for (size_t i = 0; i < names.size(); ++i) {
        hitSoundNames.push_back(names[i]);
        auto* binding = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
        binding->AddUpdateListener([a, b, i](const std::string& title) {
            for (const auto& s : {a, b}) {
                // The full-auto selector may be absent, and either list may be shorter than the
                // index.
                if (!s || i >= s->Options().size()) continue;
                std::vector<std::string> options = s->Options();
                options[i] = title;
                s->SetOptions(options);
            }
        });
        // Set after the listener is added, so that the listener is in place for the updates this
        // leads to. The untranslated sound name is the key in the table.
        binding->SetStringReference(engine::LocalizedString("UIText_HitSound", names[i]));
    }
}

void SettingsAudio::OnHitSoundChanged(int index) {
    // The name comes from the saved list, because the title may be translated by now. Before Start
    // has filled that list, every index is out of range and the record stays unchanged.
    if (Properties::instance && index >= 0 && index < int(hitSoundNames.size()))
        Properties::instance->hitSound = hitSoundNames[size_t(index)];
}

void SettingsAudio::OnFullAutoHitSoundChanged(int index) {
    if (Properties::instance && index >= 0 && index < int(hitSoundNames.size()))
        Properties::instance->fullAutoHitSound = hitSoundNames[size_t(index)];
}

void SettingsAudio::PreviewHitSound() {
    // Plays the stored name, so the preview does not depend on the title shown.
    if (Properties::instance) AudioManager::Play(Properties::instance->hitSound);
}

void SettingsAudio::PreviewFullAutoHitSound() {
    if (Properties::instance) AudioManager::Play(Properties::instance->fullAutoHitSound);
}
