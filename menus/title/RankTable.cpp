// RankTable: rank tier table and picture cache.
#include "menus/title/RankTable.h"

#include <exception>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/FileNames.h"
#include "engine/io/Files.h"
#include "engine/render/Texture2D.h"
#include "game/results/RankCalculator.h"

namespace {
// Reads the rank tiers from JSON into RankCalculator's tables and serves the rank pictures from a
// cache. RankFile mirrors the top level of the JSON, with the list of tiers and the entry for
// unranked players. The two jobs are independent: GetRankImage works by name and doesn't need the
// tables to be loaded.
struct RankFile {
    std::vector<RankCalculator::RankData> ranks;
    RankCalculator::RankData unranked;
    AIM_FIELDS(RankFile, ranks, unranked)
};

std::map<std::string, engine::ui::SpritePtr>& ImageCache() {
    static std::map<std::string, engine::ui::SpritePtr> cache;
    return cache;
}
}  // namespace

bool RankTable::LoadFromAssets(const std::string& assetsFolder) {
    std::string root = assetsFolder.empty() ? engine::AppPaths::AssetsPath() : assetsFolder;
    try {
        // Parsed into a local first, so a read or parse error leaves both tables as they were.
        RankFile file;
        engine::FromJson(
            engine::Files::ReadAllText(engine::AppPaths::Combine(root, "ranks/RankData.json")),
            file);
        RankCalculator::rankData = std::move(file.ranks);
        RankCalculator::unranked = std::move(file.unranked);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
        return false;
    }
}

engine::ui::SpritePtr RankTable::GetRankImage(const std::string& rankImage) {
    auto& cache = ImageCache();
    if (auto it = cache.find(rankImage); it != cache.end()) return it->second;
    engine::ui::SpritePtr sprite;
    // Only a plain file name is joined to the image folder; any other name gives a null sprite.
    if (engine::IsPlainFileName(rankImage + ".png")) {
        std::string path = engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), "ranks/images",
                                                     rankImage + ".png");
        if (engine::Files::Exists(path))
            if (auto texture = engine::Texture2D::LoadFromFile(path))
                sprite = engine::ui::Sprite::Create(texture);
    }
    // A null result is cached too, so a missing picture isn't looked for on every call. A file
    // added later shows only after the cache is cleared.
    cache[rankImage] = sprite;
    return sprite;
}

void RankTable::ClearImageCacheForTests() {
    ImageCache().clear();
}
