// FrameworkUtils: byte-order-mark trimming, indentation and the random user id.
#include "framework/FrameworkUtils.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Guid.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Application.h"

namespace com::brisel::rivenmarks {

// Offers independent text helpers and a persistent player id. The text helpers keep no state,
// while the id lives in the key-value store and is created on first use.
std::string FrameworkUtils::TrimBom(std::string_view text) {
    // Repeated marks are stripped from both ends. The suffix loop checks the size first, because
    // on shorter text size() - 3 would wrap and substr would throw.
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    while (text.substr(0, 3) == bom) text.remove_prefix(3);
    while (text.size() >= 3 && text.substr(text.size() - 3) == bom) text.remove_suffix(3);
    return std::string(text);
}

std::string FrameworkUtils::Indent(const std::string& compactJson) {
    // Our own compact output, so it parses; ordered keeps the declared field order.
    return nlohmann::ordered_json::parse(compactJson).dump(2);
}

std::string FrameworkUtils::GetRandomUserId() {
    // A stored id is returned as it is, so the platform prefix is chosen only when a new one is
    // made.
    std::string id = engine::KeyValueStore::GetString("player-uuid", "");
    if (!id.empty()) {
        engine::Log::Info(id);
        return id;
    }
    engine::RuntimePlatform p = engine::Application::Platform();
    std::string prefix = p == engine::RuntimePlatform::IPhonePlayer ? "ios"
                         : p == engine::RuntimePlatform::Android    ? "android"
                                                                    : "player";
    std::string guid = engine::Guid::NewGuid().ToString('N');
    // The parameter is unsigned char because tolower is undefined for negative values.
    std::transform(guid.begin(), guid.end(), guid.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    id = prefix + guid;
    engine::KeyValueStore::SetString("player-uuid", id);
    // Saved before returning, so the caller does not receive an id that has yet to be saved.
    engine::KeyValueStore::Save();
    return id;
}

}  // namespace com::brisel::rivenmarks
