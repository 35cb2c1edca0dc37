// RivenmarksAppRate: the bridge to the app-rating library, with its pause and focus logging.
#pragma once

#include <memory>

#include "framework/ApplicationHook.h"
#include "framework/Singleton.h"
#include "menus/services/AppRateLibrary.h"

namespace com::brisel::rivenmarks {

class RivenmarksAppRate : public SingletonMono<RivenmarksAppRate> {
public:
    static constexpr const char* JAVA_CLASS =
        "com.brisel.rivenmarks_payment_java.appreview.AppRate";

    // Binds the library with a one-day reminder. Without a library (no rating on this
    // platform) it only notes that, and later calls do nothing.
    static void Init();
    // Logs "Show RateApp" and asks the library; its answer is not used.
    static void ShowRateApp();
    static void AppGoesToBackground(bool isInBackground);

    static bool IsPCEditor() { return isPCEditor; }
    // The library the bridge calls; a DesktopAppRateLibrary until another is installed.
    // nullptr means the platform has none.
    static void InstallLibrary(std::shared_ptr<IAppRateLibrary> library);
    static void ResetForTests();

    void OnApplicationPause(bool state);
    void OnApplicationFocus(bool state);
    void OnApplicationQuit() {}
    bool IsPause() const { return isPause; }
    bool IsFocus() const { return isFocus; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static IAppRateLibrary* Library();

    static inline bool isPCEditor = false;
    static inline bool libraryChosen = false;
    static inline std::shared_ptr<IAppRateLibrary> library;

    bool isPause = false;
    bool isFocus = false;
    ApplicationHook hook;
};

}  // namespace com::brisel::rivenmarks
