// App services on the desktop, fed by the window's app events.
#include "engine/platform/Application.h"

#include <fcntl.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/DesktopApp.h"

namespace engine {
namespace {

// Gives the app its lifecycle events, quit handling, version, link opening, language and system
// names. One AppState, made on the first call to S(), relays the window's AppEvents into the app's
// own lists, which ApplicationListener objects join for their lifetime. An engine reset empties
// those lists and drops the overrides, but keeps the relays and the values read from the config
// file.
struct AppState {
    AppEventList<bool> focus;
    AppEventList<bool> pause;
    AppEventList<> quit;
    bool subscribed = false;
    bool listening = false;
    bool quitting = false;
    bool configRead = false;
    std::string version = "1.0.0";
    std::string identifier = "com.brisel.aimtrainer";
    std::optional<NetworkReachability> reachability;
    std::optional<std::string> language;
    bool recordUrls = false;
    std::vector<std::string> openedUrls;
};

// Declared early because RunQuit uses S(), while the quit relay set up inside S() calls RunQuit.
AppState& S();

// Closing the window and Application::Quit both end here. The flag is set before raising, so a
// listener that asks to quit again does not start a second round; listeners hear of it once until
// a reset.
void RunQuit() {
    if (S().quitting) return;
    S().quitting = true;
    S().quit.Raise();
}

AppState& S() {
    static auto* s = new AppState();  // listeners may be removed during exit
    // Subscribed once and left in place by the reset handler below; a second subscription would
    // deliver each event twice.
    if (!s->subscribed) {
        s->subscribed = true;
        AppEvents::OnFocus().Add([](bool f) { S().focus.Raise(f); });
        AppEvents::OnPause().Add([](bool p) { S().pause.Raise(p); });
        AppEvents::OnQuitRequested().Add([] { RunQuit(); });
    }
    if (!s->listening) {
        s->listening = true;
        Runtime::AddResetListener([] {
            AppState& a = *s;
            // Clear leaves a list's id counter alone, so an id kept from before the reset cannot
            // remove a listener added after it.
            a.focus.Clear();
            a.pause.Clear();
            a.quit.Clear();
            a.quitting = false;
            a.reachability.reset();
            a.language.reset();
            a.recordUrls = false;
            a.openedUrls.clear();
        });
    }
    return *s;
}

void ReadConfig() {
    AppState& a = S();
    if (a.configRead) return;
    // Set before reading, so a missing or broken file is not tried again and the defaults stand.
    a.configRead = true;
    std::string path = AppPaths::Combine(AppPaths::AssetsPath(), "config/app.json");
    if (!Files::Exists(path)) return;
    try {
        auto j = nlohmann::json::parse(Files::ReadAllText(path));
        // A missing key or a value that is not a string keeps the default.
        if (j.contains("version") && j["version"].is_string()) a.version = j["version"];
        if (j.contains("identifier") && j["identifier"].is_string()) a.identifier = j["identifier"];
    } catch (const std::exception& e) {
        Log::Error(std::string("Application: cannot read config/app.json: ") + e.what());
    }
}

// Follows the POSIX order of precedence, in which LC_ALL overrides the others; a variable set to
// nothing counts as unset.
std::string EnvLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) return v;
    }
    return "";
}

// "ja_JP.UTF-8" → "ja"; "zh_TW" → "zh-Hant"; "zh_CN" → "zh-Hans"; "C"/"POSIX" → "".
std::string TagOf(std::string posix) {
    // Cuts off the encoding and the modifier: "de_DE.UTF-8" and "de_DE@euro" both become "de_DE".
    if (auto dot = posix.find_first_of(".@"); dot != std::string::npos) posix.resize(dot);
    if (posix.empty() || posix == "C" || posix == "POSIX") return "";
    std::string lang = posix.substr(0, posix.find_first_of("_-"));
    std::string region = posix.size() > lang.size() ? posix.substr(lang.size() + 1) : "";
    // The cast matters: tolower is undefined for negative char values.
    for (auto& c : lang) c = char(std::tolower(static_cast<unsigned char>(c)));
    if (lang == "zh") {
        if (region == "TW" || region == "HK" || region == "MO" || region == "Hant")
            return "zh-Hant";
        // Any other region, or none at all, counts as simplified: "zh_SG" and plain "zh" both end
        // here.
        return "zh-Hans";
    }
    return lang;
}

}  // namespace

std::string Application::Version() {
    ReadConfig();
    return S().version;
}

std::string Application::Identifier() {
    ReadConfig();
    return S().identifier;
}

