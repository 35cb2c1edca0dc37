// PlaylistOnlineBase: a playlist that comes from the backend's catalogue.
#pragma once

#include <string>

#include "content/playlists/PlaylistBase.h"
#include "engine/net/BackendRecords.h"

class PlaylistOnlineBase : public PlaylistBase {
public:
    // The catalogue item's id.
    virtual std::string OnlineId() const = 0;
    // The uploader's text.
    virtual std::string Description() const = 0;
    // Number of tasks the uploader's playlist had.
    virtual int RealCount() const = 0;
    virtual const engine::backend::CatalogItem& CatalogProfile() const = 0;

    // The "NEUTRAL" entry of an item's localised title / description; empty when absent.
    static std::string CatalogName(const engine::backend::CatalogItem& item);
    static std::string CatalogDescription(const engine::backend::CatalogItem& item);
    // The item's last-modified date (ISO 8601); the zero date when it cannot be read.
    static engine::DateTime CatalogLastModified(const engine::backend::CatalogItem& item);
};
