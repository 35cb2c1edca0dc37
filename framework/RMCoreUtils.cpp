// RMCoreUtils: the utility calls through the Java bridge, their fallbacks, and the desktop
// side of the bridge.
#include "framework/RMCoreUtils.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "engine/io/Hash.h"
#include "engine/io/Utf8.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeAlert.h"
#include "framework/FrameworkUtils.h"

#ifndef AIM_APP_NAME
// Only a fallback for builds that do not define the name themselves; the desktop getAppName
// handler returns it.
#define AIM_APP_NAME "Aim Trainer"
#endif
#ifndef AIM_APP_VERSION
#define AIM_APP_VERSION "1.0.0"
#endif

using engine::JavaBridge;
using engine::JavaValue;

namespace {

// Callers evaluate this while building an argument list, before CallOr is entered, so an exception
// from it is outside CallOr's try. That is why wrappers that pass the activity and promise a
// fallback have a try of their own.
JavaValue Activity() {
    return JavaBridge::GetStaticObject(RMCoreUtils::PLAYER_CLASS, "currentActivity");
}

// The calls that have a fallback: any error of the Java side gives it, silently.
template <class T>
T CallOr(T fallback, const std::string& method, std::vector<JavaValue> args) {
    // The fallback serves twice: As receives it for the conversion of the result, and the catch
    // returns it when the call or the conversion throws.
    try {
        return JavaBridge::As<T>(JavaBridge::CallStatic(RMCoreUtils::JAVA_CLASS, method, args),
                                 fallback);
    } catch (...) {
        return fallback;
    }
}

// A missing argument reads as "", so the desktop handlers can index without checking how many
// arguments came.
std::string Arg(const std::vector<JavaValue>& args, size_t i) {
    return i < args.size() ? JavaBridge::As<std::string>(args[i], "") : "";
}

// Package assets are plain names or relative paths inside the assets folder, never outside.
std::string AssetPath(const std::string& fileName) {
    // The ".." test looks anywhere in the name, not just at whole path parts: "conf/a.json"
    // passes, while "../a.json" and also "a..b.json" throw. An embedded NUL is refused because C
    // file calls would end the path there.
    if (fileName.empty() || fileName.front() == '/' || fileName.find("..") != std::string::npos ||
        fileName.find('\0') != std::string::npos || fileName.find('\\') != std::string::npos)
        throw engine::JavaException("not a package asset: " + fileName);
    return engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), fileName);
}

}  // namespace

std::string RMCoreUtils::Encrypter::Base64Encode(const std::string& source) {
    return engine::Base64::Encode(source);
}

// The two kinds of bad input end differently. Text that is not Base64 throws, but valid Base64
// whose bytes are not UTF-8 gives back the input unchanged: "/w==" decodes to the single byte
// 0xFF, so "/w==" itself is returned.
std::string RMCoreUtils::Encrypter::Base64Decode(const std::string& result) {
    auto bytes = engine::Base64::TryDecode(result);
    if (!bytes) throw std::invalid_argument("The input is not a valid Base-64 string");
    std::string text(bytes->begin(), bytes->end());
    return engine::Utf8::IsValid(text) ? text : result;
}

// Nothing is caught here, so a bridge error reaches the caller, also through UnlockAchievement and
// ShowAchievement. The code travels at index 1, where the desktop handler looks for it.
void RMCoreUtils::BroadcastCommand(int code, const std::string& command) {
    JavaBridge::CallStatic(JAVA_CLASS, "broadcastCommand", {Activity(), code, command});
}

void RMCoreUtils::UnlockAchievement(const std::string& achievementId) {
    // Logged before the call, so the line appears even when the broadcast throws.
    engine::Log::Info("UnlockAchievement: " + achievementId);
    BroadcastCommand(1003, achievementId);
}

void RMCoreUtils::ShowAchievement() {
    BroadcastCommand(1004, "");
}

std::string RMCoreUtils::ShareText(const std::string& title, const std::string& desc,
                                   const std::string& url) {
    // The space before the url is added even when desc is empty. Title "Hi", desc "Play" and url
    // "u" give "【Hi】", a line break, then "Play u"; without the title the result is just "Play u".
    if (title.empty()) return desc + " " + url;
    return "\xE3\x80\x90" + title + "\xE3\x80\x91\n" + desc + " " + url;
}