RuntimePlatform Application::Platform() {
    return RuntimePlatform::LinuxPlayer;
}
bool Application::IsMobilePlatform() {
    return false;
}

NetworkReachability Application::InternetReachability() {
    // The network is not probed; without an override the answer is a local network connection.
    return S().reachability.value_or(NetworkReachability::ReachableViaLocalAreaNetwork);
}
void Application::SetInternetReachabilityOverride(std::optional<NetworkReachability> value) {
    S().reachability = value;
}

int Application::TargetFrameRate() {
    return DesktopApp::TargetFrameRate();
}
void Application::SetTargetFrameRate(int fps) {
    DesktopApp::SetTargetFrameRate(fps);
}

bool Application::IsFocused() {
    // Focus and pause are read straight from AppEvents, so they do not depend on when S() first
    // subscribed.
    return AppEvents::HasFocus();
}
bool Application::IsPaused() {
    return AppEvents::IsPaused();
}

// Ids are kept apart per list by a tag in the low bits.
int Application::AddFocusListener(std::function<void(bool)> l) {
    // The id times four leaves room for the tag: list id 5 becomes 21 here, and RemoveListener
    // gets the list back from 21 % 4 = 1 and the id from 21 / 4 = 5.
    return S().focus.Add(std::move(l)) * 4 + 1;
}
int Application::AddPauseListener(std::function<void(bool)> l) {
    return S().pause.Add(std::move(l)) * 4 + 2;
}
int Application::AddQuitListener(std::function<void()> l) {
    return S().quit.Add(std::move(l)) * 4 + 3;
}
void Application::RemoveListener(int id) {
    // Zero and negative ids match no tag and are ignored.
    switch (id % 4) {
        case 1:
            S().focus.Remove(id / 4);
            break;
        case 2:
            S().pause.Remove(id / 4);
            break;
        case 3:
            S().quit.Remove(id / 4);
            break;
        default:
            break;
    }
}

void Application::Quit() {
    // Quit listeners run to completion before the desktop loop is told to stop.
    RunQuit();
    DesktopApp::Quit();
}

bool Application::IsQuitting() {
    // Already true while the quit listeners run, and stays so until a reset.
    return S().quitting;
}

bool Application::OpenURL(std::string_view url) {
    std::string lower(url.substr(0, 8));
    for (auto& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    bool scheme = lower.starts_with("http://") || lower.starts_with("https://");
    // Refuses spaces, control characters and DEL. Without the unsigned cast, bytes of 0x80 and up
    // could be negative and be refused as well.
    bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f;
    });
    if (!scheme || !clean) {
        Log::Warning("Application.OpenURL: refused a link that is not plain http or https");
        return false;
    }
    // Comes after the checks, so the record holds only links that would have been opened, and no
    // process is started.
    if (S().recordUrls) {
        S().openedUrls.emplace_back(url);
        return true;
    }
    // exec needs a writable, null-terminated string, which a string_view does not promise.
    std::string arg(url);
    // Fork twice so the browser launcher is never our zombie; exec with an argument vector.
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // A session of its own detaches the launcher from our terminal.
        setsid();
        if (fork() == 0) {
            // The launcher's input and output go to /dev/null, so its messages stay out of ours.
            int null = open("/dev/null", O_RDWR);
            if (null >= 0) {
                dup2(null, 0);
                dup2(null, 1);
                dup2(null, 2);
            }
            char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
            execvp("xdg-open", argv);
            // Reached only if exec fails. _exit skips the exit handlers and buffered output copied
            // from the parent process.
            _exit(127);
        }
        // The middle process leaves at once, so the launcher passes to a system process that reaps
        // it, and the wait below is short.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // True means the launch was handed over, not that xdg-open ran or the link was shown.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Application::SystemLanguageCode() {
    // An override is returned as given, without TagOf, so it should already look like "ja" or
    // "zh-Hant".
    if (S().language) return *S().language;
    return TagOf(EnvLanguage());
}

