// LocalizationSettings: available locales, the selected locale and its change event, tables.
//
// Assets, under the assets folder:
//   l10n/locales.json        {"default":"en","locales":[{"code":"en","name":"English"},...]}
//   l10n/<code>/<table>.json {"entry key":"text",...}
// A table or entry missing in the selected locale falls back to the default locale; missing
// there too, the text reads "No translation found for 'entry' in table" and a warning is
// logged once. Entries are formatted with engine::Format only when arguments are given.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/l10n/Format.h"
#include "engine/l10n/Locale.h"
#include "engine/l10n/StringTable.h"

namespace engine {

class LocalizationSettings {
public:
    // Reads the locale list and picks the start-up locale: the added selectors in order, then
    // the system language, then the default. Runs by itself on first use.
    static void Initialize();
    static bool IsInitialized();
    // Forgets locales, tables, selection and selectors (keeps the change listeners only when
    // `keepListeners`). Runs on every runtime reset.
    static void Reset(bool keepListeners = false);

    // Consulted before the system-language and default selectors, in the order added.
    static void AddStartupSelector(std::shared_ptr<IStartupLocaleSelector> selector);

    static const std::vector<Locale>& AvailableLocales();
    // Null when no locale is available.
    static const Locale* SelectedLocale();
    static int SelectedLocaleIndex();  // -1 when none
    // False when no available locale has the code. Changing it raises the change event.
    static bool SetSelectedLocale(std::string_view code);
    static const Locale* GetLocale(std::string_view code);
    static const std::string& DefaultLocaleCode();

    // Raised after the selected locale changed. Listeners may add and remove listeners.
    static int AddSelectedLocaleChanged(std::function<void(const Locale&)> listener);
    static void RemoveSelectedLocaleChanged(int id);

    // The table in the selected locale (or `localeCode`); null when it has no file.
    static const StringTable* GetTable(std::string_view table);
    static const StringTable* GetTable(std::string_view table, std::string_view localeCode);

    static std::string GetLocalizedStringList(std::string_view table, std::string_view entry,
                                              std::span<const FormatArg> args,
                                              std::string_view localeCode = {});
    template <class... Args>
    static std::string GetLocalizedString(std::string_view table, std::string_view entry,
                                          const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return GetLocalizedStringList(table, entry, {});
        } else {
            const FormatArg list[] = {FormatArg(args)...};
            return GetLocalizedStringList(table, entry, list);
        }
    }
    // The text shown for an entry that no locale has.
    static std::string MissingText(std::string_view table, std::string_view entry);
};

}  // namespace engine
