// AttributionSdk: the attribution and analytics SDK as the trackers see it, with a stand-in
// that records what it is sent (the real SDK exists only on the mobile builds).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace com::brisel::rivenmarks::plugin {

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void TrackCustomEvent(const std::string& eventName) = 0;
    // `amount` is in `currency` units.
    virtual void TrackAdRevenue(const std::string& adPlatform, const std::string& currency,
                                double amount) = 0;
};

// Keeps every call in order; nothing leaves the machine.
class RecordingAttributionSdk : public IAttributionSdk {
public:
    struct AdRevenue {
        std::string adPlatform;
        std::string currency;
        double amount = 0.0;
    };

    void TrackCustomEvent(const std::string& eventName) override { events.push_back(eventName); }
    void TrackAdRevenue(const std::string& adPlatform, const std::string& currency,
                        double amount) override {
        revenues.push_back({adPlatform, currency, amount});
    }

    const std::vector<std::string>& Events() const { return events; }
    const std::vector<AdRevenue>& Revenues() const { return revenues; }

private:
    std::vector<std::string> events;
    std::vector<AdRevenue> revenues;
};

// The SDK the trackers talk to; a RecordingAttributionSdk until another is installed.
class AttributionSdk {
public:
    static IAttributionSdk& Get();
    // nullptr puts a fresh stand-in back.
    static void Install(std::shared_ptr<IAttributionSdk> sdk);

private:
    static inline std::shared_ptr<IAttributionSdk> current;
};

}  // namespace com::brisel::rivenmarks::plugin
