// TaskOnlineBase: a task of the online catalogue, with its item and its rating.
#pragma once

#include <string>

#include "engine/io/DateTime.h"
#include "engine/net/BackendRecords.h"
#include "game/tasks/TaskBase.h"

class TaskOnlineBase : public TaskBase {
public:
    virtual std::string Description() const = 0;
    virtual engine::DateTime UploadDate() const = 0;
    virtual float AverageRating() const = 0;
    virtual int RatingCount() const = 0;
    // The catalogue item's id.
    virtual std::string OnlineId() const = 0;
    virtual const engine::backend::CatalogItem& CatalogProfile() const = 0;

    // Sends the player's review; the outcome is only logged.
    void RateTask(int rating) const;

    // The parts every online task reads from its item.
    static engine::DateTime UploadDateOf(const engine::backend::CatalogItem& item);
    static float AverageRatingOf(const engine::backend::CatalogItem& item);
    static int RatingCountOf(const engine::backend::CatalogItem& item);
    // An ISO 8601 UTC time ("2026-01-02T03:04:05.678Z"); false when the text is not one.
    static bool ParseIsoTime(const std::string& text, engine::DateTime& out);
};
