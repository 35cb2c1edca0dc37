// Behaviour flags: which aspects of a target (position, scale, score...) a behaviour drives.
#pragma once

#include <initializer_list>

// Each value is a bit number in a TargetBehaviourFlags mask.
enum class BehaviourFlag {
    Position = 0,
    LocalPosition = 1,
    Rotation = 2,
    Scale = 3,
    Score = 4,
    Hp = 5,
    Crouch = 6
};

class TargetBehaviourFlags {
public:
    TargetBehaviourFlags() = default;
    explicit TargetBehaviourFlags(int flags) : Flags(flags) {}
    TargetBehaviourFlags(std::initializer_list<BehaviourFlag> flags) {
        for (BehaviourFlag f : flags) Flags |= 1 << int(f);
    }

    bool HasFlag(BehaviourFlag flag) const { return (Flags >> int(flag)) & 1; }
    bool WillConflict(const TargetBehaviourFlags& other) const {
        return (Flags & other.Flags) != 0;
    }
    // ORs `other` in when the two share no bit; otherwise changes nothing and returns false.
    bool TryMerge(const TargetBehaviourFlags& other) {
        if (WillConflict(other)) return false;
        Flags |= other.Flags;
        return true;
    }

    int Flags = 0;
};
