// ITargetPoolable: a pooled legacy target (or part of one); Init runs on every spawn, after the
// target was placed, scaled, activated and configured by its mode.
#pragma once

class ITargetPoolable {
public:
    virtual ~ITargetPoolable() = default;
    virtual void Init() = 0;
};
