// StageRenderer: wall or floor material on start.
#include "game/play/StageRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/MaterialManager.h"

// Picks the shared floor or wall material once at start, so MaterialManager must have created them
// by then; a null material leaves the renderer as it was.
void StageRenderer::Start() {
    engine::Renderer* r = renderer.Get();
    if (!r) {
        engine::Log::Error(
            "StageRenderer: Trying to set floor texture to a stage object with 0 textures");
        return;
    }
    auto material = floor ? MaterialManager::FloorMaterial : MaterialManager::WallMaterial;
    if (material) r->SetSharedMaterial(material);
}
