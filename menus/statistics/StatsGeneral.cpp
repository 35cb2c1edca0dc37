// StatsGeneral: counters of the save record, and the play time refreshed every fixed step.
#include "menus/statistics/StatsGeneral.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/Text.h"
#include "game/startup/Properties.h"

namespace {
// Puts the numbers of Properties::instance into the text fields of a panel. OnEnable writes the
// per-type counters, coins and missions a single time, then calls FixedUpdate, which goes on
// refreshing the play time and the total run count. Both do nothing while there is no Properties
// instance, and a text that isn't wired is skipped.
void Show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

std::string StatsGeneral::FormatPlayTime(float seconds) {
    // Truncated to whole seconds; a damaged record's NaN or negative time shows as zero.
    double whole = std::isfinite(seconds) && seconds > 0 ? std::floor(double(seconds)) : 0.0;
    // Capped before the cast, since converting a double too large for long long is undefined.
    long long s = whole < 9.0e15 ? (long long)whole : 9'000'000'000'000'000LL;
    char buffer[48];
    // 3725 seconds give 1 hour, 62 - 60 = 2 minutes and 5 seconds: "01:02:05".
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", s / 3600, s / 60 - s / 3600 * 60,
                  s % 60);
    return buffer;
}

void StatsGeneral::OnEnable() {
    // shown stays false without a record, so a later enable tries again.
    if (shown || !Properties::instance) return;
    shown = true;
    const Properties& p = *Properties::instance;
    Show(flickingPlayed, std::to_string(p.totalFlickingPlayed));
    Show(trackingPlayed, std::to_string(p.totalTrackingPlayed));
    Show(precisionPlayed, std::to_string(p.totalPrecisionPlayed));
    Show(customPlayed, std::to_string(p.totalCustomPlayed));
    Show(coinsEarned, std::to_string(p.totalCoinsEarned));
    Show(missionsCleared, std::to_string(p.totalMissionsCleared));
    FixedUpdate();
}

void StatsGeneral::FixedUpdate() {
    if (!Properties::instance) return;
    Show(totalPlayTime, FormatPlayTime(Properties::instance->playTime));
    Show(totalTasksPlayed, std::to_string(Properties::instance->trainingCount));
}
