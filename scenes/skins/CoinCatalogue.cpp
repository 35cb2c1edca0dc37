// CoinCatalogue: reading the catalogue and drawing its pictures.
#include "scenes/skins/CoinCatalogue.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/play/Materials.h"
#include "game/startup/GlobalController.h"
#include "game/startup/PropertiesFile.h"
#include "menus/skins/SkinRecordRepair.h"
#include "scenes/settings/SettingsWindowBuilder.h"

namespace scenes {
namespace {

using engine::Color;
// Turns the store catalogue's JSON into product records and paints a picture for each one in code,
// pixel by pixel, instead of loading image files. A picture starts as a clear texture from Blank,
// is filled by the shape and Draw helpers, and leaves through Finish as a sprite.
// HandOverCoinProducts drives it at start-up and also repairs the save record. The shapes use
// absolute coordinates on a 128 by 128 grid with y growing upwards, so changing the size alone
// would crop or misplace them.
constexpr int kIcon = 128;  // pixels

std::shared_ptr<engine::Texture2D> Blank() {
    auto tex = std::make_shared<engine::Texture2D>(kIcon, kIcon);
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) tex->SetPixel(x, y, Color::clear());
    return tex;
}

// The right and top limits are exclusive, and the loops clamp to the texture, so callers may pass
// coordinates outside it. Pixels are overwritten, not blended, so the order of calls decides what
// shows.
void FillRect(engine::Texture2D& t, int x0, int y0, int x1, int y1, Color c) {
    for (int y = std::max(0, y0); y < std::min(kIcon, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(kIcon, x1); ++x) t.SetPixel(x, y, c);
}

void FillCircle(engine::Texture2D& t, float cx, float cy, float r, Color c) {
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // Measures from the pixel's centre, hence the half. A circle of radius 60 around 64
            // therefore covers columns 4 to 123, with equal margins on both sides.
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) t.SetPixel(x, y, c);
        }
}

// A side view: barrel, body and grip; longer bodies and stocks for the full-auto weapons.
void DrawWeapon(engine::Texture2D& t, const std::string& name) {
    struct Look {
        const char* name;
        Color body, accent;
        int length;
        bool stock;
    };
    const Look looks[] = {
        {"Pistol", {0.25f, 0.26f, 0.29f, 1}, {0.55f, 0.57f, 0.6f, 1}, 70, false},
        {"Revolver", {0.45f, 0.3f, 0.18f, 1}, {0.75f, 0.76f, 0.8f, 1}, 80, false},
        {"Blaster", {0.15f, 0.35f, 0.75f, 1}, {0.4f, 0.95f, 1.0f, 1}, 76, false},
        {"Rifle", {0.2f, 0.22f, 0.2f, 1}, {0.5f, 0.42f, 0.3f, 1}, 112, true},
        {"Smg", {0.2f, 0.2f, 0.24f, 1}, {0.85f, 0.55f, 0.15f, 1}, 92, true},
        {"Carbine", {0.32f, 0.36f, 0.22f, 1}, {0.85f, 0.85f, 0.8f, 1}, 118, true},
    };
    // An unknown or empty name keeps the first entry, so it is drawn as the pistol.
    Look look = looks[0];
    for (const Look& l : looks)
        if (name == l.name) look = l;
    // Centres the weapon by its length: the pistol's 70 gives x0 = 29 and x1 = 99.
    const int x0 = (kIcon - look.length) / 2, x1 = x0 + look.length;
    FillRect(t, x0, 64, x1 - 10, 84, look.body);             // body
    // Has to follow the body, which it overlaps: for the pistol the body ends at 89 and the barrel
    // starts at 73.
    FillRect(t, x1 - 26, 70, x1, 78, look.accent);           // barrel
    FillRect(t, x0 + 6, 30, x0 + 24, 66, look.body);         // grip
    FillRect(t, x0 + 24, 56, x0 + 36, 62, look.accent);      // trigger guard
    // The stock sticks out 8 pixels behind the body. For the carbine x0 is 5, so it would start at
    // -3 and FillRect cuts it at the edge.
    if (look.stock) FillRect(t, x0 - 8, 58, x0 + 6, 82, look.accent);
    FillRect(t, x1 - 6, 68, x1 + 4, 80, Color(1.0f, 0.7f, 0.2f, 0.9f));  // muzzle
}

