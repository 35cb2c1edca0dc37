// Particle bursts: emission, simulation and the particle-system list.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// Emits bursts of particles and moves them on the CPU, with a list of the existing systems kept by
// constructor and destructor. Play restarts the clocks and emits the first burst; LateUpdate then
// passes the frame time to Simulate, which ages, moves and removes particles and starts further
// bursts when looping.
std::vector<ParticleSystem*>& Registry() {
    static auto* systems = new std::vector<ParticleSystem*>();  // outlives static destruction
    return *systems;
}

// Particles draw their directions from their own generator, so effects never shift the game's
// shared random sequence.
std::minstd_rand& ParticleRandom() {
    // The fixed seed makes the effects repeat from run to run for the same sequence of calls. All
    // systems draw from this one generator.
    static std::minstd_rand rng(20240607u);
    return rng;
}

float Uniform(float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(ParticleRandom());
}

}  // namespace

ParticleSystem::ParticleSystem() {
    Registry().push_back(this);
    RenderSystem::EnsureInstalled();
}

ParticleSystem::~ParticleSystem() {
    std::erase(Registry(), this);
}

const std::vector<ParticleSystem*>& ParticleSystem::All() {
    return Registry();
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    particles.clear();
    playing = true;
    time = 0;
    sinceBurst = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles.clear();
}

void ParticleSystem::Emit(int count) {
    Transform* t = GetTransform();
    Vector3 origin = t ? t->Position() : Vector3::zero();
    Quaternion rot = t ? t->Rotation() : Quaternion::identity();
    float spread = std::clamp(spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
    // Area on a sphere is proportional to the cosine, so drawing cosTheta evenly from minCos to 1
    // spreads directions evenly. A spread of 0 gives minCos = 1, straight ahead; 90 gives 0, a
    // hemisphere; 180 gives -1, the whole sphere.
    float minCos = std::cos(spread);
    count = std::clamp(count, 0, 100000);
    for (int i = 0; i < count; ++i) {
        // Uniform over the spherical cap around forward.
        float cosTheta = Uniform(minCos, 1.0f);
        // Rounding could push the difference just below zero, and the square root would then be
        // NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = Uniform(0.0f, 2.0f * Mathf::PI);
        Vector3 dir(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        Particle p;
        p.position = origin;
        p.velocity = rot * dir * startSpeed;
        // The floor keeps Simulate's age / lifetime from dividing by zero.
        p.lifetime = std::max(startLifetime, 1e-3f);
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is rejected too, along with zero and negative steps.
    if (!(seconds > 0)) return;
    Vector3 gravity = Vector3::down() * (9.81f * gravityModifier);
    for (Particle& p : particles) {
        p.age += seconds;
        // Velocity changes first and the position uses the new value. From rest, a 0.1 s step at
        // gravityModifier 1 gives a speed of 0.981 and a drop of 0.0981.
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
        p.color = Color::Lerp(startColor, endColor, p.age / p.lifetime);
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    // After Stop, living particles still move and fade; only the clocks and new bursts halt.
    if (!playing) return;
    time += seconds;
    sinceBurst += seconds;
    if (loop && duration > 0) {
        // Bounded: a long frame emits one burst, not a backlog.
        if (sinceBurst >= duration) {
            // The remainder keeps the rhythm: with a duration of 1, reaching 2.3 leaves 0.3
            // towards the next burst.
            sinceBurst = std::fmod(sinceBurst, duration);
            Emit(burstCount);
        }
    } else if (time >= std::max(duration, 0.0f) && particles.empty()) {
        // A system that does not loop stays playing until its duration has passed and its last
        // particle is gone.
        playing = false;
    }
}

void ParticleSystem::LateUpdate() {
    Simulate(useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace engine
