// Application: app services (version, identifier, platform, reachability, frame rate,
// focus/pause/quit notifications, quitting, opening links, system language, device text).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer };
enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};
enum class SystemLanguage {
    Afrikaans,
    Arabic,
    Basque,
    Belarusian,
    Bulgarian,
    Catalan,
    Chinese,
    Czech,
    Danish,
    Dutch,
    English,
    Estonian,
    Faroese,
    Finnish,
    French,
    German,
    Greek,
    Hebrew,
    Hungarian,
    Icelandic,
    Indonesian,
    Italian,
    Japanese,
    Korean,
    Latvian,
    Lithuanian,
    Norwegian,
    Polish,
    Portuguese,
    Romanian,
    Russian,
    SerboCroatian,
    Slovak,
    Slovenian,
    Spanish,
    Swedish,
    Thai,
    Turkish,
    Ukrainian,
    Vietnamese,
    ChineseSimplified,
    ChineseTraditional,
    Hindi,
    Unknown
};

class Application {
public:
    // From "config/app.json" in the assets folder ({"version":…,"identifier":…}) when it
    // exists, else "1.0.0" and "com.brisel.aimtrainer".
    static std::string Version();
    static std::string Identifier();
    static RuntimePlatform Platform();
    static bool IsMobilePlatform();

    // The desktop assumes a network; tests may override it (nullopt restores that).
    static NetworkReachability InternetReachability();
    static void SetInternetReachabilityOverride(std::optional<NetworkReachability> value);

    // Frames per second the main loop aims at; -1 or 0: unlimited.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);

    static bool IsFocused();
    static bool IsPaused();
    // Listeners get each change; ids for the Remove calls. Safe to change while raised.
    static int AddFocusListener(std::function<void(bool hasFocus)> listener);
    static int AddPauseListener(std::function<void(bool paused)> listener);
    static int AddQuitListener(std::function<void()> listener);
    static void RemoveListener(int id);

    // Runs the quit listeners once and ends the main loop after this frame.
    static void Quit();
    static bool IsQuitting();

    // Opens an http or https link in the desktop's browser (xdg-open, started without a
    // shell). Any other scheme, or a link with spaces or control characters, is refused.
    static bool OpenURL(std::string_view url);

    // From LC_ALL, LC_MESSAGES or LANG ("ja_JP.UTF-8" → Japanese, code "ja").
    static SystemLanguage GetSystemLanguage();
    // A language tag: "en", "ja", "zh-Hans", "zh-Hant"; "" when unknown.
    static std::string SystemLanguageCode();
    static std::string DeviceModel();
    static std::string OperatingSystem();

    // Test hooks: a system language tag ("" restores the environment's), and links recorded
    // instead of opened.
    static void SetSystemLanguageOverride(std::optional<std::string> code);
    static void SetRecordOpenedUrls(bool record);
    static const std::vector<std::string>& OpenedUrls();
};

// A component told of focus, pause and quit while its object is active in the hierarchy.
class ApplicationListener : public Component {
public:
    ApplicationListener();
    ~ApplicationListener() override;

protected:
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

private:
    bool Listening() const;
    // Cleared when this dies: a raise in progress may still hold the callbacks.
    std::shared_ptr<ApplicationListener*> self;
    int ids[3] = {0, 0, 0};
};

}  // namespace engine
