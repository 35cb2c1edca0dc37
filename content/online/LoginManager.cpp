// LoginManager: "device.dat", the device login and the cached account.
#include "content/online/LoginManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "engine/io/Guid.h"
#include "engine/net/BackendClient.h"
#include "engine/platform/Application.h"
#include "framework/storage/CompressedSerializer.h"

namespace {

using engine::backend::BackendClient;

// What the process remembers between calls. The identity is empty until UniqueId is first called,
// the account until a login or an account request succeeds.
struct State {
    std::optional<LoginManager::LoginIdentity> identity;
    std::optional<engine::backend::UserAccountInfo> account;
};

State& S() {
    // Built at the first call, so it is ready even for code that runs during static
    // initialisation.
    static State state;
    return state;
}

bool IsBlank(const std::string& text) {
    // unsigned char matters: std::isspace is undefined for the negative values that bytes past
    // 0x7F have where char is signed.
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

// The id is the account's only key: no one else on the machine may read it, nor its backup.
constexpr engine::WriteOptions kOwnerOnly{true};

engine::BackedUpFile IdentityFile() {
    return engine::BackedUpFile(LoginManager::FilePath());
}

// Serves both as the reader and as the test of whether a file is worth keeping, so loading and
// backing up agree on what a valid identity is. A blank id counts as none.
std::optional<LoginManager::LoginIdentity> ReadIdentity(std::span<const uint8_t> bytes) {
    auto identity = CompressedSerializer::Deserialize<LoginManager::LoginIdentity>(bytes);
    if (identity && IsBlank(identity->uniqueId)) identity.reset();
    return identity;
}

std::optional<LoginManager::LoginIdentity> LoadIdentity() {
    std::optional<LoginManager::LoginIdentity> identity;
    IdentityFile().LoadAndRepair(
        [&](std::span<const uint8_t> bytes) {
            // Stores the result and reports whether it is usable in one step; false rejects these
            // bytes, so the backup gets its turn. When both are rejected, identity is left empty.
            return (identity = ReadIdentity(bytes)).has_value();
        },
        kOwnerOnly);
    return identity;
}

}  // namespace

std::string LoginManager::FilePath() {
    return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(), FileLoginInfo);
}

// Looks in memory, then in the file or its backup, and only then draws a new GUID. The order
// matters because a new id means a new account at the backend.
std::string LoginManager::UniqueId() {
    State& s = S();
    if (!s.identity) s.identity = LoadIdentity();
    if (!s.identity) {
        LoginIdentity fresh{engine::Guid::NewGuid().ToString('D')};
        try {
            // The data folder may not exist yet on a first run, and the save needs it.
            engine::Files::CreateDirectories(engine::AppPaths::PersistentDataPath());
            // A damaged file never becomes the backup.
            IdentityFile().SaveWithCopy(
                CompressedSerializer::Serialize(fresh),
                [](std::span<const uint8_t> bytes) { return ReadIdentity(bytes).has_value(); },
                kOwnerOnly);
        } catch (const std::exception& e) {
            engine::Log::Exception(e.what());  // the id still serves this process
        }
        // Set whether or not the save worked, so later calls return this id and do not draw
        // another.
        s.identity = fresh;
    }
    return s.identity->LoginId();
}

bool LoginManager::IsLoggedIn() {
    // The backend has two separate logins, client and entity; one without the other does not count
    // as logged in.
    return BackendClient::IsClientLoggedIn() && BackendClient::IsEntityLoggedIn();
}

const std::optional<engine::backend::UserAccountInfo>& LoginManager::AccountInfo() {
    return S().account;
}

void LoginManager::PerformSilentLogin(AccountCallback onSuccess, ErrorCallback onError) {
    engine::backend::AndroidDeviceLoginRequest request;
    request.AndroidDeviceId = UniqueId();
    request.AndroidDevice = engine::Application::DeviceModel();
    request.OS = engine::Application::OperatingSystem();
    request.CreateAccount = true;
    // Asks for the account record along with the login, which spares a second request before the
    // account can be cached.
    request.GetUserAccountInfo = true;
    BackendClient::LoginWithAndroidDeviceID(
        request,
        [onSuccess, onError](const engine::backend::LoginResult& result) {
            engine::backend::UserAccountInfo account;
            if (result.AccountInfo) {
                account = *result.AccountInfo;
            } else {
                // An answer without the record still yields an account, with only its id filled
                // in. It is cached like a full one, so RetrieveUserAccountInfo then answers from
                // it and does not ask the backend.
                account.PlayFabId = result.PlayFabId;
            }
            // Stored before the callback runs, so the callback can already use AccountInfo.
            S().account = account;
            if (onSuccess) onSuccess(account);
        },
        [onError](const engine::backend::BackendError& error) {
            if (onError) onError(error);
        });
}

void LoginManager::RetrieveUserAccountInfo(AccountCallback onSuccess, ErrorCallback onError) {
    if (S().account) {
        // A copy, because the callback may call Logout, which would empty the cached account while
        // the callback still reads it.
        auto account = *S().account;
        if (onSuccess) onSuccess(account);
        return;
    }
    // A failure leaves the cache empty, so the next call asks the backend again.
    BackendClient::GetAccountInfo(
        [onSuccess](const engine::backend::UserAccountInfo& account) {
            S().account = account;
            if (onSuccess) onSuccess(account);
        },
        [onError](const engine::backend::BackendError& error) {
            if (onError) onError(error);
        });
}

void LoginManager::Logout() {
    S().account.reset();
    BackendClient::ForgetAllCredentials();
    // A file that cannot be deleted is only logged; by then the account and credentials in memory
    // are already forgotten.
    try {
        IdentityFile().Delete();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
}

void LoginManager::DeleteAccount(ErrorCallback) {
    throw std::logic_error("LoginManager::DeleteAccount is not implemented");
}

void LoginManager::ResetForTests() {
    // With the identity gone from memory, the next UniqueId reads the file again, as a new process
    // would.
    S() = State{};
}
