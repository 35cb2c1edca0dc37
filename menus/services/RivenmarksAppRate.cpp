// RivenmarksAppRate: library binding, the rating request and the lifecycle logging.
#include "menus/services/RivenmarksAppRate.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "menus/services/GameConsts.h"

namespace com::brisel::rivenmarks {

// Connects the game to an app-rating library and keeps pause and focus flags. The choice of
// library is settled on first need: off mobile a desktop one is made, while a mobile platform has
// none unless InstallLibrary supplied it. Init configures the chosen library, or records in
// isPCEditor that there is none, and ShowRateApp goes by that flag.
IAppRateLibrary* RivenmarksAppRate::Library() {
    if (!libraryChosen) {
        libraryChosen = true;
        if (!engine::Application::IsMobilePlatform())
            library = std::make_shared<DesktopAppRateLibrary>(GameConsts::GAME_REVIEW_URL());
    }
    return library.get();
}

void RivenmarksAppRate::InstallLibrary(std::shared_ptr<IAppRateLibrary> lib) {
    library = std::move(lib);
    // Even a null library counts as a choice, so Library() will not put the desktop one in its
    // place.
    libraryChosen = true;
}

void RivenmarksAppRate::ResetForTests() {
    isPCEditor = false;
    libraryChosen = false;
    library.reset();
}

void RivenmarksAppRate::Init() {
    Instance();  // the component that hears pause and focus changes
    IAppRateLibrary* lib = Library();
    if (!lib) {
        isPCEditor = true;
        return;
    }
    isPCEditor = false;
    lib->With();
    lib->SetRemindInterval(1);
}

void RivenmarksAppRate::ShowRateApp() {
    IAppRateLibrary* lib = Library();
    // The flag dates from the last Init: a library installed after an Init that found none is not
    // asked until Init runs again.
    if (isPCEditor || !lib) return;
    engine::Log::Info("Show RateApp");
    (void)lib->ShowRateDialogIfMeetsConditions();
}

void RivenmarksAppRate::AppGoesToBackground(bool) {
    engine::Log::Info("AppGoesToBackground");
}

void RivenmarksAppRate::Awake() {
    hook.Attach(this);
}

void RivenmarksAppRate::OnDestroy() {
    // Detached before the base class clean-up, so the hook no longer refers to a component being
    // destroyed.
    hook.Detach();
    SingletonMono<RivenmarksAppRate>::OnDestroy();
}

void RivenmarksAppRate::OnApplicationPause(bool state) {
    isPause = state;
    if (state)
        isFocus = true;
    else
        AppGoesToBackground(true);
    isPause = true;
}

void RivenmarksAppRate::OnApplicationFocus(bool state) {
    isFocus = state;
    if (state) {
        AppGoesToBackground(false);
        isPause = false;
        isFocus = false;
    } else if (isPause) {
        isFocus = true;
    }
}

}  // namespace com::brisel::rivenmarks
