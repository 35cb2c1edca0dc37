// Materials: the editor-made tables of stage and target materials by texture.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "game/startup/PropertiesTypes.h"

class Materials {
public:
    struct StageMaterial {
        StageTexture texture = StageTexture::GrayTile;
        std::shared_ptr<engine::Material> material;
    };
    struct TargetMaterial {
        TargetTexture texture = TargetTexture::SolidColor;
        std::shared_ptr<engine::Material> material;
        bool hdr = false;  // the texture glows and takes an intensity
    };

    std::vector<StageMaterial> stage;
    std::vector<TargetMaterial> target;

    // The live tables, published by SetStatic.
    static std::vector<StageMaterial> stageMaterials;
    static std::vector<TargetMaterial> targetMaterials;

    static void SetStatic(const Materials& materials);
    // The first entry of that texture; null when the table has none.
    static std::shared_ptr<engine::Material> GetStageMaterial(StageTexture texture);
    static std::shared_ptr<engine::Material> GetTargetMaterial(TargetTexture texture);
    // False when the table has no entry of that texture.
    static bool TargetHDR(TargetTexture texture);

    // Reads "materials/Materials.json" under `assetsFolder` (the packaged assets when empty).
    // Empty tables (logged) when the file cannot be read.
    static Materials LoadFromAssets(const std::string& assetsFolder = "");
    static Materials FromJsonText(const std::string& text);
};
