// SoundTable: the editor's sound table and clips ("sounds/Sounds.json" and its WAVs), and the
// persistent AudioManager object built from them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/play/AudioManager.h"

struct SoundTable {
    std::vector<Sound> sounds;
    // Every clip a weapon profile may swap in, by clip name.
    std::map<std::string, engine::AudioClipPtr> clips;

    // Reads the table under `assetsFolder` (the packaged assets when empty). A sound whose clip
    // cannot be read is kept without a clip (it plays nothing); an unreadable table is empty.
    // Both are logged.
    static SoundTable LoadFromAssets(const std::string& assetsFolder = "");

    // A new object "AudioManager" holding an AudioManager with this table and a mixer whose
    // groups are "Music", "Weapon" and "Target" under "Master". A live instance is kept: the
    // new object then destroys itself.
    AudioManager* CreateAudioManager() const;
};
