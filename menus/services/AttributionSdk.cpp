// AttributionSdk: the process-wide SDK handle.
#include "menus/services/AttributionSdk.h"

namespace com::brisel::rivenmarks::plugin {

// Creates a recording SDK on the first Get, or the first after Install(nullptr), so callers always
// receive a live object.
IAttributionSdk& AttributionSdk::Get() {
    if (!current) current = std::make_shared<RecordingAttributionSdk>();
    return *current;
}

void AttributionSdk::Install(std::shared_ptr<IAttributionSdk> sdk) {
    current = std::move(sdk);
}

}  // namespace com::brisel::rivenmarks::plugin