void DrawTexture(engine::Texture2D& t, const std::shared_ptr<engine::Material>& material) {
    const engine::Texture2D* source = material ? material->mainTexture.get() : nullptr;
    Color tint = material ? material->color : Color::white();
    for (int y = 0; y < kIcon; ++y)
        for (int x = 0; x < kIcon; ++x) {
            // The modulo repeats a texture smaller than the icon; of a larger one just the first
            // 128 columns and rows are seen. Without a material or texture a light grey stands in.
            Color c = source ? source->GetPixel(x % source->Width(), y % source->Height())
                             : Color(0.8f, 0.8f, 0.8f, 1);
            // Multiplies in the material's colour and forces full opacity, so a translucent
            // material still gives a solid picture.
            t.SetPixel(x, y, Color(c.r * tint.r, c.g * tint.g, c.b * tint.b, 1));
        }
}

void DrawSound(engine::Texture2D& t) {
    const Color c(0.95f, 0.8f, 0.3f, 1);
    FillRect(t, 28, 48, 48, 80, c);
    // The speaker's cone: its half-height grows by one per column, from 16 at x = 48, level with
    // the box, to 39 at x = 71.
    for (int y = 0; y < kIcon; ++y)
        for (int x = 48; x < 72; ++x)
            if (std::abs(y - 64) <= (x - 48) + 16) t.SetPixel(x, y, c);
    for (float r : {34.0f, 50.0f})
        for (int y = 0; y < kIcon; ++y)
            for (int x = 72; x < kIcon; ++x) {
                float d = std::hypot(float(x) - 60.0f, float(y) - 64.0f);
                // Keeps a band of less than 3 pixels either side of the radius and cuts it 30 rows
                // from the middle, which leaves arcs. On the middle row the inner arc covers x =
                // 92 to 96.
                if (std::abs(d - r) < 3.0f && std::abs(y - 64) < 30) t.SetPixel(x, y, c);
            }
}

void DrawPalette(engine::Texture2D& t, bool target) {
    FillCircle(t, 64, 64, 58, target ? Color(0.2f, 0.2f, 0.25f, 1) : Color(0.5f, 0.5f, 0.5f, 1));
    FillCircle(t, 44, 78, 16, Color(0.95f, 0.25f, 0.25f, 1));
    FillCircle(t, 84, 78, 16, Color(0.25f, 0.8f, 0.3f, 1));
    FillCircle(t, 64, 44, 16, Color(0.25f, 0.5f, 0.95f, 1));
}

engine::ui::SpritePtr Finish(std::shared_ptr<engine::Texture2D> tex, const std::string& name) {
    // Clamping keeps edge pixels from being filtered together with those of the opposite side.
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    tex->Apply();
    return engine::ui::Sprite::Create(tex, engine::Rect(0, 0, float(kIcon), float(kIcon)), {},
                                      name);
}

engine::ui::SpritePtr CoinSprite() {
    auto tex = Blank();
    FillCircle(*tex, 64, 64, 60, Color(0.8f, 0.55f, 0.1f, 1));
    FillCircle(*tex, 64, 64, 50, Color(1.0f, 0.78f, 0.2f, 1));
    FillRect(*tex, 56, 36, 72, 92, Color(0.85f, 0.6f, 0.12f, 1));
    return Finish(tex, "Coin");
}

}  // namespace

