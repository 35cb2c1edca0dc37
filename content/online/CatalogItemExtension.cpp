// Title and description of a catalogue item.
#include "content/online/CatalogItemExtension.h"

namespace {

// Returns a copy, so the text stays valid after the item is gone; find is needed because
// operator[] does not work on a const map.
std::string Neutral(const std::map<std::string, std::string>& map) {
    auto it = map.find(CatalogItemExtension::NeutralLocale);
    return it != map.end() ? it->second : std::string();
}

}  // namespace

std::string CatalogItemExtension::GetName(const engine::backend::CatalogItem& item) {
    return Neutral(item.Title);
}

std::string CatalogItemExtension::GetDescription(const engine::backend::CatalogItem& item) {
    return Neutral(item.Description);
}
