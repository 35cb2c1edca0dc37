// Materials: the texture tables, their publication and their asset file.
#include "game/play/Materials.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"

// Turns a JSON asset into lists of materials keyed by texture and serves lookups from a static
// pair of lists. LoadFromAssets or FromJsonText builds a separate object, and nothing is visible
// to the lookups until SetStatic copies it over. Lookups scan from the front, so the first of
// several entries with the same texture wins.
std::vector<Materials::StageMaterial> Materials::stageMaterials;
std::vector<Materials::TargetMaterial> Materials::targetMaterials;

// Replaces both lists whole, but the copied entries still point to the same material objects as
// the source, so a change to one of those shows in both.
void Materials::SetStatic(const Materials& materials) {
    stageMaterials = materials.stage;
    targetMaterials = materials.target;
}

std::shared_ptr<engine::Material> Materials::GetStageMaterial(StageTexture texture) {
    for (const StageMaterial& m : stageMaterials)
        if (m.texture == texture) return m.material;
    return nullptr;
}

std::shared_ptr<engine::Material> Materials::GetTargetMaterial(TargetTexture texture) {
    for (const TargetMaterial& m : targetMaterials)
        if (m.texture == texture) return m.material;
    return nullptr;
}

bool Materials::TargetHDR(TargetTexture texture) {
    for (const TargetMaterial& m : targetMaterials)
        if (m.texture == texture) return m.hdr;
    return false;
}

namespace {

using nlohmann::json;

// A missing key arrives as a null value and takes the fallback, as does an array shorter than
// three. Alpha is 1 when only three numbers are given.
engine::Color ReadColor(const json& j, engine::Color fallback) {
    if (!j.is_array() || j.size() < 3) return fallback;
    return engine::Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                         j.size() > 3 ? j[3].get<float>() : 1.0f);
}

// A square tile: `base` with lines of `line` pixels along two edges, so that repeating it
// draws a grid. Side and line width are capped to keep a bad asset from allocating much.
std::shared_ptr<engine::Texture2D> MakeTileTexture(const json& p) {
    int size = std::clamp(p.value("size", 64), 2, 512);
    // Depends on the clamped size, so lines cover at most half of each side. A size of 64 allows
    // up to 32.
    int line = std::clamp(p.value("line", 2), 0, size / 2);
    engine::Color base = ReadColor(p.value("base", json()), engine::Color::white());
    engine::Color lineColor = ReadColor(p.value("lineColor", json()), engine::Color::gray());
    auto tex = std::make_shared<engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tex->SetPixel(x, y, (x < line || y < line) ? lineColor : base);
    tex->Apply();
    return tex;
}

std::shared_ptr<engine::Material> ReadMaterial(const json& j) {
    auto m = std::make_shared<engine::Material>(j.value("name", std::string()));
    m->color = ReadColor(j.value("color", json()), engine::Color::white());
    // The key's presence switches emission on, even if its colour is unreadable and falls back to
    // black.
    if (j.contains("emission")) {
        m->emissionColor = ReadColor(j["emission"], engine::Color::black());
        m->enableEmission = true;
    }
    if (j.contains("pattern")) m->mainTexture = MakeTileTexture(j["pattern"]);
    return m;
}

}  // namespace

// Absent lists count as empty, but an entry without its texture or material throws, as does
// malformed text. Callers using this directly must handle the exception.
Materials Materials::FromJsonText(const std::string& text) {
    Materials out;
    json root = json::parse(text);
    for (const json& e : root.value("stage", json::array()))
        out.stage.push_back(
            {StageTexture(e.at("texture").get<int>()), ReadMaterial(e.at("material"))});
    for (const json& e : root.value("target", json::array()))
        out.target.push_back({TargetTexture(e.at("texture").get<int>()),
                              ReadMaterial(e.at("material")), e.value("hdr", false)});
    return out;
}

Materials Materials::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    // Covers both reading and parsing, so a single bad entry yields empty tables, not a partly
    // filled pair.
    try {
        return FromJsonText(engine::Files::ReadAllText(
            engine::AppPaths::Combine(root, "materials/Materials.json")));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return {};
    }
}
