// Animator: key-frame sampling with linear blends between keys.
#include "engine/core/Animator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

// Plays one keyed state at a time as an offset from the pose captured in Awake. Play rewinds and
// samples at once, Update adds the frame's time, and Sample blends the two keys around it or, from
// the last key's time on, restores the rest pose and clears the state.
void Animator::Awake() {
    restPosition = GetTransform()->LocalPosition();
    restEuler = GetTransform()->LocalEulerAngles();
}

void Animator::AddState(const std::string& name, std::vector<Key> keys) {
    states[name] = std::move(keys);
}

void Animator::Play(const std::string& name) {
    if (!HasState(name)) return;
    current = name;
    time = 0;
    Sample();
}

void Animator::Pose(Vector3 position, Vector3 euler) {
    GetTransform()->SetLocalPosition(restPosition + position);
    GetTransform()->SetLocalEulerAngles(restEuler + euler);
}

void Animator::Update() {
    if (current.empty()) return;
    time += Time::DeltaTime();
    Sample();
}

void Animator::Sample() {
    const std::vector<Key>& keys = states[current];
    if (keys.empty() || time >= keys.back().time) {
        Pose({}, {});
        current.clear();
        return;
    }
    size_t next = 1;
    while (next < keys.size() && keys[next].time <= time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = next < keys.size() ? keys[next] : keys.back();
    const float span = b.time - a.time;
    // With keys at 0 and 2 and time 0.5, t is 0.25; a zero span takes b's pose instead of dividing
    // by 0.
    const float t = span > 0 ? (time - a.time) / span : 1.0f;
    Pose(a.position + (b.position - a.position) * t,
         a.eulerAngles + (b.eulerAngles - a.eulerAngles) * t);
}

}  // namespace engine
