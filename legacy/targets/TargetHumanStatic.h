// TargetHumanStatic: a standing human target of a head part and a body part.
#pragma once

#include "engine/core/Component.h"
#include "legacy/ITargetPoolable.h"

class TargetHumanHead;
class TargetHumanBody;

class TargetHumanStatic : public engine::Component, public ITargetPoolable {
public:
    // Links head and body to each other and resets both part timers.
    void Init() override;

    TargetHumanHead* head = nullptr;
    TargetHumanBody* body = nullptr;
};
