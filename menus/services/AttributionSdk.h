// AttributionSdk: the attribution and analytics SDK as the trackers see it, with a stand-in
// that records what it is sent (the real SDK exists only on the mobile builds).
#pragma once

#include <functional>
#include <map>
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
    // Who hears the device's attribution data when the SDK has it.
    using AttributionReceiver = std::function<void(const std::map<std::string, std::string>&)>;
    virtual void SetDeviceAttributionReceiver(AttributionReceiver receiver) = 0;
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

    void SetDeviceAttributionReceiver(AttributionReceiver r) override { receiver = std::move(r); }
    // Hands `data` to the receiver, as the SDK does once it knows where the install came from.
    void DeliverAttribution(const std::map<std::string, std::string>& data) const {
        if (receiver) receiver(data);
    }

    const std::vector<std::string>& Events() const { return events; }
    const std::vector<AdRevenue>& Revenues() const { return revenues; }

private:
    std::vector<std::string> events;
    std::vector<AdRevenue> revenues;
    AttributionReceiver receiver;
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
