// SavedLocaleSelector: reading and writing the saved language choice.
#include "menus/locale/SavedLocaleSelector.h"

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"

std::string SavedLocaleSelector::LocaleFilePath() {
    return engine::AppPaths::PersistentDataPath() + "/" + LocaleFileName;
}

std::optional<engine::Locale> SavedLocaleSelector::GetStartupLocale(
    const std::vector<engine::Locale>& availableLocales) {
    // A damaged choice is read from its backup; with neither the next selector decides.
    LocaleData data;
    if (engine::BackedUpFile(LocaleFilePath()).Load(engine::JsonVersionReader(data)) ==
        engine::BackedUpFile::Source::Nothing)
        return std::nullopt;
    for (const auto& locale : availableLocales)
        if (locale.code == data.localeName) return locale;
    return std::nullopt;
}

void SavedLocaleSelector::SaveLocale(const std::string& localeName) {
    engine::BackedUpFile(LocaleFilePath())
        .Save(engine::ToJson(LocaleData{localeName}), engine::JsonVersionCheck<LocaleData>());
}
