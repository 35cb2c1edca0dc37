// Stepping frames in real time while another thread (a server, a peer) answers.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/testing/Harness.h"

namespace engine {

// Frames until the condition holds; false when `seconds` of wall time ran out first.
inline bool StepUntilRealTime(Harness& harness, const std::function<bool()>& condition,
                              double seconds = 10) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        harness.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

}  // namespace engine
