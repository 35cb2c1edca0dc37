// StageRenderer: puts the shared wall or floor material on a stage object's renderer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

class StageRenderer : public engine::Component {
public:
    // Editor-set. Our meshes carry one material each, so a floor is its own object and says so
    // here instead of holding a second material slot.
    engine::Ref<engine::Renderer> renderer;
    bool floor = false;

protected:
    void Start() override;
};
