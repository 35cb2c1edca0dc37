// Material: colour, main texture with tiling and offset, and emission, shared by renderers.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Texture2D.h"

namespace engine {

// Shaded by the lit shader: (texture × colour) × (ambient + Lambert of each light) + emission.
// Copying a material gives an independent one that shares the texture.
class Material {
public:
    Material() = default;
    explicit Material(std::string name_) : name(std::move(name_)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;  // null: white
    Vector2 mainTextureScale{1, 1};          // tiling
    Vector2 mainTextureOffset{0, 0};
    // HDR: channels may exceed 1 (a colour times an intensity). Drawn only while enabled.
    Color emissionColor = Color::black();
    bool enableEmission = false;
    int renderQueue = 2000;  // 3000 and up: transparent, drawn after opaque, alpha blended

    // Named properties of the standard shader: "_Color", "_EmissionColor", "_MainTex";
    // keyword "_EMISSION" is enableEmission. Unknown names are ignored (read as defaults).
    void SetColor(std::string_view property, Color c);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
};

}  // namespace engine
