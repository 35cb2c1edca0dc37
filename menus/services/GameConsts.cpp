// GameConsts: links chosen by platform from the publisher's settings.
#include "menus/services/GameConsts.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/JsonDepth.h"
#include "engine/platform/Application.h"
#include "framework/RMCoreUtils.h"

namespace {

// Chooses the store, review, privacy and website links for the running platform, partly from fixed
// store addresses and partly from a settings file under the assets path. The file is read on first
// need and kept for the process, so later edits show only after a restart. Settings that cannot be
// read become empty strings, and Open returns false for an empty link.
struct Links {
    std::string website, privacyPolicy, privacyPolicyInternational, iosPrivacyPolicy, iosStoreId,
        adApplicationId;
};

// Read once; a missing or bad file leaves the links empty (nothing opens).
const Links& Settings() {
    // A static local is initialized once, even when several threads arrive together.
    static const Links links = [] {
        Links l;
        std::string path =
            engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), "config/links.json");
        try {
            if (!engine::Files::Exists(path)) return l;
            std::string text = engine::Files::ReadAllText(path);
            // Both limits are checked on the raw text before parsing builds anything from it. A
            // text of 65536 bytes still passes the size check; one byte more gives empty links.
            if (text.size() > 65536 || engine::JsonNestsDeeperThan(text)) return l;
            auto j = nlohmann::json::parse(text);
            // A missing key or a value that is not a string gives an empty string, so one bad
            // entry does not cost the others.
            auto get = [&](const char* key) {
                return j.contains(key) && j[key].is_string() ? j[key].get<std::string>() : "";
            };
            // The order must match the declaration order in Links: all six are strings, so a
            // swapped pair would still compile.
            l = {get("website"),          get("privacyPolicy"), get("privacyPolicyInternational"),
                 get("iosPrivacyPolicy"), get("iosStoreId"),    get("adApplicationId")};
        } catch (const std::exception& e) {
            // The links are assigned only after parsing succeeds, so after an error here they are
            // still empty.
            engine::Log::Error(std::string("config/links.json: ") + e.what());
        }
        return l;
    }();
    return links;
}

engine::RuntimePlatform Platform() {
    return engine::Application::Platform();
}

}  // namespace

std::string GameConsts::BUNDLE_ID() {
    static const std::string id = engine::Application::Identifier();
    return id;
}

std::string GameConsts::GAME_INFO_URL() {
    switch (Platform()) {
        case engine::RuntimePlatform::Android:
            return "https://play.google.com/store/apps/details?id=" + BUNDLE_ID();
        case engine::RuntimePlatform::IPhonePlayer:
            return "https://apps.apple.com/app/id" + Settings().iosStoreId;
        default:
            return Settings().website;
    }
}

std::string GameConsts::GAME_REVIEW_URL() {
    switch (Platform()) {
        case engine::RuntimePlatform::Android:
            return GAME_INFO_URL();
        case engine::RuntimePlatform::IPhonePlayer:
            return "https://apps.apple.com/app/id" + Settings().iosStoreId + "?action=write-review";
        default:
            return Settings().website;
    }
}

std::string GameConsts::GAME_PP_URL() {
    switch (Platform()) {
        case engine::RuntimePlatform::Android:
            // IsCn selects between two policies on Android only; the other platforms have one link
            // each.
            return RMCoreUtils::GetGameConf().IsCn ? Settings().privacyPolicy
                                                   : Settings().privacyPolicyInternational;
        case engine::RuntimePlatform::IPhonePlayer:
            return Settings().iosPrivacyPolicy;
        default:
            return Settings().website;
    }
}

bool GameConsts::Open(const std::string& url) {
    if (url.empty()) return false;
    return engine::Application::OpenURL(url);
}
