// MaterialManager: building and updating the shared stage and target materials.
#include "game/play/MaterialManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/play/Materials.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetRenderer.h"

// Keeps one long-lived material per surface kind and rewrites its contents when settings change,
// so renderers holding the pointer need no update. Initialize must run after the Materials tables
// are published: it builds the five objects, hooks target renderers up to them and applies the
// settings. UpdateCurrentMaterials then compares each wanted texture with the one recorded as
// shown, copies a cached table material over the shared one only on a difference, and sets the
// colour on each call. All of this state is static; a component instance matters only for
// repeating the update on physics steps.
engine::Ref<MaterialManager> MaterialManager::instance;
StageTexture MaterialManager::wallTexture = StageTexture::GrayTile;
StageTexture MaterialManager::floorTexture = StageTexture::GrayTile;
TargetTexture MaterialManager::targetTexture = TargetTexture::SolidColor;
TargetTexture MaterialManager::trackingTexture = TargetTexture::SolidColor;
TargetTexture MaterialManager::bodyTexture = TargetTexture::SolidColor;
std::shared_ptr<engine::Material> MaterialManager::WallMaterial;
std::shared_ptr<engine::Material> MaterialManager::FloorMaterial;
std::shared_ptr<engine::Material> MaterialManager::TargetMaterial;
std::shared_ptr<engine::Material> MaterialManager::TrackingMaterial;
std::shared_ptr<engine::Material> MaterialManager::BodyMaterial;
std::map<StageTexture, std::shared_ptr<engine::Material>> MaterialManager::CachedStageMaterials;
std::map<TargetTexture, std::shared_ptr<engine::Material>> MaterialManager::CachedTargetMaterials;

namespace {

// A copy of a table material; a plain one when the table has no entry, so the shared
// materials always exist.
std::shared_ptr<engine::Material> CopyOf(const std::shared_ptr<engine::Material>& source,
                                         const char* name) {
    // Copying keeps the table entry untouched when the shared material is recoloured, and lets
    // wall and floor start from the same entry yet differ later.
    return source ? std::make_shared<engine::Material>(*source)
                  : std::make_shared<engine::Material>(name);
}

// Assigns the contents, not the pointer; swapping the pointer would leave renderers on the old
// object. A null copy leaves the shared material as it was.
void TakeProperties(engine::Material& shared, const std::shared_ptr<engine::Material>& copy) {
    if (copy) shared = *copy;
}

void UpdateStageMaterial(engine::Material& material, StageTexture& current, StageTexture texture,
                         engine::Color color, engine::Vector2 scale) {
    // Assigning a material is needed only when the texture differs, so repeated calls with the
    // same settings skip the cache. If the table has no such texture the former look stays, but
    // the new value is still recorded as current.
    if (texture != current) {
        auto& cached = MaterialManager::CachedStageMaterials[texture];
        if (!cached)
            if (auto table = Materials::GetStageMaterial(texture))
                cached = std::make_shared<engine::Material>(*table);
        TakeProperties(material, cached);
        current = texture;
    }
    // Must follow the copy above, which brings in the table entry's own colour and tiling and
    // would overwrite these.
    material.color = color;
    material.mainTextureScale = scale;
}

void UpdateTargetMaterial(engine::Material& material, TargetTexture& current, TargetTexture texture,
                          engine::Color color, float intensity) {
    if (texture != current) {
        auto& cached = MaterialManager::CachedTargetMaterials[texture];
        if (!cached)
            if (auto table = Materials::GetTargetMaterial(texture))
                cached = std::make_shared<engine::Material>(*table);
        TakeProperties(material, cached);
        current = texture;
    }
    // Textures not marked hdr, or absent from the table, ignore the intensity setting. For the
    // others it multiplies all four channels, alpha included: 0.5 at intensity 2 becomes 1.
    if (!Materials::TargetHDR(texture)) intensity = 1.0f;
    material.color = engine::Color(color.r * intensity, color.g * intensity, color.b * intensity,
                                   color.a * intensity);
}

// Installed as a callback on TargetRenderer by Initialize. It assigns the shared pointer itself,
// so later in-place changes reach the target without another call. An object without a renderer is
// skipped.
void ApplyTargetMaterial(TargetRenderer& owner, TargetRenderer::TargetType type) {
    auto* renderer = owner.GetGameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    switch (type) {
        case TargetRenderer::TargetType::Normal:
            renderer->SetSharedMaterial(MaterialManager::TargetMaterial);
            break;
        case TargetRenderer::TargetType::Track:
            renderer->SetSharedMaterial(MaterialManager::TrackingMaterial);
            break;
        case TargetRenderer::TargetType::Body:
            renderer->SetSharedMaterial(MaterialManager::BodyMaterial);
            break;
    }
}

}  // namespace

