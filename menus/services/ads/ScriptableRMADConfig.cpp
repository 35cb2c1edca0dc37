// ScriptableRMADConfig: reading the packaged ad configuration.
#include "menus/services/ads/ScriptableRMADConfig.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDepth.h"
#include "framework/FrameworkUtils.h"

namespace com::brisel::rivenmarks::plugin {
namespace {

// Reads two JSON resources from the assets folder: one becomes a whole configuration object, the
// other fills its map of ids. Both pass through Resource, which turns a missing or unreadable file
// into an empty result, so parsing starts only with text in hand. Load does not read the ids;
// LoadConfigureJson fills them on an existing object, and GetAdConfigureID then searches them.
std::optional<std::string> Resource(const std::string& name) {
    std::string path = engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), name + ".json");
    if (!engine::Files::Exists(path)) return std::nullopt;
    try {
        return engine::Files::ReadAllText(path);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters, because std::tolower is undefined for a negative char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

}  // namespace

std::optional<ScriptableRMADConfig> ScriptableRMADConfig::Load() {
    auto text = Resource("RMAdConfigData");
    if (!text) return std::nullopt;
    try {
        return FrameworkUtils::JsonDeserialize<ScriptableRMADConfig>(*text);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RMAdConfigData: ") + e.what());
        return std::nullopt;
    }
}

void ScriptableRMADConfig::LoadConfigureJson() {
    auto text = Resource("AndroidConfig/RMADLocalData");
    if (!text) return;
    try {
        std::string json = FrameworkUtils::TrimBom(*text);
        // The depth is tested before parsing, and the throw lands in the catch below, so a file
        // nested too deep is treated like a malformed one.
        if (engine::JsonNestsDeeperThan(json)) throw std::runtime_error("nested too deep");
        // The map is assigned only after both parsing and conversion succeed, which is what keeps
        // the old ids on failure. One value that is not a string, such as a number, makes the
        // conversion throw and rejects the whole file.
        AdConfigureIDs = nlohmann::json::parse(json).get<std::map<std::string, std::string>>();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RMADLocalData: ") + e.what());
    }
}

std::optional<std::string> ScriptableRMADConfig::GetAdConfigureID(const std::string& key) const {
    std::string wanted = Lower(key);
    // Scans in map order, so when keys differ only by case the first in byte order wins: "Banner"
    // comes before "banner".
    for (const auto& [k, v] : AdConfigureIDs)
        if (Lower(k) == wanted) return v;
    return std::nullopt;
}

}  // namespace com::brisel::rivenmarks::plugin
