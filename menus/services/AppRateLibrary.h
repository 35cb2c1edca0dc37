// AppRateLibrary: the app-rating library as RivenmarksAppRate calls it, a desktop one that asks
// through the in-game alert, and a recording stand-in for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace com::brisel::rivenmarks {

class IAppRateLibrary {
public:
    virtual ~IAppRateLibrary() = default;
    // Binds the library to the running app.
    virtual void With() = 0;
    // Days between reminders after "Later".
    virtual void SetRemindInterval(int days) = 0;
    // The library's own rules decide; true when a dialog was shown.
    virtual bool ShowRateDialogIfMeetsConditions() = 0;
};

// Shows a rating question through the alert dialog; "Rate now" opens the store page when one
// is set. Asks at most once per process, and never after the player chose "Rate now".
class DesktopAppRateLibrary : public IAppRateLibrary {
public:
    explicit DesktopAppRateLibrary(std::string storeUrl = "") : storeUrl(std::move(storeUrl)) {}
    void With() override { bound = true; }
    void SetRemindInterval(int days) override { remindInterval = days; }
    bool ShowRateDialogIfMeetsConditions() override;

private:
    std::string storeUrl;
    bool bound = false;
    int remindInterval = 0;
    bool askedThisProcess = false;
    bool rated = false;
};

// Records each call; shows nothing and answers `answer`.
class RecordingAppRateLibrary : public IAppRateLibrary {
public:
    void With() override { calls.push_back("with"); }
    void SetRemindInterval(int days) override {
        calls.push_back("setRemindInterval(" + std::to_string(days) + ")");
    }
    bool ShowRateDialogIfMeetsConditions() override {
        calls.push_back("showRateDialogIfMeetsConditions");
        return answer;
    }
    const std::vector<std::string>& Calls() const { return calls; }
    bool answer = true;

private:
    std::vector<std::string> calls;
};

}  // namespace com::brisel::rivenmarks