void RMCoreUtils::SocialShare(const std::string& title, const std::string& desc,
                              const std::string& url, const std::string& imagePath) {
    JavaBridge::CallStatic(JAVA_CLASS, "openShareDialog",
                           {Activity(), ShareText(title, desc, url), imagePath});
}

std::string RMCoreUtils::ReadTextFileFromAssets(const std::string& fileName) {
    try {
        // A failed call and an empty file both come back as "", so callers cannot tell them apart;
        // GetGameConf treats either as no configuration.
        return CallOr<std::string>("", "readTextFileFromAssets", {Activity(), fileName});
    } catch (...) {
        return "";
    }
}

std::string RMCoreUtils::EncodeBase64(const std::string& value) {
    // No activity is passed, so the value sits at index 0, unlike in the calls that put the
    // activity first.
    return CallOr<std::string>("", "encodeBase64", {value});
}

std::string RMCoreUtils::DecodeBase64(const std::string& value) {
    return CallOr<std::string>("", "decodeBase64", {value});
}

std::string RMCoreUtils::GetDeviceCRC() {
    try {
        return CallOr<std::string>("unknown", "getDeviceCRC", {Activity()});
    } catch (...) {
        return "unknown";
    }
}

std::string RMCoreUtils::GetAppName() {
    try {
        return CallOr<std::string>("unknown", "getAppName", {Activity()});
    } catch (...) {
        return "unknown";
    }
}

std::string RMCoreUtils::GetAppVersion() {
    try {
        return CallOr<std::string>("unknown", "getAppVersion", {Activity()});
    } catch (...) {
        return "unknown";
    }
}

bool RMCoreUtils::IsDebugVersion() {
    try {
        return CallOr<bool>(false, "isDebugVersion", {Activity()});
    } catch (...) {
        return false;
    }
}

bool RMCoreUtils::JoinQQGroup() {
    try {
        // This is a call on the activity object itself, not a static one on JAVA_CLASS. A false
        // result can mean either a refusal or a failed call.
        auto activity = JavaBridge::As<engine::JavaObjectRef>(Activity(), {});
        return JavaBridge::As<bool>(JavaBridge::CallInstance(activity, "joinQQGroup"), false);
    } catch (...) {
        return false;
    }
}

void RMCoreUtils::ShowAlertDialog(const std::string& title, const std::string& desc) {
    try {
        JavaBridge::CallStatic(JAVA_CLASS, "showAlertDialog", {Activity(), title, desc});
    } catch (...) {
    }
}

void RMCoreUtils::ExecApplicationQuit() {
    JavaBridge::CallStatic(JAVA_CLASS, "execApplicationQuit");
}

bool RMCoreUtils::IsAppOnDevice(const std::string& packageName) {
    // The false given to As does not cover a call that throws; unlike IsDebugVersion, this lets
    // the exception through to the caller.
    return JavaBridge::As<bool>(
        JavaBridge::CallStatic(JAVA_CLASS, "isAppOnDevice", {Activity(), packageName}), false);
}

std::vector<uint8_t> RMCoreUtils::GetDataFromAssets(const std::string& fileName) {
    return JavaBridge::As<std::vector<uint8_t>>(
        JavaBridge::CallStatic(ApkHelperClass(), JNIAPKHELPER_METHOD_getDataFromAssets,
                               {Activity(), fileName}),
        {});
}

std::vector<uint8_t> RMCoreUtils::GetDataFromAPK(const std::string& fileName) {
    return JavaBridge::As<std::vector<uint8_t>>(
        JavaBridge::CallStatic(ApkHelperClass(), JNIAPKHELPER_METHOD_getDataFromAPK,
                               {Activity(), fileName}),
        {});
}

std::string RMCoreUtils::GetMD5Hash(const std::string& msg) {
    return engine::Hash::Md5Hex(msg);
}

bool RMCoreUtils::isChineseUser() {
    // Every other system language, other forms of Chinese included, gives false.
    return engine::Application::GetSystemLanguage() == engine::SystemLanguage::ChineseSimplified;
}

