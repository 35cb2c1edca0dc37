// Title and description of a catalogue item: its "NEUTRAL" entries.
#pragma once

#include <string>

#include "engine/net/BackendRecords.h"

class CatalogItemExtension {
public:
    static constexpr const char* NeutralLocale = "NEUTRAL";

    // "" when the map has no "NEUTRAL" entry (items made by this game always have one).
    static std::string GetName(const engine::backend::CatalogItem& item);
    static std::string GetDescription(const engine::backend::CatalogItem& item);
};
