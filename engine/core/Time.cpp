// Game time state, advanced once per frame by the frame loop.
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct TimeState {
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1, fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0, unscaledTime = 0, fixedTime = 0;
    int frameCount = 0;
    int fixedStepsThisFrame = 0;
    bool inFixedStep = false;
};

TimeState& S() {
    static TimeState s;
    return s;
}

// Fixed-step time comparisons allow for float frame times that do not add up exactly.
constexpr double kFixedSlack = 1e-6;
constexpr int kMaxFixedStepsPerFrame = 64;

}  // namespace

float Time::DeltaTime() {
    return S().inFixedStep ? S().fixedDeltaTime : S().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return S().unscaledDeltaTime;
}
float Time::TimeScale() {
    return S().timeScale;
}
void Time::SetTimeScale(float scale) {
    S().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
}
double Time::TimeSinceStart() {
    return S().inFixedStep ? S().fixedTime : S().time;
}
double Time::UnscaledTime() {
    return S().unscaledTime;
}
double Time::RealtimeSinceStartup() {
    return S().unscaledTime;
}
float Time::FixedDeltaTime() {
    return S().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    S().fixedDeltaTime = std::max(0.0001f, seconds);
}
double Time::FixedTime() {
    return S().fixedTime;
}
float Time::MaximumDeltaTime() {
    return S().maximumDeltaTime;
}
void Time::SetMaximumDeltaTime(float seconds) {
    S().maximumDeltaTime = std::max(0.001f, seconds);
}
int Time::FrameCount() {
    return S().frameCount;
}
bool Time::InFixedStep() {
    return S().inFixedStep;
}
void Time::SetInFixedStep(bool value) {
    S().inFixedStep = value;
}

void Time::BeginFrame(float unscaledSeconds) {
    auto& s = S();
    // A negative, NaN or infinite frame time (a clock glitch) counts as no time at all.
    if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
    s.frameCount++;
    s.unscaledDeltaTime = unscaledSeconds;
    s.deltaTime = std::min(unscaledSeconds, s.maximumDeltaTime) * s.timeScale;
    s.time += s.deltaTime;
    s.unscaledTime += unscaledSeconds;
    s.fixedStepsThisFrame = 0;
}

bool Time::NextFixedStep() {
    auto& s = S();
    if (s.fixedTime + s.fixedDeltaTime > s.time + kFixedSlack) return false;
    if (s.fixedStepsThisFrame >= kMaxFixedStepsPerFrame) {
        // Too far behind: drop the backlog rather than stall.
        s.fixedTime = s.time;
        return false;
    }
    s.fixedStepsThisFrame++;
    s.fixedTime += s.fixedDeltaTime;
    return true;
}

void Time::Reset() {
    S() = TimeState{};
}

}  // namespace engine
