// Animator: named states that move the object's local transform along key frames, relative to
// its pose when the animator woke. Playing a state restarts it; at its end the pose returns.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

class Animator : public Component {
public:
    struct Key {
        float time = 0;          // seconds from the state's start
        Vector3 position;        // offset from the rest position, local units
        Vector3 eulerAngles;     // offset from the rest rotation, degrees
    };

    // Keys in increasing time; the first should be at 0.
    void AddState(const std::string& name, std::vector<Key> keys);
    bool HasState(const std::string& name) const { return states.count(name) != 0; }
    // Restarts `name` from its first key; unknown names do nothing.
    void Play(const std::string& name);
    const std::string& CurrentState() const { return current; }
    bool IsPlaying() const { return !current.empty(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Pose(Vector3 position, Vector3 euler);
    void Sample();  // the pose at `time`
    std::map<std::string, std::vector<Key>> states;
    std::string current;
    float time = 0;
    Vector3 restPosition, restEuler;
};

}  // namespace engine
