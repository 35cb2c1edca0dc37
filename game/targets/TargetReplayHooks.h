// TargetReplayHooks: how targets and HP bars join and leave the replay recording.
#pragma once

#include <functional>

namespace engine {
class GameObject;
}

// Set by the replay recorder; called only while replays are enabled. Each hook looks for the
// object's replay component itself and does nothing without one.
struct TargetReplayHooks {
    static std::function<void(engine::GameObject&)> registerObject;
    static std::function<void(engine::GameObject&)> unregisterObject;
};