SystemLanguage Application::GetSystemLanguage() {
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"af", SystemLanguage::Afrikaans},
        {"ar", SystemLanguage::Arabic},
        {"eu", SystemLanguage::Basque},
        {"be", SystemLanguage::Belarusian},
        {"bg", SystemLanguage::Bulgarian},
        {"ca", SystemLanguage::Catalan},
        {"cs", SystemLanguage::Czech},
        {"da", SystemLanguage::Danish},
        {"nl", SystemLanguage::Dutch},
        {"en", SystemLanguage::English},
        {"et", SystemLanguage::Estonian},
        {"fo", SystemLanguage::Faroese},
        {"fi", SystemLanguage::Finnish},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"el", SystemLanguage::Greek},
        {"he", SystemLanguage::Hebrew},
        {"hu", SystemLanguage::Hungarian},
        {"is", SystemLanguage::Icelandic},
        {"id", SystemLanguage::Indonesian},
        {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"lv", SystemLanguage::Latvian},
        {"lt", SystemLanguage::Lithuanian},
        {"nb", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},
        {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},
        {"ro", SystemLanguage::Romanian},
        {"ru", SystemLanguage::Russian},
        {"sh", SystemLanguage::SerboCroatian},
        {"sk", SystemLanguage::Slovak},
        {"sl", SystemLanguage::Slovenian},
        {"es", SystemLanguage::Spanish},
        {"sv", SystemLanguage::Swedish},
        {"th", SystemLanguage::Thai},
        {"tr", SystemLanguage::Turkish},
        {"uk", SystemLanguage::Ukrainian},
        {"vi", SystemLanguage::Vietnamese},
        {"zh-Hans", SystemLanguage::ChineseSimplified},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"hi", SystemLanguage::Hindi},
    };
    std::string code = SystemLanguageCode();
    // Without a dash, find gives npos and the whole code is taken.
    std::string lang = code.substr(0, code.find('-'));
    // The full code goes first, so that "zh-Hant" and "zh-Hans" stay apart. The second pass tries
    // the language alone: "pt-BR" matches as "pt". An empty code matches nothing and gives
    // Unknown.
    for (auto& [tag, value] : table)
        if (code == tag) return value;
    for (auto& [tag, value] : table)
        if (lang == tag) return value;
    return SystemLanguage::Unknown;
}

std::string Application::DeviceModel() {
    std::ifstream f("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    // A missing, unreadable or empty product name falls through to the machine type, as in "PC
    // (x86_64)".
    if (f && std::getline(f, model) && !model.empty()) return model;
    utsname u{};
    if (uname(&u) == 0) return std::string("PC (") + u.machine + ")";
    return "PC";
}

std::string Application::OperatingSystem() {
    std::string pretty;
    std::ifstream f("/etc/os-release");
    for (std::string line; std::getline(f, line);)
        if (line.starts_with("PRETTY_NAME=")) {
            // 12 is the length of "PRETTY_NAME=". The loop goes on to the end of the file, so a
            // later entry would replace this one.
            pretty = line.substr(12);
            // Takes off the surrounding quotes; the size test keeps a lone quote from making the
            // length wrap below zero.
            if (pretty.size() >= 2 && pretty.front() == '"')
                pretty = pretty.substr(1, pretty.size() - 2);
        }
    utsname u{};
    std::string kernel = uname(&u) == 0 ? std::string("Linux ") + u.release : "Linux";
    return pretty.empty() ? kernel : kernel + " " + pretty;
}

void Application::SetSystemLanguageOverride(std::optional<std::string> code) {
    S().language = std::move(code);
}
void Application::SetRecordOpenedUrls(bool record) {
    // Switching recording off keeps the links noted so far; a reset clears them.
    S().recordUrls = record;
}
const std::vector<std::string>& Application::OpenedUrls() {
    return S().openedUrls;
}

// ---------------------------------------------------------------- ApplicationListener

ApplicationListener::ApplicationListener() : self(std::make_shared<ApplicationListener*>(this)) {
    // The callbacks share this small cell rather than holding the object itself. Raise walks a
    // copy of its list, so a callback may still be called after its removal; it then finds null in
    // the cell and does nothing.
    auto me = self;
    ids[0] = Application::AddFocusListener([me](bool f) {
        if (*me && (*me)->Listening()) (*me)->OnApplicationFocus(f);
    });
    ids[1] = Application::AddPauseListener([me](bool p) {
        if (*me && (*me)->Listening()) (*me)->OnApplicationPause(p);
    });
    ids[2] = Application::AddQuitListener([me] {
        if (*me && (*me)->Listening()) (*me)->OnApplicationQuit();
    });
}

// Emptying the cell silences callbacks in a raise already under way; removing the ids covers later
// raises.
ApplicationListener::~ApplicationListener() {
    *self = nullptr;
    for (int id : ids) Application::RemoveListener(id);
}

// A listener without a game object, or with an inactive one, misses the event; it is not delivered
// later.
bool ApplicationListener::Listening() const {
    return GetGameObject() && GetGameObject()->ActiveInHierarchy();
}

}  // namespace engine
