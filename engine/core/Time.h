// Game time: scaled and unscaled frame time, time scale, fixed step, frame count.
// Driven only by the frame loop; nothing here reads the wall clock.
#pragma once

namespace engine {

class Time {
public:
    // Scaled frame time in seconds; inside FixedUpdate it is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start (inside FixedUpdate: the fixed time).
    static double TimeSinceStart();
    static double UnscaledTime();
    static double RealtimeSinceStartup();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static double FixedTime();
    // The largest scaled frame time a frame may take (bounds the fixed steps per frame).
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    static int FrameCount();
    static bool InFixedStep();

    // Frame loop internals.
    static void BeginFrame(float unscaledSeconds);
    // True (and the fixed time advanced) while the accumulated scaled time allows another
    // fixed step this frame.
    static bool NextFixedStep();
    static void SetInFixedStep(bool value);
    static void Reset();
};

}  // namespace engine