void MaterialManager::Initialize() {
    // Old copies are dropped so that tables published since the last call take effect.
    CachedStageMaterials.clear();
    CachedTargetMaterials.clear();
    // The recorded textures must match the texture 0 materials built below. With an old value left
    // here, a setting equal to it would look already applied and the fresh material would keep
    // texture 0.
    wallTexture = floorTexture = StageTexture(0);
    targetTexture = trackingTexture = bodyTexture = TargetTexture(0);
    WallMaterial = CopyOf(Materials::GetStageMaterial(StageTexture(0)), "Wall");
    FloorMaterial = CopyOf(Materials::GetStageMaterial(StageTexture(0)), "Floor");
    TargetMaterial = CopyOf(Materials::GetTargetMaterial(TargetTexture(0)), "Target");
    TrackingMaterial = CopyOf(Materials::GetTargetMaterial(TargetTexture(0)), "Tracking");
    BodyMaterial = CopyOf(Materials::GetTargetMaterial(TargetTexture(0)), "Body");
    TargetRenderer::ApplyMaterial = ApplyTargetMaterial;
    UpdateCurrentMaterials(true, true);
}

void MaterialManager::UpdateCurrentMaterials(bool canChangeTexture, bool canChangeColor) {
    // Testing one pointer covers all five, since Initialize creates them together before it calls
    // this method.
    if (!WallMaterial) return;  // not initialised yet
    // Stand in for the player's settings while no Properties instance exists, so the update still
    // runs with default values.
    static const Properties defaults;
    const Properties& p = Properties::instance ? *Properties::instance : defaults;
    const bool tex = canChangeTexture, col = canChangeColor;
    // Texture and colour are gated separately. Tiling goes with the colour switch and multiplies
    // the default scale: a tiling of 2 gives 0.5 * 2 = 1 on both axes.
    UpdateStageMaterial(*WallMaterial, wallTexture, tex ? p.stageTexture : StageTexture(0),
                        col ? p.stageColor : DefaultStageColor,
                        DefaultStageScale * (col ? p.stageTiling : 1.0f));
    UpdateStageMaterial(*FloorMaterial, floorTexture, tex ? p.stageFloorTexture : StageTexture(0),
                        col ? p.stageFloorColor : DefaultStageColor,
                        DefaultStageScale * (col ? p.stageFloorTiling : 1.0f));
    UpdateTargetMaterial(*TargetMaterial, targetTexture, tex ? p.targetTexture : TargetTexture(0),
                         col ? p.targetColor : DefaultTargetColor, col ? p.targetIntensity : 1.0f);
    UpdateTargetMaterial(
        *TrackingMaterial, trackingTexture, tex ? p.targetTrackTexture : TargetTexture(0),
        col ? p.targetTrackColor : DefaultTrackingColor, col ? p.targetTrackIntensity : 1.0f);
    UpdateTargetMaterial(*BodyMaterial, bodyTexture, tex ? p.targetBodyTexture : TargetTexture(0),
                         col ? p.targetBodyColor : DefaultBodyColor,
                         col ? p.targetBodyIntensity : 1.0f);
}

void MaterialManager::UpdateStaticMaterials() {
    UpdateCurrentMaterials(false, false);
}

void MaterialManager::Awake() {
    instance = this;
}

// Clears the reference only if it still points here; otherwise destroying an older component would
// also unregister a newer one that has replaced it.
void MaterialManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void MaterialManager::FixedUpdate() {
    if (ignorePurchase) UpdateCurrentMaterials(true, true);
}
