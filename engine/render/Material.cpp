// Material's named properties and keywords.
#include "engine/render/Material.h"

namespace engine {

// Maps string names onto the material's plain fields, so access by name and direct field access
// see the same state. Matching is exact and case sensitive, and a setter given another name
// changes nothing.
void Material::SetColor(std::string_view property, Color c) {
    if (property == "_Color")
        color = c;
    else if (property == "_EmissionColor")
        emissionColor = c;
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    if (property == "_EmissionColor") return emissionColor;
    // Black is also the default emission colour, so this result cannot reveal an unknown name;
    // HasProperty can.
    return Color::black();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture2D> texture) {
    if (property == "_MainTex") mainTexture = std::move(texture);
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
    return property == "_MainTex" ? mainTexture : nullptr;
}

bool Material::HasProperty(std::string_view property) const {
    return property == "_Color" || property == "_EmissionColor" || property == "_MainTex";
}

void Material::EnableKeyword(std::string_view keyword) {
    if (keyword == "_EMISSION") enableEmission = true;
}

void Material::DisableKeyword(std::string_view keyword) {
    // Only the flag changes: emissionColor keeps its value and is there again when the keyword is
    // enabled.
    if (keyword == "_EMISSION") enableEmission = false;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keyword == "_EMISSION" && enableEmission;
}

}  // namespace engine
