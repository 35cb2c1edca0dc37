// ParticleSystem: bursts of billboard particles with colour, lifetime, speed and size.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

namespace engine {

// Play() starts over from time 0: it emits `burstCount` particles at once (and, while `loop`
// holds, again every `duration` seconds). Particles fly out from the object's position in
// random directions within `spreadAngle` degrees of its forward, fade to `endColor` and
// disappear after their lifetime. Simulated in LateUpdate with scaled time unless
// `useUnscaledTime`.
class ParticleSystem : public Component {
public:
    ParticleSystem();
    ~ParticleSystem() override;

    int burstCount = 20;
    float duration = 1.0f;  // seconds between bursts while looping
    bool loop = false;
    bool playOnAwake = false;
    float startLifetime = 0.5f;  // seconds
    float startSpeed = 5.0f;     // world units per second
    float startSize = 0.1f;      // world units
    Color startColor = Color::white();
    Color endColor = Color::white().WithAlpha(0.0f);
    float spreadAngle = 180.0f;    // 180: every direction
    float gravityModifier = 0.0f;  // times 9.81 down
    bool useUnscaledTime = false;
    std::shared_ptr<Material> material;  // null: unlit, texture-less

    void Play();
    // Stops emitting; living particles fade out unless `clear`.
    void Stop(bool clear = false);
    void Clear();
    bool IsPlaying() const { return playing; }
    bool IsAlive() const { return playing || !particles.empty(); }
    float PlayTime() const { return time; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        Color color;
    };
    const std::vector<Particle>& Particles() const { return particles; }
    // Advances the simulation by `seconds` (what LateUpdate does each frame).
    void Simulate(float seconds);

    static const std::vector<ParticleSystem*>& All();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Emit(int count);
    std::vector<Particle> particles;
    bool playing = false;
    float time = 0;
    float sinceBurst = 0;
};

}  // namespace engine