RMCoreUtils::GameConf RMCoreUtils::GetGameConf() {
    try {
        std::string text = ReadTextFileFromAssets("GameConf.json");
        // Defaults come back by three routes: empty text here, JSON "null" as an empty optional
        // below, and malformed or too deeply nested JSON through the catch.
        if (text.empty()) return {};
        auto conf = com::brisel::rivenmarks::FrameworkUtils::JsonDeserialize<GameConf>(text);
        return conf ? *conf : GameConf{};
    } catch (...) {
        return {};
    }
}

// On the desktop this has to run before the wrappers above are used. Each handler reads its
// arguments at the positions its wrapper sends them, so the two must change together.
void RMCoreUtils::InstallDesktopBridge() {
    // The reference merely fills the activity's slot; none of the handlers below reads it.
    JavaBridge::Register(PLAYER_CLASS, "currentActivity",
                         [](const auto&) { return engine::JavaObjectRef{PLAYER_CLASS}; });
    auto serve = [](const std::string& method, JavaBridge::Method m) {
        JavaBridge::Register(JAVA_CLASS, method, std::move(m));
    };
    serve("readTextFileFromAssets", [](const std::vector<JavaValue>& a) -> JavaValue {
        std::string path = AssetPath(Arg(a, 1));
        // A missing file gives "" without an error, whereas a name refused by AssetPath throws and
        // becomes "" only in CallOr.
        return engine::Files::Exists(path) ? engine::Files::ReadAllText(path) : std::string();
    });
    serve("encodeBase64", [](const std::vector<JavaValue>& a) -> JavaValue {
        return engine::Base64::Encode(Arg(a, 0));
    });
    serve("decodeBase64", [](const std::vector<JavaValue>& a) -> JavaValue {
        auto bytes = engine::Base64::TryDecode(Arg(a, 0));
        // Decoded bytes are returned without the UTF-8 check that Encrypter::Base64Decode makes,
        // and invalid Base64 gives "" instead of throwing.
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    });
    serve("getDeviceCRC", [](const auto&) -> JavaValue {
        // The value depends on model and system alone, so two machines that agree in both get the
        // same 32 digits.
        return engine::Hash::Md5Hex(engine::Application::DeviceModel() + "|" +
                                    engine::Application::OperatingSystem());
    });
    serve("getAppName", [](const auto&) -> JavaValue { return std::string(AIM_APP_NAME); });
    serve("getAppVersion", [](const auto&) -> JavaValue { return std::string(AIM_APP_VERSION); });
    serve("isDebugVersion", [](const auto&) -> JavaValue {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    });
    serve("showAlertDialog", [](const std::vector<JavaValue>& a) -> JavaValue {
        engine::NativeAlert::Show(Arg(a, 1), Arg(a, 2), {"OK"}, nullptr);
        return {};
    });
    serve("execApplicationQuit", [](const auto&) -> JavaValue {
        engine::Application::Quit();
        return {};
    });
    serve("isAppOnDevice", [](const auto&) -> JavaValue { return false; });
    serve("broadcastCommand", [](const std::vector<JavaValue>& a) -> JavaValue {
        // Only the code is logged, not the command: UnlockAchievement("a1") leaves
        // "broadcastCommand 1003". A missing code is logged as 0.
        engine::Log::Info("broadcastCommand " +
                          std::to_string(a.size() > 1 ? JavaBridge::As<int>(a[1], 0) : 0));
        return {};
    });
    // The share sheet: the text is copied to the clipboard and shown with the picture's path.
    serve("openShareDialog", [](const std::vector<JavaValue>& a) -> JavaValue {
        std::string text = Arg(a, 1), image = Arg(a, 2);
        engine::Clipboard::SetText(text);
        engine::NativeAlert::Show("Share", text + "\n\n" + image + "\n(text copied to the clipboard)",
                                  {"OK"}, nullptr);
        return {};
    });
    // One handler backs both package methods, so on the desktop GetDataFromAPK reads from the
    // assets folder too. There is no existence check as in readTextFileFromAssets; a missing file
    // is left to ReadAllBytes.
    auto assetBytes = [](const std::vector<JavaValue>& a) -> JavaValue {
        return engine::Files::ReadAllBytes(AssetPath(Arg(a, 1)));
    };
    JavaBridge::Register(ApkHelperClass(), JNIAPKHELPER_METHOD_getDataFromAssets, assetBytes);
    JavaBridge::Register(ApkHelperClass(), JNIAPKHELPER_METHOD_getDataFromAPK, assetBytes);
}
