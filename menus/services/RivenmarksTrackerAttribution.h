// RivenmarksTrackerAttribution: the tracker add-on that forwards events and ad revenue to the
// attribution SDK and turns every 0.01 USD of ad revenue into a "revenue001" event.
#pragma once

#include <any>
#include <optional>
#include <string>

#include "framework/RivenmarksTrackerTemplate.h"

namespace com::brisel::rivenmarks::plugin {

// One impression as the ad-mediation SDK reports it.
struct ImpressionData {
    double Revenue = 0.0;  // US dollars
};

class RivenmarksTrackerAttribution : public RivenmarksTrackerTemplate {
public:
    static constexpr const char* TotalRevenueKey = "totalRevenue";
    static constexpr const char* RevenueEventName = "revenue001";
    static constexpr float RevenueStep = 0.01f;

    void Init() override;
    // The package's analytics channel, "AppStore" when the package names none.
    std::string GetChannelID() override;
    void OnRecordEvent(const std::string& EventName) override;
    // Takes an ImpressionData (or a bare double revenue); any other record is ignored.
    void SubscribeImpressionFromAdInfo(const std::any& impressionData) override;

    float TotalRevenue() const { return totalRevenue; }

    // The package configuration's analytics channel id; nullopt or empty means none given.
    static void SetAnalyticsChannelID(std::optional<std::string> channelId);

private:
    float totalRevenue = 0.0f;
    static inline std::optional<std::string> analyticsChannelID;
};

}  // namespace com::brisel::rivenmarks::plugin
