// The headless play bench's shared pieces: one scripted run of a task and its statistics.
#pragma once

#include <memory>
#include <vector>

class TaskBase;
namespace engine {
class Harness;
}

// Game time per frame of the headless runs: 1,200 frames per second.
inline constexpr float kPlayBenchFrameSeconds = 1.0f / 1200.0f;

// Plays `task` in "Play" from the start tap to its end with the scripted aimer; the wall time
// of every frame in state Game, in microseconds. The scenes and settings are the caller's.
std::vector<double> PlayBenchRun(engine::Harness& harness, const std::shared_ptr<TaskBase>& task);
// The q-quantile (0..1) of `v`; 0 for an empty list.
double PlayBenchPercentile(std::vector<double> v, double q);
