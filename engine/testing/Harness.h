// Headless harness for tests and benchmarks: a clean engine, a fixed frame time, the shared
// random generator seeded, and the persistent data folders in a fresh temporary folder.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Harness {
public:
    struct Options {
        float frameTime = 1.0f / 60.0f;
        int seed = 12345;
        bool quietLog = true;  // keep the log off stderr (listeners still see it)
    };
    Harness();
    explicit Harness(Options options);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // One frame of `frameTime` (or the given time).
    void Step();
    void Step(float seconds);
    void StepFrames(int frames);
    // Frames of `frameTime` until `seconds` of unscaled time have passed.
    void StepSeconds(float seconds);
    // Frames until the condition holds; false when `maxFrames` ran out first.
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 10000);

    float FrameTime() const { return options.frameTime; }
    // The temporary folder that holds the persistent data and internal files folders.
    const std::string& TempRoot() const { return tempRoot; }
    std::string DataPath() const;

    // Modules with per-test state (input, UI, tween, audio...) register what to reset here;
    // every Harness runs them on construction and destruction.
    static int AddModuleReset(std::function<void()> reset);

private:
    Options options;
    std::string tempRoot;
};

}  // namespace engine
