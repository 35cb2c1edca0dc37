// AddonBroadcast: forwarding of the tracker hooks to every add-on in order.
#include "framework/AddonBroadcast.h"

namespace com::brisel::rivenmarks {

// Passes each tracker hook on to the registered add-ons through ForEach, which skips null entries
// and calls the rest one after another before returning. GetChannelID is the exception: it returns
// a value, so one add-on answers.
void AddonBroadcast::Init() {
    ForEach([](RivenmarksTrackerTemplate& a) { a.Init(); });
}

std::string AddonBroadcast::GetChannelID() {
    // The qualified name calls the base version directly; a virtual call would come back here and
    // never end.
    if (addons.empty() || !addons.front()) return RivenmarksTrackerTemplate::GetChannelID();
    return addons.front()->GetChannelID();
}

void AddonBroadcast::RecordUser() {
    ForEach([](RivenmarksTrackerTemplate& a) { a.RecordUser(); });
}

void AddonBroadcast::RecordServer(const std::string& serverName) {
    ForEach([&](RivenmarksTrackerTemplate& a) { a.RecordServer(serverName); });
}

void AddonBroadcast::OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) {
    ForEach([&](RivenmarksTrackerTemplate& a) { a.OnRecordAdEvent(adType, isSuccess); });
}

void AddonBroadcast::OnRecordEvent(const std::string& EventName) {
    ForEach([&](RivenmarksTrackerTemplate& a) { a.OnRecordEvent(EventName); });
}

void AddonBroadcast::SubscribeImpressionFromAdInfo(const std::any& impressionData) {
    ForEach([&](RivenmarksTrackerTemplate& a) { a.SubscribeImpressionFromAdInfo(impressionData); });
}

}  // namespace com::brisel::rivenmarks
