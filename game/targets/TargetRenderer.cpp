// TargetRenderer: the look switch of a visible target part.
#include "game/targets/TargetRenderer.h"

std::function<void(TargetRenderer&, TargetRenderer::TargetType)> TargetRenderer::ApplyMaterial;

void TargetRenderer::SetTargetTextureType(TargetType type) {
    if (ApplyMaterial) ApplyMaterial(*this, type);
    currentTargetType = type;
    textureInitialized = true;
}

void TargetRenderer::Start() {
    if (!textureInitialized) SetTargetTextureType(initialTargetType);
}
