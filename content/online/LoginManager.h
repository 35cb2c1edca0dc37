// LoginManager: the device's anonymous login to the backend and the signed-in account.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/io/JsonSerializer.h"
#include "engine/net/BackendRecords.h"

class LoginManager {
public:
    // "device.dat": the compressed record {"uniqueId": "<GUID>"}, readable by its owner only,
    // with its backup "device.dat.bak".
    static constexpr const char* FileLoginInfo = "device.dat";

    struct LoginIdentity {
        std::string uniqueId;
        // "" when the record holds none.
        std::string LoginId() const { return uniqueId; }
        AIM_FIELDS(LoginIdentity, uniqueId)
    };

    using AccountCallback = std::function<void(const engine::backend::UserAccountInfo&)>;
    using ErrorCallback = std::function<void(const engine::backend::BackendError&)>;

    // The device's id: read from "device.dat" once per process (from its backup when the file
    // is missing, unreadable or blank, which then repairs it); when neither holds one, a new
    // GUID, written at once.
    static std::string UniqueId();
    // The backend client holds a valid client login.
    static bool IsLoggedIn();
    static bool HasAccountInfo() { return AccountInfo().has_value(); }
    static const std::optional<engine::backend::UserAccountInfo>& AccountInfo();

    // The device login (account created when missing); stores and passes on the account.
    static void PerformSilentLogin(AccountCallback onSuccess, ErrorCallback onError);
    // With the account cached, answers at once (before returning); else asks the backend.
    static void RetrieveUserAccountInfo(AccountCallback onSuccess, ErrorCallback onError);
    // Forgets the account and every credential, and deletes "device.dat" and its backup.
    static void Logout();
    // Not implemented: throws std::logic_error.
    static void DeleteAccount(ErrorCallback onError);

    static std::string FilePath();
    // Forgets the identity and account in memory (tests; a new process).
    static void ResetForTests();
};
