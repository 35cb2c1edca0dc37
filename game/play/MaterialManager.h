// MaterialManager: the five shared materials (wall, floor, target, tracking, body) dressed
// with the player's skin settings.
#pragma once

#include <map>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "game/startup/PropertiesTypes.h"

class MaterialManager : public engine::Component {
public:
    static constexpr StageTexture DefaultStageTexture = StageTexture::GrayTile;
    static constexpr TargetTexture DefaultTargetTexture = TargetTexture::SolidColor;
    static constexpr const char* ColorChangeID = "stagecolorchange";

    static constexpr engine::Color DefaultStageColor{1, 1, 1, 1};
    static constexpr engine::Color DefaultTargetColor{1, 0.2122642f, 0.2122642f, 1};
    static constexpr engine::Color DefaultTrackingColor{0, 0.6745098f, 0, 1};
    static constexpr engine::Color DefaultBodyColor{0.2039216f, 0.5960785f, 0.8588236f, 1};
    static constexpr engine::Vector2 DefaultStageScale{0.5f, 0.5f};

    static engine::Ref<MaterialManager> instance;

    // Textures the shared materials show now.
    static StageTexture wallTexture, floorTexture;
    static TargetTexture targetTexture, trackingTexture, bodyTexture;

    // Shared by every renderer of that kind; changed in place, never replaced after Initialize.
    static std::shared_ptr<engine::Material> WallMaterial, FloorMaterial, TargetMaterial,
        TrackingMaterial, BodyMaterial;

    // One private copy of each table material, made the first time its texture is chosen.
    static std::map<StageTexture, std::shared_ptr<engine::Material>> CachedStageMaterials;
    static std::map<TargetTexture, std::shared_ptr<engine::Material>> CachedTargetMaterials;

    // Editor-set: while such a component exists the player's settings are re-applied every
    // physics step (scenes that preview skins).
    bool ignorePurchase = false;

    // Fresh materials from the texture-0 entries of the tables (Materials::SetStatic first),
    // then the player's settings. Also makes target renderers take these materials.
    static void Initialize();
    // From Properties::instance: the textures when `canChangeTexture` (else texture 0), the
    // colours, tiling and intensities when `canChangeColor` (else the defaults).
    static void UpdateCurrentMaterials(bool canChangeTexture, bool canChangeColor);
    // Default textures and colours.
    static void UpdateStaticMaterials();

protected:
    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;
};
