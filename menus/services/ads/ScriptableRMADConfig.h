// ScriptableRMADConfig: which ad template serves each ad kind, and the SDK's ids (packaged
// data: "RMAdConfigData.json" and "AndroidConfig/RMADLocalData.json" in the assets).
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/io/JsonSerializer.h"

namespace com::brisel::rivenmarks::plugin {

enum class E_AndroidAdPlatform { NONE = 0, RMADSDK = 1 };

class ScriptableRMADConfig {
public:
    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::RMADSDK;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::RMADSDK;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::RMADSDK;
    // 0 none, 2 an ad-mediation SDK; not read by this build.
    int IOSBannerPlatform = 2, IOSInstPlatform = 2, IOSVideoAdPlatform = 2;
    std::map<std::string, std::string> AdConfigureIDs;
    AIM_FIELDS(ScriptableRMADConfig, AndroidBannerPlatform, AndroidInstPlatform,
               AndroidVideoPlatform, IOSBannerPlatform, IOSInstPlatform, IOSVideoAdPlatform)

    // The resource "RMAdConfigData"; nothing when it is missing or unreadable.
    static std::optional<ScriptableRMADConfig> Load();
    // Fills AdConfigureIDs from "AndroidConfig/RMADLocalData"; a bad file is logged and the
    // ids stay as they were.
    void LoadConfigureJson();
    // The id whose key equals `key` ignoring case; nothing when there is none.
    std::optional<std::string> GetAdConfigureID(const std::string& key) const;
};

}  // namespace com::brisel::rivenmarks::plugin
