// ReplayTargetMaterial: the renderer's part of a recorded frame: its TargetType as an int.
#include "game/results/ReplayTargetMaterial.h"

#include "engine/core/GameObject.h"
#include "engine/io/IoError.h"
#include "game/targets/TargetRenderer.h"

// Passes the renderer's texture type through sharedSerializer as an int, looking the renderer up
// on first need and keeping it in targetRenderer.
TargetRenderer* ReplayTargetMaterial::Renderer() {
    if (!targetRenderer) targetRenderer = GetGameObject()->GetComponent<TargetRenderer>();
    return targetRenderer.Get();
}

void ReplayTargetMaterial::OnReplaySerialize(engine::ReplayWriter& writer) {
    TargetRenderer* renderer = Renderer();
    sharedSerializer.value = renderer ? int(renderer->TargetTextureType()) : 0;
    sharedSerializer.OnReplaySerialize(writer);
}

void ReplayTargetMaterial::OnReplayDeserialize(engine::ReplayReader& reader) {
    sharedSerializer.OnReplayDeserialize(reader);
    int type = sharedSerializer.value;
    // Checked before the cast and the look-up, so a bad value throws even when the object has no
    // renderer. A type numbered outside Normal to Body would be refused here.
    if (type < int(TargetRenderer::TargetType::Normal) ||
        type > int(TargetRenderer::TargetType::Body))
        throw engine::CorruptDataError("replay: material type " + std::to_string(type));
    if (TargetRenderer* renderer = Renderer())
        renderer->SetTargetTextureType(TargetRenderer::TargetType(type));
}
