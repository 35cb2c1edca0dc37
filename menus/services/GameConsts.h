// GameConsts: the app's store, review and privacy-policy links by platform, and the command
// codes of the utility library's broadcast call. The links are the publisher's settings, in
// "config/links.json" of the packaged assets.
#pragma once

#include <string>

class GameConsts {
public:
    static constexpr int OnLogin = 1000;
    static constexpr int OpenCadpa = 1001;
    static constexpr int OpenMoment = 1002;
    static constexpr int UnlockAchievement = 1003;
    static constexpr int ShowAchievement = 1004;

    static std::string BUNDLE_ID();
    static std::string GAME_INFO_URL();
    static std::string GAME_REVIEW_URL();
    static std::string GAME_PP_URL();

    // Opens one of the links above through the platform (http and https only; anything else
    // is refused and logged).
    static bool Open(const std::string& url);
};
