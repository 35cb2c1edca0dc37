// Light list and the scene's ambient and sky colours.
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Keeps a list of lights that the constructor joins and the destructor leaves, plus the scene's
// ambient and sky colours behind static accessors. ActiveLights filters that list afresh on every
// call, so switching a light on or off needs no bookkeeping here. The list holds plain pointers
// and owns nothing.
std::vector<Light*>& Registry() {
    static auto* lights = new std::vector<Light*>();  // outlives static destruction
    return *lights;
}

constexpr Color kDefaultAmbient{0.21f, 0.23f, 0.26f, 1.0f};
constexpr Color kDefaultSky{0.45f, 0.60f, 0.78f, 1.0f};

struct SettingsState {
    Color ambient = kDefaultAmbient;
    Color sky = kDefaultSky;
};

SettingsState& Settings() {
    // The lambda runs once, at first use, so the reset listener is registered a single time. A
    // later reset finds `s` already built and overwrites it with the defaults.
    static SettingsState s = [] {
        Runtime::AddResetListener([] { Settings() = SettingsState(); });
        return SettingsState();
    }();
    return s;
}

}  // namespace

Light::Light() {
    Registry().push_back(this);
    RenderSystem::EnsureInstalled();
}

Light::~Light() {
    std::erase(Registry(), this);
}

std::vector<Light*> Light::ActiveLights() {
    std::vector<Light*> out;
    ActiveLights(out);
    return out;
}

void Light::ActiveLights(std::vector<Light*>& out) {
    out.clear();
    for (Light* l : Registry())
        if (l->IsActiveAndEnabled() && !l->IsDestroyRequested()) out.push_back(l);
}

Color RenderSettings::AmbientLight() {
    return Settings().ambient;
}
void RenderSettings::SetAmbientLight(Color c) {
    Settings().ambient = c;
}
Color RenderSettings::SkyColor() {
    return Settings().sky;
}
void RenderSettings::SetSkyColor(Color c) {
    Settings().sky = c;
}

}  // namespace engine
