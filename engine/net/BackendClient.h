// Client of the hosted backend's public REST API (login, account, user-content catalogue).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/net/BackendRecords.h"

namespace engine::backend {

using ErrorCallback = std::function<void(const BackendError&)>;
template <class T>
using ResultCallback = std::function<void(const T&)>;
using DoneCallback = std::function<void()>;

struct AndroidDeviceLoginRequest {
    std::string AndroidDeviceId;
    std::string AndroidDevice;  // device model text
    std::string OS;             // operating-system text
    bool CreateAccount = true;
    bool GetUserAccountInfo = true;  // InfoRequestParameters.GetUserAccountInfo
};

struct CustomIdLoginRequest {
    std::string CustomId;
    bool CreateAccount = true;
    bool GetUserAccountInfo = true;
};

// Every call posts JSON to <base URL>/<API>/<Call> and answers once, through one of its two
// callbacks, on the main thread in a later frame. A call without an answer for 60 s fails with
// HttpCode 0. The session ticket and entity token live in memory only: never logged, never
// written anywhere.
class BackendClient {
public:
    // Settings in the engine's key-value store.
    static constexpr const char* kBaseUrlKey = "backend.baseUrl";
    static constexpr const char* kTitleIdKey = "backend.titleId";
    static constexpr const char* kDefaultBaseUrl = "http://127.0.0.1:8787";

    // The base URL setting when set; else, with a title id set, the hosted backend's
    // "https://<titleId>.playfabapi.com"; else the local stand-in server.
    static std::string BaseUrl();
    static std::string TitleId();

    // A client login (session ticket) is held.
    static bool IsClientLoggedIn();
    // An entity token is held (needed by the catalogue calls).
    static bool IsEntityLoggedIn();
    static EntityKey LoggedInEntity();
    static void ForgetAllCredentials();

    static void LoginWithAndroidDeviceID(const AndroidDeviceLoginRequest& request,
                                         ResultCallback<LoginResult> onSuccess,
                                         ErrorCallback onError);
    static void LoginWithCustomID(const CustomIdLoginRequest& request,
                                  ResultCallback<LoginResult> onSuccess, ErrorCallback onError);
    static void GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess, ErrorCallback onError);
    // Refreshes the entity token with the session ticket.
    static void GetEntityToken(ResultCallback<EntityKey> onSuccess, ErrorCallback onError);

    // The authentication service's Delete (POST /GameServerIdentity/Delete, no fields), which
    // the game sends to delete the signed-in account. Credentials are forgotten on success.
    static void Delete(DoneCallback onSuccess, ErrorCallback onError);

    // The upload URLs answer in the order the backend gives, each naming its file.
    static void CreateUploadUrls(const std::vector<std::string>& fileNames,
                                 ResultCallback<std::vector<UploadUrl>> onSuccess,
                                 ErrorCallback onError);
    static void CreateDraftItem(const CatalogItem& item, bool publish,
                                ResultCallback<CatalogItem> onSuccess, ErrorCallback onError);
    static void UpdateDraftItem(const CatalogItem& item, bool publish,
                                ResultCallback<CatalogItem> onSuccess, ErrorCallback onError);
    static void PublishDraftItem(const std::string& id, DoneCallback onSuccess,
                                 ErrorCallback onError);
    static void SearchItems(const SearchItemsRequest& request, ResultCallback<ItemPage> onSuccess,
                            ErrorCallback onError);
    // The caller's own items, drafts and published.
    static void GetEntityDraftItems(const DraftItemsRequest& request,
                                    ResultCallback<ItemPage> onSuccess, ErrorCallback onError);
    static void GetItem(const std::string& id, ResultCallback<CatalogItem> onSuccess,
                        ErrorCallback onError);
    static void DeleteItem(const std::string& id, DoneCallback onSuccess, ErrorCallback onError);
    // Rating 1 to 5; one review per player and item, replaced by a later one.
    static void ReviewItem(const std::string& id, int rating, DoneCallback onSuccess,
                           ErrorCallback onError);
};

}  // namespace engine::backend