engine::ui::SpritePtr CatalogueSprite(const std::string& name) {
    auto tex = Blank();
    const size_t colon = name.find(':');
    // Without a colon, find gives npos and substr returns the whole name, so "palette" is a valid
    // kind with an empty second part. "stage:Brick" splits into "stage" and "Brick".
    const std::string kind = name.substr(0, colon);
    const std::string what = colon == std::string::npos ? "" : name.substr(colon + 1);
    if (kind == "weapon") {
        DrawWeapon(*tex, what);
    } else if (kind == "stage") {
        auto t = ParseStageTexture(what);
        // A texture name that does not parse falls back to a default material, so a misspelt entry
        // still gets a picture.
        DrawTexture(*tex, Materials::GetStageMaterial(t.value_or(StageTexture::GrayTile)));
    } else if (kind == "target") {
        auto t = ParseTargetTexture(what);
        // DrawTexture makes the whole square opaque, so the corners have to be cleared after it,
        // not before.
        DrawTexture(*tex, Materials::GetTargetMaterial(t.value_or(TargetTexture::SolidColor)));
        // Targets are round.
        for (int y = 0; y < kIcon; ++y)
            for (int x = 0; x < kIcon; ++x)
                if (std::hypot(float(x) - 63.5f, float(y) - 63.5f) > 60.0f)
                    tex->SetPixel(x, y, Color::clear());
    } else if (kind == "sound") {
        DrawSound(*tex);
    } else if (kind == "palette") {
        DrawPalette(*tex, what == "target");
    } else {
        FillRect(*tex, 0, 0, kIcon, kIcon, Color(0.4f, 0.4f, 0.45f, 1));
    }
    return Finish(tex, name);
}

std::vector<StoreCoinProduct> CoinCatalogueFromJson(const std::string& text) {
    std::vector<StoreCoinProduct> out;
    // Throws on malformed text, and so do a missing "products" list or a field of the wrong type
    // below. One such field gives up the whole catalogue, whereas an unknown type costs just that
    // item.
    nlohmann::json root = nlohmann::json::parse(text);
    for (const nlohmann::json& j : root.at("products")) {
        std::optional<CoinProductType> type = ParseCoinProductType(j.value("type", std::string()));
        if (!type) {
            engine::Log::Warning("coin catalogue: item of unknown type skipped");
            continue;
        }
        StoreCoinProduct p;
        p.itemId = j.value("itemId", std::string());
        p.itemName = j.value("itemName", std::string());
        p.localized = j.value("localized", false);
        p.subMetaData = j.value("subMetaData", std::vector<std::string>());
        // A missing price counts as 0 and a negative one is raised to 0.
        p.price = std::max(0, j.value("price", 0));
        p.type = *type;
        p.descriptionId = j.value("descriptionId", std::string());
        p.sprite = CatalogueSprite(j.value("sprite", std::string()));
        out.push_back(std::move(p));
    }
    return out;
}

std::vector<StoreCoinProduct> LoadCoinCatalogue() {
    try {
        return CoinCatalogueFromJson(engine::Files::ReadAllText(
            engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), "store/CoinProducts.json")));
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return {};
    }
}

void HandOverCoinProducts() {
    StoreCoinProduct::products = LoadCoinCatalogue();
    StoreCoinProduct::InstallHooks();
    auto asset = std::make_shared<engine::ui::SpriteAsset>();
    asset->sprites.push_back(CoinSprite());
    engine::ui::Text::SetDefaultSpriteAsset(asset);
    // The store and the coin icon are set up by now; without a loaded record there is nothing left
    // to repair.
    if (!Properties::instance) return;
    // Loaded once, the first time a record is present, and used as the defaults when there is no
    // GlobalController.
    static const Properties shipped = PropertiesFile::LoadDefaults();
    const GlobalController* g = GlobalController::instance.Get();
    if (SkinRecordRepair::Repair(*Properties::instance, g ? g->properties : shipped,
                                 HitSoundNames()))
        GlobalController::SaveData();
}

}  // namespace scenes
