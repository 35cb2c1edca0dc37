// App services: focus/pause/quit notifications, links, reachability, language, frame rate.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/FakeApplication.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Drives a fake application through focus, pause and quit changes and checks what components and
// plain callbacks hear, then checks link filtering, reachability, language and frame-rate queries.
// The Recorder component and one test's lambda append words to a shared log, so the order of its
// entries is the order of delivery. State is changed through the FakeApplication member or the
// static Application setters and read back through static Application calls.
class Recorder : public ApplicationListener {
public:
    // Has to be set right after AddComponent, because the callbacks write through it without a
    // null check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

class ApplicationTest : public ::testing::Test {
protected:
    std::vector<std::string> log;  // outlives the listeners that write to it
    Harness harness;
    // Declared last and so destroyed first, before the harness and the log.
    FakeApplication app;
};

TEST_F(ApplicationTest, ComponentsAndCallbacksHearFocusPauseAndQuit) {
    auto* r = GameObject::Create("R")->AddComponent<Recorder>();
    r->log = &log;
    int id = Application::AddFocusListener([&](bool f) { log.push_back(f ? "cb+" : "cb-"); });
    app.Pause(true);
    app.Focus(false);
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    app.Focus(true);
    app.Pause(false);
    Application::RemoveListener(id);
    // The callback was removed just before, so this change adds a single "blur" and no second
    // "cb-".
    app.Focus(false);
    app.RequestQuit();
    app.RequestQuit();  // quit listeners run once
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "cb-", "focus", "cb+", "resume",
                                             "blur", "quit"}));
}

TEST_F(ApplicationTest, InactiveAndDestroyedListenersHearNothing) {
    // Registered before the recorder, so it runs first within the same raise.
    Ref<GameObject> victim;
    // Stays false for the first focus change, so that the inactive case is tested while the
    // recorder still exists.
    bool armed = false;
    int killer = Application::AddFocusListener([&](bool) {
        // The Ref turns false once its object is destroyed, which makes the later focus change
        // harmless although armed is still true.
        if (armed && victim) Object::DestroyImmediate(victim.Get());
    });
    auto* go = GameObject::Create("R");
    go->AddComponent<Recorder>()->log = &log;
    victim = go;
    go->SetActive(false);
    app.Focus(false);
    EXPECT_TRUE(log.empty());
    // Active again, so only its destruction can explain the silence during the next change.
    go->SetActive(true);
    armed = true;
    app.Focus(true);  // the recorder dies mid-raise and is not called
    app.Focus(false);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(victim);
    Application::RemoveListener(killer);  // it holds this test's locals
}

TEST_F(ApplicationTest, OpenUrlTakesOnlyPlainHttpLinks) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.org/a?b=c", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.org/ --new-window", false},
        {"https://x.org/\n", false},
        {"", false},
        {"-https://x", false},
    };
    for (auto& c : cases) EXPECT_EQ(Application::OpenURL(c.url), c.opened) << c.url;
    // Accepted links are kept in call order and with their spelling unchanged; refused ones leave
    // no entry.
    EXPECT_EQ(Application::OpenedUrls(),
              (std::vector<std::string>{"https://example.org/a?b=c", "HTTP://example.org"}));
}

TEST_F(ApplicationTest, ReachabilityLanguageAndFixedFacts) {
    EXPECT_EQ(Application::InternetReachability(),
              NetworkReachability::ReachableViaLocalAreaNetwork);
    app.SetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(Application::InternetReachability(), NetworkReachability::NotReachable);

    struct Case {
        const char* code;
        SystemLanguage lang;
    } cases[] = {{"ja", SystemLanguage::Japanese},
                 {"zh-Hans", SystemLanguage::ChineseSimplified},
                 {"zh-Hant", SystemLanguage::ChineseTraditional},
                 {"en", SystemLanguage::English},
                 {"", SystemLanguage::Unknown}};
    for (auto& c : cases) {
        app.SetSystemLanguage(c.code);
        EXPECT_EQ(Application::GetSystemLanguage(), c.lang) << c.code;
    }
    EXPECT_EQ(Application::Platform(), RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(Application::IsMobilePlatform());
    EXPECT_FALSE(Application::Version().empty());
    EXPECT_FALSE(Application::DeviceModel().empty());
    EXPECT_NE(Application::OperatingSystem().find("Linux"), std::string::npos);
}

// The language part is kept while encoding and modifier are dropped, so "en_US.UTF-8@euro" gives
// "en". For Chinese the territory decides the script: TW gives "zh-Hant" and CN gives "zh-Hans".
// The "C" locale names no language and gives an empty code.
TEST_F(ApplicationTest, SystemLanguageFromTheEnvironment) {
    struct Case {
        const char* lang;
        const char* code;
    } cases[] = {{"ja_JP.UTF-8", "ja"},
                 {"zh_TW.UTF-8", "zh-Hant"},
                 {"zh_CN", "zh-Hans"},
                 {"C", ""},
                 {"en_US.UTF-8@euro", "en"}};
    const char* oldAll = getenv("LC_ALL");
    // Copied before the loop because setenv may invalidate the text getenv returned. Afterwards
    // oldAll only tells whether the variable was set at all, which keeps unset and empty apart.
    std::string saved = oldAll ? oldAll : "";
    for (auto& c : cases) {
        setenv("LC_ALL", c.lang, 1);
        EXPECT_EQ(Application::SystemLanguageCode(), c.code) << c.lang;
    }
    if (oldAll)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(ApplicationTest, TargetFrameRateIsTheMainLoopsOwn) {
    Application::SetTargetFrameRate(60);
    EXPECT_EQ(Application::TargetFrameRate(), 60);
    // A rate as high as 1200 is read back as it was given, without a cap.
    Application::SetTargetFrameRate(1200);
    EXPECT_EQ(Application::TargetFrameRate(), 1200);
}

}  // namespace
}  // namespace engine
