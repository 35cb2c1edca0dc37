// LocalizedString: a (table, entry) reference with format arguments.
#pragma once

#include <string>
#include <vector>

#include "engine/l10n/LocalizationSettings.h"

namespace engine {

class LocalizedString {
public:
    LocalizedString() = default;
    LocalizedString(std::string table, std::string entry)
        : tableReference(std::move(table)), tableEntryReference(std::move(entry)) {}

    std::string tableReference;
    std::string tableEntryReference;
    // Used by GetLocalizedString() when it is given no arguments of its own.
    std::vector<FormatArg> arguments;

    bool IsEmpty() const { return tableReference.empty() || tableEntryReference.empty(); }
    void SetReference(std::string table, std::string entry) {
        tableReference = std::move(table);
        tableEntryReference = std::move(entry);
    }

    // The entry in the selected locale, formatted with `arguments`.
    std::string GetLocalizedString() const {
        return LocalizationSettings::GetLocalizedStringList(tableReference, tableEntryReference,
                                                            arguments);
    }
    template <class... Args>
    std::string GetLocalizedString(const Args&... args) const {
        const FormatArg list[] = {FormatArg(args)...};
        return LocalizationSettings::GetLocalizedStringList(tableReference, tableEntryReference,
                                                            list);
    }
};

}  // namespace engine
