// TaskOnlineBase: rating and the item's dates and rating figures.
#include "content/online/TaskOnlineBase.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/net/BackendClient.h"

// Sends a rating to the backend and turns a catalogue item's stored fields into a date, an average
// and a count. The static readers share no state: each takes an item and falls back to a default
// when the field is missing or unreadable. The upload date goes through ParseIsoTime, while the
// rating figures come straight from the item's optional rating record.
void TaskOnlineBase::RateTask(int rating) const {
    engine::backend::BackendClient::ReviewItem(
        OnlineId(), rating, [] { engine::Log::Info("Review sent successfully"); },
        [](const engine::backend::BackendError& error) {
            engine::Log::Error("Failed to send review: " + error.GenerateErrorReport());
        });
}

bool TaskOnlineBase::ParseIsoTime(const std::string& text, engine::DateTime& out) {
    engine::CivilTime t;
    char tail[16] = {};
    int n = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%15s", &t.year, &t.month, &t.day,
                        &t.hour, &t.minute, &t.second, tail);
    // The tail is optional, so six fields are enough and a seventh only means that text follows
    // the seconds.
    if (n < 6) return false;
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 ||
        t.second > 60 || t.year < 1 || t.hour < 0 || t.minute < 0 || t.second < 0)
        return false;
    // Keeps three fraction digits, padding short ones and dropping the rest: ".5Z" gives 5, then
    // 50, then 500 ms, and ".123456Z" gives 123 ms.
    if (tail[0] == '.') {
        int ms = 0, digits = 0;
        for (const char* p = tail + 1; *p >= '0' && *p <= '9'; ++p)
            if (digits < 3) ms = ms * 10 + (*p - '0'), ++digits;
        while (digits++ < 3) ms *= 10;
        t.millisecond = ms;
    }
    // Reached only after every check, so a failed parse leaves the caller's value untouched.
    out = engine::DateTime::FromCivilUtc(t);
    return true;
}

engine::DateTime TaskOnlineBase::UploadDateOf(const engine::backend::CatalogItem& item) {
    engine::DateTime date;
    if (ParseIsoTime(item.LastModifiedDate, date)) return date;
    // An item without a readable date counts as changed just now.
    return engine::DateTime::Now();
}

float TaskOnlineBase::AverageRatingOf(const engine::backend::CatalogItem& item) {
    return item.Rating ? float(item.Rating->Average) : 0.0f;
}

int TaskOnlineBase::RatingCountOf(const engine::backend::CatalogItem& item) {
    return item.Rating ? item.Rating->TotalCount : 0;
}
