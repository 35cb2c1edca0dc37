// GlobalOverlay: the persistent overlay object that lives across scenes (one instance).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GlobalOverlay : public engine::Component {
public:
    static engine::Ref<GlobalOverlay> instance;

protected:
    void Start() override;
    void OnDestroy() override;
};
