// RMCoreUtils: the makers' utility calls (reached through the Java bridge), the package
// configuration "GameConf.json", and Base64 text helpers.
#pragma once

#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"

class RMCoreUtils {
public:
    static inline const std::string JAVA_CLASS = "com.brisel.rmjniutils.rmcoreutils.RMCoreUtils";
    static inline const std::string JNIAPKHELPER_PACKAGE_NAME =
        "com.brisel.rmjniutils.rmcoreutils.apk";
    static inline const std::string JNIAPKHELPER_CLASS_NAME = "RMApkUtils";
    static inline const std::string JNIAPKHELPER_METHOD_getDataFromAssets = "getDataFromAssets";
    static inline const std::string JNIAPKHELPER_METHOD_getDataFromAPK = "getDataFromAPK";
    // The engine's player class, whose static "currentActivity" is the running activity.
    static inline const std::string PLAYER_CLASS = "engine.player.PlayerActivity";
    static std::string ApkHelperClass() {
        return JNIAPKHELPER_PACKAGE_NAME + "." + JNIAPKHELPER_CLASS_NAME;
    }

    // Read from "GameConf.json"; a missing member keeps its default.
    struct GameConf {
        bool ShowQuenbyAd = true;
        bool ShowExternalLinks = true;
        bool ShowContact = true;
        bool EnableFcm = false;
        bool IsCn = true;
        std::string AnalyticsChannelID = "AppStore";
        AIM_FIELDS(GameConf, ShowQuenbyAd, ShowExternalLinks, ShowContact, EnableFcm, IsCn,
                   AnalyticsChannelID)
    };

    class Encrypter {
    public:
        // UTF-8 is the only text encoding this build uses.
        static std::string Base64Encode(const std::string& source);
        // Throws std::invalid_argument (the platform's format error) on text that is not Base64.
        static std::string Base64Decode(const std::string& result);
    };

    static void BroadcastCommand(int code, const std::string& command);
    static void UnlockAchievement(const std::string& achievementId);
    static void ShowAchievement();
    static void SocialShare(const std::string& title, const std::string& desc,
                            const std::string& url, const std::string& imagePath);
    static std::string ReadTextFileFromAssets(const std::string& fileName);
    static std::string EncodeBase64(const std::string& value);
    static std::string DecodeBase64(const std::string& value);
    static std::string GetDeviceCRC();
    static std::string GetAppName();
    static std::string GetAppVersion();
    static bool IsDebugVersion();
    static bool JoinQQGroup();
    static void ShowAlertDialog(const std::string& title, const std::string& desc);
    static void ExecApplicationQuit();
    static bool IsAppOnDevice(const std::string& packageName);
    static std::vector<uint8_t> GetDataFromAssets(const std::string& fileName);
    static std::vector<uint8_t> GetDataFromAPK(const std::string& fileName);

    // 32 lower-case hex digits of the MD5 of the UTF-8 bytes.
    static std::string GetMD5Hash(const std::string& msg);
    static bool isChineseUser();
    // Read anew on every call; any problem gives the defaults.
    static GameConf GetGameConf();

    // The text the share sheet gets: "{desc} {url}", or with a title "【{title}】\n{desc} {url}".
    static std::string ShareText(const std::string& title, const std::string& desc,
                                 const std::string& url);

    // Serves the utility and package-helper classes on the desktop: assets from the packaged
    // assets folder, name and version from the build, alerts in-game, quit through the main
    // loop, the share sheet as an in-game panel that copies the text to the clipboard.
    static void InstallDesktopBridge();
};
