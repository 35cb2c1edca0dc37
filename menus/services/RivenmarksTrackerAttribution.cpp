// RivenmarksTrackerAttribution: event forwarding and the revenue carry.
#include "menus/services/RivenmarksTrackerAttribution.h"

#include "engine/core/Log.h"
#include "framework/XPlayerPrefs.h"
#include "menus/services/AttributionSdk.h"
#include "menus/services/RivenmarksTrackerMgr.h"

namespace com::brisel::rivenmarks::plugin {

// Forwards custom events and ad revenue to the attribution SDK, and carries small revenues from
// one impression to the next until they make up an event. Init reads the saved carry;
// SubscribeImpressionFromAdInfo adds to it, takes off a step when one is reached and saves the
// rest. Init must come first, or the first impression would overwrite the saved carry with a sum
// begun at zero.
void RivenmarksTrackerAttribution::Init() {
    totalRevenue = XPlayerPrefs::GetFloat(TotalRevenueKey, 0.0f);
}

std::string RivenmarksTrackerAttribution::GetChannelID() {
    if (analyticsChannelID && !analyticsChannelID->empty()) return *analyticsChannelID;
    return "AppStore";
}

void RivenmarksTrackerAttribution::SetAnalyticsChannelID(std::optional<std::string> channelId) {
    analyticsChannelID = std::move(channelId);
}

void RivenmarksTrackerAttribution::OnRecordEvent(const std::string& EventName) {
    AttributionSdk::Get().TrackCustomEvent(EventName);
}

void RivenmarksTrackerAttribution::SubscribeImpressionFromAdInfo(const std::any& impressionData) {
    double revenue = 0.0;
    // The pointer form of any_cast gives null for another type instead of throwing. The type must
    // match exactly, so a float is not taken as a double.
    if (const auto* info = std::any_cast<ImpressionData>(&impressionData)) {
        revenue = info->Revenue;
    } else if (const auto* value = std::any_cast<double>(&impressionData)) {
        revenue = *value;
    } else {
        engine::Log::Warning("RivenmarksTrackerAttribution: unknown impression record");
        return;
    }

    totalRevenue += static_cast<float>(revenue);
    // One event per impression at most; a larger remainder waits for later impressions.
    if (totalRevenue >= RevenueStep) {
        // With 0.004 carried and 0.025 earned the sum is 0.029: one event goes out and about 0.019
        // stays, enough for another at the next impression.
        totalRevenue -= RevenueStep;
        // Sent through the manager's broadcast, so the event is not limited to this add-on.
        RivenmarksTrackerMgr::Instance()->GetPlugin().OnRecordEvent(RevenueEventName);
    }
    XPlayerPrefs::SetFloat(TotalRevenueKey, totalRevenue);
    XPlayerPrefs::Save();

    // Reports this impression's full revenue, whatever the carry did.
    AttributionSdk::Get().TrackAdRevenue("Max", "USD", revenue);
}

}  // namespace com::brisel::rivenmarks::plugin
