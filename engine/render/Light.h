// Light: a directional light (colour, intensity, shadows); and the scene's ambient light.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

// Directional lights shine along their object's forward. Point and spot lights are kept as
// data but not drawn.
class Light : public Component {
public:
    Light();
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::white();
    float intensity = 1.0f;
    LightShadows shadows = LightShadows::None;
    float shadowStrength = 1.0f;

    // Enabled lights on active objects, in creation order.
    static std::vector<Light*> ActiveLights();
    // The same into `out` (cleared first), which keeps its storage from frame to frame.
    static void ActiveLights(std::vector<Light*>& out);

protected:
    bool WantsUpdates() const override { return false; }
};

class RenderSettings {
public:
    // Added to every lit surface (before its texture and colour); default a dim grey.
    static Color AmbientLight();
    static void SetAmbientLight(Color c);
    // Clear colour of cameras that clear with the skybox.
    static Color SkyColor();
    static void SetSkyColor(Color c);
};

}  // namespace engine
