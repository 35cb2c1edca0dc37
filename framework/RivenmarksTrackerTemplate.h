// RivenmarksTrackerTemplate: the base of an analytics tracker add-on, recording hooks that do
// nothing unless an add-on overrides them.
#pragma once

#include <any>
#include <string>

namespace com::brisel::rivenmarks {

enum class ADAnalyticsType { BANNER = 0, INST = 1, VIDEO = 2 };

class RivenmarksTrackerTemplate {
public:
    RivenmarksTrackerTemplate() = default;
    virtual ~RivenmarksTrackerTemplate() = default;

    virtual void Init() {}
    virtual std::string GetChannelID() { return "quenby8"; }
    virtual void RecordUser() {}
    virtual void RecordServer(const std::string& serverName) {}
    virtual void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {}
    virtual void OnRecordEvent(const std::string& EventName) {}
    // `impressionData` is the ad-mediation SDK's impression record.
    virtual void SubscribeImpressionFromAdInfo(const std::any& impressionData) {}
};

}  // namespace com::brisel::rivenmarks
