// MissMarker: the short-lived mark left where a shot met something that is not a target.
#pragma once

#include "engine/core/GameObject.h"

class MissMarker : public engine::Component {
public:
    static constexpr float LifeSeconds = 1.0f;

    float Timer() const { return timer; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::GameObject> marker;  // the first child: the visible mark
    float timer = 0;
};
