// SavedLocaleSelector: reading and writing the saved language choice.
#include "menus/locale/SavedLocaleSelector.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"

std::string SavedLocaleSelector::LocaleFilePath() {
    return engine::AppPaths::PersistentDataPath() + "/" + LocaleFileName;
}

std::optional<engine::Locale> SavedLocaleSelector::GetStartupLocale(
    const std::vector<engine::Locale>& availableLocales) {
    const std::string path = LocaleFilePath();
    try {
        if (!engine::Files::Exists(path)) return std::nullopt;
        const auto data = engine::FromJson<LocaleData>(engine::Files::ReadAllText(path));
        for (const auto& locale : availableLocales)
            if (locale.code == data.localeName) return locale;
    } catch (const std::exception& e) {
        // A damaged choice must not stop start-up: the next selector decides instead.
        engine::Log::Error(std::string("Could not read the saved locale from ") + path + ": " +
                           e.what());
    }
    return std::nullopt;
}

void SavedLocaleSelector::SaveLocale(const std::string& localeName) {
    engine::Files::WriteAllText(LocaleFilePath(), engine::ToJson(LocaleData{localeName}));
}
