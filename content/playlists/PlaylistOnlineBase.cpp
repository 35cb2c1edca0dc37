// PlaylistOnlineBase: reading the catalogue item's texts and date.
#include "content/playlists/PlaylistOnlineBase.h"

#include <cstdio>

#include "content/online/CatalogItemExtension.h"

// Reads display texts and the last-modified date from a catalogue item, for online playlists of
// either kind. The texts come from CatalogItemExtension, while the date is parsed here.
std::string PlaylistOnlineBase::CatalogName(const engine::backend::CatalogItem& item) {
    return CatalogItemExtension::GetName(item);
}

std::string PlaylistOnlineBase::CatalogDescription(const engine::backend::CatalogItem& item) {
    return CatalogItemExtension::GetDescription(item);
}

engine::DateTime PlaylistOnlineBase::CatalogLastModified(
    const engine::backend::CatalogItem& item) {
    engine::CivilTime t;
    // All six fields must be read. Whatever follows the seconds, such as a fraction or zone mark,
    // is ignored and the time is taken as UTC.
    if (std::sscanf(item.LastModifiedDate.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.year, &t.month,
                    &t.day, &t.hour, &t.minute, &t.second) != 6)
        return {};
    // A two-character field can read as negative, as "-5" does, hence the lower bounds. Second 60
    // is accepted for leap seconds.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60 || t.year < 1 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return {};
    return engine::DateTime::FromCivilUtc(t);
}
