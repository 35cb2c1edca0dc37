// AddonBroadcast: a tracker that forwards every recording hook to its registered add-ons.
#pragma once

#include <memory>
#include <typeinfo>
#include <vector>

#include "framework/RivenmarksTrackerTemplate.h"

namespace com::brisel::rivenmarks {

// Forwarding walks the add-ons in registration order; an exception from one ends the walk and
// reaches the caller, so the add-ons behind it miss that call.
class AddonBroadcast : public RivenmarksTrackerTemplate {
public:
    // Adds a new T unless an add-on of exactly type T is registered (a subclass or base of T
    // does not count).
    template <class T>
    void RegisterAddon() {
        for (const auto& addon : addons)
            if (addon && typeid(*addon) == typeid(T)) return;
        addons.push_back(std::make_unique<T>());
    }
    const std::vector<std::unique_ptr<RivenmarksTrackerTemplate>>& Addons() const { return addons; }

    void Init() override;
    // The first add-on's channel; "quenby8" without add-ons.
    std::string GetChannelID() override;
    void RecordUser() override;
    void RecordServer(const std::string& serverName) override;
    void OnRecordAdEvent(ADAnalyticsType adType, bool isSuccess) override;
    void OnRecordEvent(const std::string& EventName) override;
    void SubscribeImpressionFromAdInfo(const std::any& impressionData) override;

private:
    template <class F>
    void ForEach(F&& call) {
        for (size_t i = 0; i < addons.size(); ++i)
            if (addons[i]) call(*addons[i]);
    }

    std::vector<std::unique_ptr<RivenmarksTrackerTemplate>> addons;
};

}  // namespace com::brisel::rivenmarks
