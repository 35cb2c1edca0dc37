// Test support for menu screens: the packaged assets plus the localisation entries the screens
// read, in a temporary assets folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/AppPaths.h"
#include "engine/l10n/LocalizationSettings.h"

// Points the assets folder at `root` (made under the test's temporary folder): every packaged
// asset folder linked in but "clips" (empty here), and "l10n" replaced by English tables that hold the entries below.
inline void UseMenuTestAssets(const std::string& root) {
    namespace fs = std::filesystem;
    const fs::path packaged = engine::AppPaths::AssetsPath();
    fs::create_directories(root);
    // "clips" is a folder of its own, so tests that write clips never touch the packaged ones.
    for (const auto& entry : fs::directory_iterator(packaged))
        if (entry.path().filename() != "l10n" && entry.path().filename() != "clips")
            fs::create_directory_symlink(fs::absolute(entry.path()),
                                         fs::path(root) / entry.path().filename());
    fs::create_directories(fs::path(root) / "clips");
    fs::create_directories(fs::path(root) / "l10n/en");
    auto write = [&](const std::string& relative, const std::string& text) {
        std::ofstream(fs::path(root) / relative) << text;
    };
    write("l10n/locales.json", R"({"default":"en","locales":[{"code":"en","name":"English"}]})");
    write("l10n/en/UIText_Result.json",
          R"({"CoinEarnedTitle":"+{0} coins","CoinEarned":"You earned {0} coins.",)"
          R"("CoinEarnedMission":"You earned {0} coins with mission rewards.",)"
          R"("CaptionScore":"Score","CaptionAccuracy":"Accuracy",)"
          R"("CaptionTimeToKill":"Avg. time to kill","CaptionTargetsHit":"Targets hit"})");
    write("l10n/en/GlobalTerms.json",
          R"({"TaskType_Flicking":"Flicking","TaskType_Tracking":"Tracking",)"
          R"("TaskType_Precision":"Precision","TaskType_Unranked":"Unranked"})");
    engine::AppPaths::SetAssetsPath(root);
    engine::LocalizationSettings::Reset();
}
