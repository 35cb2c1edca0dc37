// SoundTable: reading the sound table and making the audio manager object.
#include "game/play/SoundTable.h"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"

namespace {

// Reads the sound table in two passes and builds the audio manager from it. LoadFromAssets first
// loads the listed clips into a map by name, then resolves each sound's clip against that map,
// going back to LoadClip only for names not found there. CreateAudioManager hands both collections
// to a new AudioManager component.
engine::AudioClipPtr LoadClip(const std::string& folder, const std::string& name) {
    // Clip names come from the table and become file names: plain names only.
    if (!engine::IsPlainFileName(name + ".wav")) {
        engine::Log::Error("bad clip name : " + name);
        return nullptr;
    }
    return engine::AudioClip::LoadWav(engine::AppPaths::Combine(folder, name + ".wav"));
}

}  // namespace

SoundTable SoundTable::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    std::string folder = engine::AppPaths::Combine(root, "sounds");
    SoundTable table;
    try {
        auto doc = nlohmann::json::parse(
            engine::Files::ReadAllText(engine::AppPaths::Combine(folder, "Sounds.json")));
        for (const auto& c : doc.value("clips", nlohmann::json::array())) {
            std::string name = c.get<std::string>();
            // A clip that fails to load stays out of the map, so later lookups by its name miss.
            if (auto clip = LoadClip(folder, name)) table.clips[name] = clip;
        }
        for (const auto& s : doc.value("sounds", nlohmann::json::array())) {
            Sound sound;
            sound.name = s.value("name", std::string());
            std::string clip = s.value("clip", std::string());
            auto it = table.clips.find(clip);
            // Sounds naming the same listed clip share one loaded object. A clip loaded here
            // serves this sound only and is not added to the map.
            sound.clip = it != table.clips.end() ? it->second : LoadClip(folder, clip);
            sound.volume = s.value("volume", 1.0f);
            sound.pitch = s.value("pitch", 1.0f);
            sound.loop = s.value("loop", false);
            sound.soundType = SoundType(s.value("soundType", int(SoundType::Weapon)));
            table.sounds.push_back(std::move(sound));
        }
    } catch (const std::exception& e) {
        // Malformed JSON or a value of the wrong type, such as a number among the clip names, ends
        // up here. The half-filled table is dropped, so callers get the whole table or an empty
        // one.
        engine::Log::Exception(e.what());
        return {};
    }
    return table;
}

AudioManager* SoundTable::CreateAudioManager() const {
    engine::GameObject* object = engine::GameObject::Create("AudioManager");
    // Fields are set while the object is inactive, so the manager wakes with them.
    object->SetActive(false);
    auto* manager = object->AddComponent<AudioManager>();
    manager->audioMixer =
        engine::AudioMixer::CreateWithGroups("GameMixer", {"Music", "Weapon", "Target"});
    manager->sounds = sounds;
    manager->clipLibrary = clips;
    object->SetActive(true);
    return manager;
}
