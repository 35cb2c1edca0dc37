// Backend calls over Http: the "data" envelope, error records and the in-memory credentials.
#include "engine/net/BackendClient.h"

#include <cctype>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"

namespace engine::backend {
namespace {

enum class Auth { None, Session, Entity, SessionOrEntity };

struct Credentials {
    std::string sessionTicket;
    std::string entityToken;
    EntityKey entity;
    bool resetRegistered = false;
};

Credentials& C() {
    static Credentials c;
    if (!c.resetRegistered) {
        c.resetRegistered = true;
        Runtime::AddResetListener([] { BackendClient::ForgetAllCredentials(); });
    }
    return c;
}

bool IsPlainTitleId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    return true;
}

std::string Str(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

BackendError MakeError(const std::string& endpoint, int httpCode, std::string name,
                       std::string message) {
    BackendError e;
    e.ApiEndpoint = endpoint;
    e.HttpCode = httpCode;
    e.Error = std::move(name);
    e.ErrorMessage = std::move(message);
    return e;
}

// Reads an error envelope: {"code", "status", "error", "errorCode", "errorMessage",
// "errorDetails"}; what is missing comes from the transfer.
BackendError ErrorFrom(const std::string& endpoint, const HttpResponse& r, const Json& body) {
    BackendError e = MakeError(endpoint, int(r.responseCode), "", r.error);
    if (r.result == HttpResult::ConnectionError) {
        e.Error = "ServiceUnavailable";
        return e;
    }
    if (body.is_object()) {
        if (auto it = body.find("code"); it != body.end() && it->is_number_integer())
            e.HttpCode = it->get<int>();
        e.HttpStatus = Str(body, "status");
        e.Error = Str(body, "error");
        if (auto it = body.find("errorCode"); it != body.end() && it->is_number_integer())
            e.ErrorCode = it->get<int>();
        if (auto m = Str(body, "errorMessage"); !m.empty()) e.ErrorMessage = m;
        if (auto it = body.find("errorDetails"); it != body.end() && it->is_object()) {
            for (auto& [field, list] : it->items()) {
                auto& out = e.ErrorDetails[field];
                if (list.is_array())
                    for (auto& m : list)
                        if (m.is_string()) out.push_back(m.get<std::string>());
            }
        }
    }
    if (e.Error.empty())
        e.Error = r.result == HttpResult::Success ? "InvalidResponse" : "ServiceError";
    if (e.ErrorMessage.empty()) e.ErrorMessage = "The backend gave no usable answer";
    return e;
}

void Call(const std::string& endpoint, const Json& request, Auth auth,
          std::function<void(const Json& data)> onData, ErrorCallback onError) {
    auto fail = [onError](BackendError e) {
        Http::Defer([onError, e = std::move(e)] {
            if (onError) onError(e);
        });
    };
    auto& c = C();
    HttpHeaders headers;
    bool haveSession = !c.sessionTicket.empty(), haveEntity = !c.entityToken.empty();
    if ((auth == Auth::Session && !haveSession) || (auth == Auth::Entity && !haveEntity) ||
        (auth == Auth::SessionOrEntity && !haveSession && !haveEntity)) {
        fail(MakeError(endpoint, 0, "NotLoggedIn", "Must be logged in to call this method"));
        return;
    }
    if (auth == Auth::Session || (auth == Auth::SessionOrEntity && haveSession))
        headers.emplace_back("X-Authorization", c.sessionTicket);
    else if (auth == Auth::Entity || auth == Auth::SessionOrEntity)
        headers.emplace_back("X-EntityToken", c.entityToken);

    Http::PostJson(BackendClient::BaseUrl() + endpoint, request.dump(), std::move(headers),
                   [endpoint, onData = std::move(onData), onError](const HttpResponse& r) {
                       Json body = Json::parse(r.body.begin(), r.body.end(), nullptr, false);
                       if (r.result == HttpResult::Success && body.is_object() &&
                           body.value("code", 0) == 200 && body.contains("data") &&
                           body["data"].is_object()) {
                           if (onData) onData(body["data"]);
                           return;
                       }
                       if (onError) onError(ErrorFrom(endpoint, r, body));
                   });
}

Json InfoRequestParameters(bool getUserAccountInfo) {
    return {{"GetUserAccountInfo", getUserAccountInfo}};
}

UserAccountInfo AccountFrom(const Json& j) {
    UserAccountInfo info;
    info.Raw = j;
    info.PlayFabId = Str(j, "PlayFabId");
    info.Created = Str(j, "Created");
    if (auto t = j.find("TitleInfo"); t != j.end() && t->is_object())
        if (auto a = t->find("TitlePlayerAccount"); a != t->end() && a->is_object())
            info.TitlePlayerAccount = {Str(*a, "Id"), Str(*a, "Type")};
    return info;
}

void KeepEntityToken(const Json& tokenRecord) {
    if (!tokenRecord.is_object()) return;
    auto& c = C();
    c.entityToken = Str(tokenRecord, "EntityToken");
    if (auto e = tokenRecord.find("Entity"); e != tokenRecord.end() && e->is_object())
        c.entity = {Str(*e, "Id"), Str(*e, "Type")};
}

void Login(const std::string& endpoint, Json request, ResultCallback<LoginResult> onSuccess,
           ErrorCallback onError) {
    request["TitleId"] = BackendClient::TitleId();
    Call(
        endpoint, request, Auth::None,
        [onSuccess](const Json& data) {
            auto& c = C();
            c.sessionTicket = Str(data, "SessionTicket");
            if (auto t = data.find("EntityToken"); t != data.end()) KeepEntityToken(*t);
            LoginResult result;
            result.PlayFabId = Str(data, "PlayFabId");
            result.NewlyCreated = data.value("NewlyCreated", false);
            result.Entity = c.entity;
            if (auto p = data.find("InfoResultPayload"); p != data.end() && p->is_object())
                if (auto a = p->find("AccountInfo"); a != p->end() && a->is_object())
                    result.AccountInfo = AccountFrom(*a);
            if (onSuccess) onSuccess(result);
        },
        onError);
}

ItemPage PageFrom(const Json& data) {
    ItemPage page;
    if (auto it = data.find("Items"); it != data.end() && it->is_array())
        for (auto& item : *it) page.Items.push_back(CatalogItem::FromJson(item));
    page.ContinuationToken = Str(data, "ContinuationToken");
    return page;
}

}  // namespace

std::string BackendClient::BaseUrl() {
    std::string url = KeyValueStore::GetString(kBaseUrlKey, "");
    while (!url.empty() && url.back() == '/') url.pop_back();
    if (!url.empty()) return url;
    std::string titleId = KeyValueStore::GetString(kTitleIdKey, "");
    if (!titleId.empty()) {
        // The title id becomes part of a host name: only a plain one is taken.
        if (IsPlainTitleId(titleId)) return "https://" + titleId + ".playfabapi.com";
        Log::Warning("Backend title id setting is not a plain id; using the local server");
    }
    return kDefaultBaseUrl;
}

std::string BackendClient::TitleId() {
    std::string titleId = KeyValueStore::GetString(kTitleIdKey, "");
    return IsPlainTitleId(titleId) ? titleId : std::string("local");
}

bool BackendClient::IsClientLoggedIn() {
    return !C().sessionTicket.empty();
}

bool BackendClient::IsEntityLoggedIn() {
    return !C().entityToken.empty();
}

EntityKey BackendClient::LoggedInEntity() {
    return C().entity;
}

void BackendClient::ForgetAllCredentials() {
    auto& c = C();
    c.sessionTicket.clear();
    c.entityToken.clear();
    c.entity = {};
}

void BackendClient::LoginWithAndroidDeviceID(const AndroidDeviceLoginRequest& r,
                                             ResultCallback<LoginResult> onSuccess,
                                             ErrorCallback onError) {
    Json request = {{"AndroidDevice", r.AndroidDevice},
                    {"OS", r.OS},
                    {"AndroidDeviceId", r.AndroidDeviceId},
                    {"CreateAccount", r.CreateAccount},
                    {"InfoRequestParameters", InfoRequestParameters(r.GetUserAccountInfo)}};
    Login("/Client/LoginWithAndroidDeviceID", std::move(request), std::move(onSuccess),
          std::move(onError));
}

void BackendClient::LoginWithCustomID(const CustomIdLoginRequest& r,
                                      ResultCallback<LoginResult> onSuccess,
                                      ErrorCallback onError) {
    Json request = {{"CustomId", r.CustomId},
                    {"CreateAccount", r.CreateAccount},
                    {"InfoRequestParameters", InfoRequestParameters(r.GetUserAccountInfo)}};
    Login("/Client/LoginWithCustomID", std::move(request), std::move(onSuccess),
          std::move(onError));
}

void BackendClient::GetAccountInfo(ResultCallback<UserAccountInfo> onSuccess,
                                   ErrorCallback onError) {
    Call(
        "/Client/GetAccountInfo", Json::object(), Auth::Session,
        [onSuccess](const Json& data) {
            auto it = data.find("AccountInfo");
            if (onSuccess) onSuccess(AccountFrom(it != data.end() ? *it : Json::object()));
        },
        std::move(onError));
}

void BackendClient::GetEntityToken(ResultCallback<EntityKey> onSuccess, ErrorCallback onError) {
    Call(
        "/Authentication/GetEntityToken", Json::object(), Auth::SessionOrEntity,
        [onSuccess](const Json& data) {
            KeepEntityToken(data);
            if (onSuccess) onSuccess(C().entity);
        },
        std::move(onError));
}

void BackendClient::Delete(DoneCallback onSuccess, ErrorCallback onError) {
    Call(
        "/GameServerIdentity/Delete", Json::object(), Auth::Entity,
        [onSuccess](const Json&) {
            BackendClient::ForgetAllCredentials();
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::CreateUploadUrls(const std::vector<std::string>& fileNames,
                                     ResultCallback<std::vector<UploadUrl>> onSuccess,
                                     ErrorCallback onError) {
    Json files = Json::array();
    for (auto& name : fileNames) files.push_back({{"FileName", name}});
    Call(
        "/Catalog/CreateUploadUrls", {{"Files", files}}, Auth::Entity,
        [onSuccess](const Json& data) {
            std::vector<UploadUrl> urls;
            if (auto it = data.find("UploadUrls"); it != data.end() && it->is_array()) {
                for (auto& u : *it) {
                    if (!u.is_object()) continue;
                    urls.push_back({Str(u, "FileName"), Str(u, "Id"), Str(u, "Url")});
                    Log::Info("Upload URL for " + urls.back().FileName + ": " +
                              Http::UrlForLog(urls.back().Url));
                }
            }
            if (onSuccess) onSuccess(urls);
        },
        std::move(onError));
}

void BackendClient::CreateDraftItem(const CatalogItem& item, bool publish,
                                    ResultCallback<CatalogItem> onSuccess, ErrorCallback onError) {
    Call(
        "/Catalog/CreateDraftItem", {{"Item", item.ToJson()}, {"Publish", publish}}, Auth::Entity,
        [onSuccess](const Json& data) {
            if (onSuccess) onSuccess(CatalogItem::FromJson(data.value("Item", Json::object())));
        },
        std::move(onError));
}

void BackendClient::UpdateDraftItem(const CatalogItem& item, bool publish,
                                    ResultCallback<CatalogItem> onSuccess, ErrorCallback onError) {
    Call(
        "/Catalog/UpdateDraftItem", {{"Item", item.ToJson()}, {"Publish", publish}}, Auth::Entity,
        [onSuccess](const Json& data) {
            if (onSuccess) onSuccess(CatalogItem::FromJson(data.value("Item", Json::object())));
        },
        std::move(onError));
}

void BackendClient::PublishDraftItem(const std::string& id, DoneCallback onSuccess,
                                     ErrorCallback onError) {
    Call(
        "/Catalog/PublishDraftItem", {{"Id", id}}, Auth::Entity,
        [onSuccess](const Json&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::SearchItems(const SearchItemsRequest& r, ResultCallback<ItemPage> onSuccess,
                                ErrorCallback onError) {
    Json request = {{"Count", r.Count}};
    if (!r.Search.empty()) request["Search"] = r.Search;
    if (!r.OrderBy.empty()) request["OrderBy"] = r.OrderBy;
    if (!r.Filter.empty()) request["Filter"] = r.Filter;
    if (!r.Select.empty()) request["Select"] = r.Select;
    if (!r.ContinuationToken.empty()) request["ContinuationToken"] = r.ContinuationToken;
    Call(
        "/Catalog/SearchItems", request, Auth::Entity,
        [onSuccess](const Json& data) {
            if (onSuccess) onSuccess(PageFrom(data));
        },
        std::move(onError));
}

void BackendClient::GetEntityDraftItems(const DraftItemsRequest& r,
                                        ResultCallback<ItemPage> onSuccess, ErrorCallback onError) {
    Json request = {{"Count", r.Count}};
    if (!r.Filter.empty()) request["Filter"] = r.Filter;
    if (!r.ContinuationToken.empty()) request["ContinuationToken"] = r.ContinuationToken;
    Call(
        "/Catalog/GetEntityDraftItems", request, Auth::Entity,
        [onSuccess](const Json& data) {
            if (onSuccess) onSuccess(PageFrom(data));
        },
        std::move(onError));
}

void BackendClient::GetItem(const std::string& id, ResultCallback<CatalogItem> onSuccess,
                            ErrorCallback onError) {
    Call(
        "/Catalog/GetItem", {{"Id", id}}, Auth::Entity,
        [onSuccess](const Json& data) {
            if (onSuccess) onSuccess(CatalogItem::FromJson(data.value("Item", Json::object())));
        },
        std::move(onError));
}

void BackendClient::DeleteItem(const std::string& id, DoneCallback onSuccess,
                               ErrorCallback onError) {
    Call(
        "/Catalog/DeleteItem", {{"Id", id}}, Auth::Entity,
        [onSuccess](const Json&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

void BackendClient::ReviewItem(const std::string& id, int rating, DoneCallback onSuccess,
                               ErrorCallback onError) {
    Call(
        "/Catalog/ReviewItem", {{"Id", id}, {"Review", {{"Rating", rating}}}}, Auth::Entity,
        [onSuccess](const Json&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

}  // namespace engine::backend
