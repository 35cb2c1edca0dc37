// ReEnableComponent: keeps the listed components enabled (re-enabled every physics step).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ReEnableComponent : public engine::Component {
public:
    std::vector<engine::Ref<engine::Component>> scripts;  // editor-set

protected:
    void FixedUpdate() override;
};
