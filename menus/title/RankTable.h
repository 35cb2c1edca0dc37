// RankTable: the rank tiers (names, numbers, pictures) read from the assets folder.
#pragma once

#include <string>

#include "engine/ui/Sprite.h"

class RankTable {
public:
    // Fills RankCalculator::rankData and RankCalculator::unranked from "ranks/RankData.json";
    // false (tables unchanged) when the file cannot be read.
    static bool LoadFromAssets(const std::string& assetsFolder = {});
    // The picture "ranks/images/<rankImage>.png", loaded once; null when it has no file.
    static engine::ui::SpritePtr GetRankImage(const std::string& rankImage);
    static void ClearImageCacheForTests();
};
