// TargetRenderer: switches a visible target part between the normal, tracking and body looks.
#pragma once

#include <functional>

#include "engine/core/Component.h"

class TargetRenderer : public engine::Component {
public:
    enum class TargetType { Normal = 0, Track = 1, Body = 2 };

    TargetType TargetTextureType() const { return currentTargetType; }
    // Switches the renderer's shared material to the type's material.
    void SetTargetTextureType(TargetType type);

    // Set by the template builder.
    TargetType initialTargetType = TargetType::Normal;

    // Puts the shared material of `type` on the renderer of `owner`'s object. Set by the
    // material owner; until then only the type is kept.
    static std::function<void(TargetRenderer& owner, TargetType type)> ApplyMaterial;

protected:
    void Start() override;

private:
    TargetType currentTargetType = TargetType::Normal;
    bool textureInitialized = false;
};
