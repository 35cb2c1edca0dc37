// SavedLocaleSelector: restores the player's chosen language from "lang.dat" at start-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "engine/l10n/Locale.h"

// Register it before the system-language and default selectors so a saved choice wins.
class SavedLocaleSelector : public engine::IStartupLocaleSelector {
public:
    static constexpr const char* LocaleFileName = "lang.dat";

    struct LocaleData {
        std::string localeName;  // the locale's code, e.g. "ja"
        AIM_FIELDS(LocaleData, localeName)
    };

    // None when there is no file, it names no available locale, or it cannot be read (logged).
    std::optional<engine::Locale> GetStartupLocale(
        const std::vector<engine::Locale>& availableLocales) override;
    void PostInitialization() override {}

    // Replaces the file with `localeName`. File-system errors (engine::IoError) propagate.
    static void SaveLocale(const std::string& localeName);
    // The persistent data folder followed by "/lang.dat".
    static std::string LocaleFilePath();
};
