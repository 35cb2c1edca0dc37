// Mixer groups, their gains, and the exposed dB parameters.
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Keeps mixer groups in one owning list, links them into a tree by parent pointers and turns their
// dB settings into linear gains. A parent is already in the list when its child is added, and
// groups are not moved or removed later, so upward walks end at Master. Handles given out share
// ownership of the whole mixer, which keeps these raw pointers valid. Exposed parameters are names
// for groups, and setting one changes the group's own volume, which AudioSource picks up through
// PathGain.
constexpr float kMinDb = -80.0f;
constexpr float kMaxDb = 20.0f;

std::string AudioMixerGroup::Path() const {
    return parent ? parent->Path() + "/" + name : name;
}

void AudioMixerGroup::SetVolumeDb(float db) {
    // A non-finite value is ignored, since clamping would let NaN through.
    if (std::isfinite(db)) volumeDb = std::clamp(db, kMinDb, kMaxDb);
}

float AudioMixerGroup::Gain() const {
    // The lower limit is cut to true silence instead of the 0.0001 the formula gives. 0 dB gives
    // 1, -20 dB gives 0.1 and 20 dB gives 10.
    return volumeDb <= kMinDb ? 0.0f : std::pow(10.0f, volumeDb / 20.0f);
}

float AudioMixerGroup::PathGain() const {
    float g = 1.0f;
    // Master and a child both at -20 dB give 0.1 × 0.1 = 0.01; one silent group silences
    // everything below it.
    for (const AudioMixerGroup* p = this; p; p = p->parent) g *= p->Gain();
    return g;
}

std::shared_ptr<AudioMixer> AudioMixer::Create(std::string name) {
    // The mixer must be owned by a shared_ptr, because Share calls shared_from_this.
    auto m = std::shared_ptr<AudioMixer>(new AudioMixer());
    m->name = std::move(name);
    auto master = std::make_unique<AudioMixerGroup>();
    master->name = "Master";
    master->mixer = m.get();
    // Master has to be the first entry: Master() and AddGroup look for it at index 0.
    m->groups.push_back(std::move(master));
    return m;
}

std::shared_ptr<AudioMixer> AudioMixer::CreateWithGroups(std::string name,
                                                         std::initializer_list<std::string> names) {
    auto m = Create(std::move(name));
    m->ExposeVolume("Master", m->Master());
    // A repeated name finds the existing group and exposes it again under the same parameter, so
    // duplicates add nothing.
    for (const auto& n : names) m->ExposeVolume(n, m->AddGroup(n));
    return m;
}

AudioMixer::~AudioMixer() = default;

std::shared_ptr<AudioMixerGroup> AudioMixer::Share(AudioMixerGroup* g) {
    if (!g) return nullptr;
    // The aliasing constructor points at the group but counts references on the mixer, so the
    // group is not deleted separately.
    return std::shared_ptr<AudioMixerGroup>(shared_from_this(), g);
}

std::shared_ptr<AudioMixerGroup> AudioMixer::Master() {
    return Share(groups[0].get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::AddGroup(
    std::string groupName, const std::shared_ptr<AudioMixerGroup>& parent) {
    // Names are unique across the whole mixer, so an existing group is returned from wherever it
    // sits and `parent` is then ignored.
    if (auto existing = FindGroup(groupName)) return existing;
    AudioMixerGroup* p = parent ? parent.get() : groups[0].get();
    // A parent from another mixer could be destroyed while this group still points to it.
    if (p->mixer != this) {
        Log::Warning("AudioMixer: parent group '" + p->name + "' belongs to another mixer");
        return nullptr;
    }
    auto g = std::make_unique<AudioMixerGroup>();
    g->name = std::move(groupName);
    g->parent = p;
    g->mixer = this;
    // Growing the list moves only the owning pointers, so the addresses held by children and
    // parameters stay valid.
    groups.push_back(std::move(g));
    return Share(groups.back().get());
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(std::string_view groupName) {
    for (auto& g : groups)
        if (g->name == groupName) return Share(g.get());
    return nullptr;
}

std::vector<std::shared_ptr<AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) {
    std::vector<std::shared_ptr<AudioMixerGroup>> out;
    // This is a plain substring test: "Mus" matches "Master/Music", and "Master" matches every
    // group because each path begins with it.
    for (auto& g : groups)
        if (g->Path().find(subPath) != std::string::npos) out.push_back(Share(g.get()));
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter,
                              const std::shared_ptr<AudioMixerGroup>& group) {
    if (!group || group->mixer != this) return;
    for (auto& [n, g] : exposed)
        if (n == parameter) {
            // Exposing a name again points it at the new group, and the old group keeps its
            // volume.
            g = group.get();
            return;
        }
    exposed.emplace_back(std::move(parameter), group.get());
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
    std::vector<std::string> out;
    for (auto& e : exposed) out.push_back(e.first);
    return out;
}

AudioMixerGroup* AudioMixer::FindExposed(std::string_view parameter) const {
    for (auto& [n, g] : exposed)
        if (n == parameter) return g;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    AudioMixerGroup* g = FindExposed(parameter);
    if (!g || !std::isfinite(value)) {
        Log::Warning("AudioMixer: exposed parameter '" + std::string(parameter) +
                     "' does not exist or the value is not a number");
        return false;
    }
    g->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const {
    AudioMixerGroup* g = FindExposed(parameter);
    // On failure `value` is left untouched.
    if (!g) return false;
    value = g->VolumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) {
    AudioMixerGroup* g = FindExposed(parameter);
    if (!g) return false;
    g->SetVolumeDb(0.0f);
    return true;
}

}  // namespace engine
