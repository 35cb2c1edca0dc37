// AudioMixer: a tree of mixer groups under "Master", with exposed volume parameters in dB.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
public:
    const std::string& Name() const { return name; }
    // "Master/Music".
    std::string Path() const;
    AudioMixerGroup* Parent() const { return parent; }
    AudioMixer* Mixer() const { return mixer; }

    // Attenuation in dB, clamped to -80..20; -80 dB is silence.
    float VolumeDb() const { return volumeDb; }
    void SetVolumeDb(float db);
    // Linear gain of this group alone, and along the path from Master (the product of
    // 10^(dB/20) of every group on it).
    float Gain() const;
    float PathGain() const;

private:
    friend class AudioMixer;
    std::string name;
    AudioMixerGroup* parent = nullptr;
    AudioMixer* mixer = nullptr;
    float volumeDb = 0.0f;
};

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
public:
    // A mixer with only its "Master" group.
    static std::shared_ptr<AudioMixer> Create(std::string name = "Mixer");
    // A mixer with the named groups under "Master", and each group's volume (Master's too)
    // exposed as a parameter of the group's name.
    static std::shared_ptr<AudioMixer> CreateWithGroups(std::string name,
                                                        std::initializer_list<std::string> groups);
    ~AudioMixer();

    const std::string& Name() const { return name; }
    // Handles to groups keep their mixer alive.
    std::shared_ptr<AudioMixerGroup> Master();
    // Under `parent` (Master when null). A name already used gives the existing group.
    std::shared_ptr<AudioMixerGroup> AddGroup(std::string groupName,
                                              const std::shared_ptr<AudioMixerGroup>& parent = {});
    std::shared_ptr<AudioMixerGroup> FindGroup(std::string_view groupName);
    // Groups whose path ("Master/Music") contains `subPath`, in creation order.
    std::vector<std::shared_ptr<AudioMixerGroup>> FindMatchingGroups(std::string_view subPath);

    // Exposes `group`'s volume as `parameter`.
    void ExposeVolume(std::string parameter, const std::shared_ptr<AudioMixerGroup>& group);
    std::vector<std::string> ExposedParameters() const;
    // False (and a warning) when no parameter has that name or the value is not finite.
    bool SetFloat(std::string_view parameter, float value);
    bool GetFloat(std::string_view parameter, float& value) const;
    // Back to the parameter's default of 0 dB.
    bool ClearFloat(std::string_view parameter);

private:
    AudioMixer() = default;
    std::shared_ptr<AudioMixerGroup> Share(AudioMixerGroup* g);
    AudioMixerGroup* FindExposed(std::string_view parameter) const;
    std::string name;
    std::vector<std::unique_ptr<AudioMixerGroup>> groups;  // [0] is Master
    std::vector<std::pair<std::string, AudioMixerGroup*>> exposed;
};

}  // namespace engine
