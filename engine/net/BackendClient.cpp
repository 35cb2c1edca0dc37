// Backend calls over Http: the "data" envelope, error records and the in-memory credentials.
#include "engine/net/BackendClient.h"

#include <cctype>
#include <optional>
#include <stdexcept>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"

namespace engine::backend {
namespace {

// Turns typed backend operations into JSON posts and delivers typed results or error records
// through callbacks. Requests go through Call, by way of Login or CallDone where those fit; it
// picks the credential header, checks the answer's envelope and runs a reader over its "data".
// Login and token answers fill one in-memory credentials record that later calls read, so a login
// has to succeed first. Catalog calls need the entity token, which comes with a login answer or
// from GetEntityToken. Readers report bad answers by throwing, and Call turns that into an error
// callback.
enum class Auth { None, Session, Entity, SessionOrEntity };

// The ticket and the token are independent: either can be empty while the other is set, and an
// empty string means not held.
struct Credentials {
    std::string sessionTicket;
    std::string entityToken;
    EntityKey entity;
    // Left alone by ForgetAllCredentials, so clearing the credentials does not lead to a second
    // listener.
    bool resetRegistered = false;
};

// The single access point to the credentials. First use also registers the reset listener, so
// stored logins do not outlive a runtime reset.
Credentials& C() {
    static Credentials c;
    if (!c.resetRegistered) {
        // Set before registering, because the listener itself comes back through C().
        c.resetRegistered = true;
        Runtime::AddResetListener([] { BackendClient::ForgetAllCredentials(); });
    }
    return c;
}

// Accepts 1 to 32 letters or digits. Dots, slashes, colons and the like are refused, since they
// could change which host a URL built from the id points to. The cast matters because isalnum is
// undefined for negative char values.
bool IsPlainTitleId(const std::string& id) {
    if (id.empty() || id.size() > 32) return false;
    for (char ch : id)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return false;
    return true;
}

// A missing key and a value of another type both read as an empty string, so callers need a single
// emptiness test.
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
    // Without a connection there is no answer to read, so the error keeps the transfer's own
    // message and the body is ignored.
    if (r.result == HttpResult::ConnectionError) {
        e.Error = "ServiceUnavailable";
        return e;
    }
    if (body.is_object()) {
        // A code in the body replaces the HTTP one, but a missing or non-integer code leaves the
        // transfer's value standing.
        if (auto it = body.find("code"); it != body.end() && it->is_number_integer())
            e.HttpCode = it->get<int>();
        e.HttpStatus = Str(body, "status");
        e.Error = Str(body, "error");
        if (auto it = body.find("errorCode"); it != body.end() && it->is_number_integer())
            e.ErrorCode = it->get<int>();
        // Overwrites the transfer's message just when the body has something to say.
        if (auto m = Str(body, "errorMessage"); !m.empty()) e.ErrorMessage = m;
        if (auto it = body.find("errorDetails"); it != body.end() && it->is_object()) {
            for (auto& [field, list] : it->items()) {
                // The entry is created before the list is looked at, so a field is still named
                // when its messages are not an array. Entries that are not strings are dropped.
                auto& out = e.ErrorDetails[field];
                if (list.is_array())
                    for (auto& m : list)
                        if (m.is_string()) out.push_back(m.get<std::string>());
            }
        }
    }
    // Reached with no name when the body had none. A transfer that succeeded but brought, say, an
    // HTML page becomes InvalidResponse; a failed one becomes ServiceError.
    if (e.Error.empty())
        e.Error = r.result == HttpResult::Success ? "InvalidResponse" : "ServiceError";
    if (e.ErrorMessage.empty()) e.ErrorMessage = "The backend gave no usable answer";
    return e;
}

// The body of an answer, or a discarded value when it is not JSON, nests too deep or would take
// too much memory.
Json ParseAnswer(const HttpResponse& r) {
    // The view borrows r.body without copying, so parsing has to finish while r is alive.
    std::string_view text(reinterpret_cast<const char*>(r.body.data()), r.body.size());
    return ParseJsonBounded<Json>(text);
}

// Success takes a good transfer, an integer "code" of 200 and an object under "data". {"code":
// 200} alone fails. Call relies on this check before it indexes body["data"].
bool IsSuccessEnvelope(const HttpResponse& r, const Json& body) {
    if (r.result != HttpResult::Success || !body.is_object()) return false;
    auto code = body.find("code");
    auto data = body.find("data");
    return code != body.end() && code->is_number_integer() && code->get<int64_t>() == 200 &&
           data != body.end() && data->is_object();
}

// Sends one call. `read` turns the answer's "data" into T; when it throws (a field of the
// wrong type) the call fails with InvalidResponse. Exactly one of the callbacks runs, once.
template <class T>
void Call(const std::string& endpoint, const Json& request, Auth auth,
          std::function<T(const Json& data)> read, ResultCallback<T> onSuccess,
          ErrorCallback onError) {
    // Hands the error to Http::Defer instead of calling onError directly. The lambda holds its own
    // copies, so it does not depend on Call's locals.
    auto fail = [onError](BackendError e) {
        Http::Defer([onError, e = std::move(e)] {
            if (onError) onError(e);
        });
    };
    auto& c = C();
    HttpHeaders headers;
    bool haveSession = !c.sessionTicket.empty(), haveEntity = !c.entityToken.empty();
    // Refuses before anything is sent when the needed credential is absent. The HTTP code 0 in
    // this error shows that no transfer took place.
    if ((auth == Auth::Session && !haveSession) || (auth == Auth::Entity && !haveEntity) ||
        (auth == Auth::SessionOrEntity && !haveSession && !haveEntity)) {
        fail(MakeError(endpoint, 0, "NotLoggedIn", "Must be logged in to call this method"));
        return;
    }
    // When either credential will do, the session ticket wins and the entity token is the
    // fallback. Auth::None matches neither branch, so logins carry no credential header.
    if (auth == Auth::Session || (auth == Auth::SessionOrEntity && haveSession))
        headers.emplace_back("X-Authorization", c.sessionTicket);
    else if (auth == Auth::Entity || auth == Auth::SessionOrEntity)
        headers.emplace_back("X-EntityToken", c.entityToken);

    // The request is serialized here and the endpoint is captured by copy, as the caller's objects
    // may be gone when the answer arrives.
    Http::PostJson(
        BackendClient::BaseUrl() + endpoint, request.dump(), std::move(headers),
        [endpoint, read = std::move(read), onSuccess = std::move(onSuccess),
         onError](const HttpResponse& r) {
            Json body = ParseAnswer(r);
            if (!IsSuccessEnvelope(r, body)) {
                if (onError) onError(ErrorFrom(endpoint, r, body));
                return;
            }
            // Filled inside the try but used after it. An exception thrown by the caller's own
            // onSuccess is therefore not mistaken for an unreadable answer, and onError does not
            // run after onSuccess.
            std::optional<T> value;
            try {
                value = read(body["data"]);
            } catch (const std::exception& e) {
                // The exact reason, such as the field named by Missing, goes to the log; the
                // caller gets a general message.
                Log::Warning("Backend answer of " + endpoint + " not understood: " + e.what());
                if (onError)
                    onError(MakeError(endpoint, int(r.responseCode), "InvalidResponse",
                                      "The backend's answer has an unexpected shape"));
                return;
            }
            if (onSuccess) onSuccess(*value);
        });
}

// Calls whose answer carries nothing the caller reads.
void CallDone(const std::string& endpoint, const Json& request, Auth auth,
              std::function<void(const Json&)> onData, DoneCallback onSuccess,
              ErrorCallback onError) {
    // Call needs a value type, so bool stands in for "no result" and its value is ignored.
    Call<bool>(
        endpoint, request, auth,
        [onData = std::move(onData)](const Json& data) {
            // Runs as part of reading the answer, so its effects are in place before onSuccess,
            // and an exception from it makes the call fail.
            if (onData) onData(data);
            return true;
        },
        [onSuccess = std::move(onSuccess)](const bool&) {
            if (onSuccess) onSuccess();
        },
        std::move(onError));
}

// The inner pair starts with a string, so Json builds an object such as {"GetUserAccountInfo":
// true}, not an array.
Json InfoRequestParameters(bool getUserAccountInfo) {
    return {{"GetUserAccountInfo", getUserAccountInfo}};
}

// Tolerant by design of its lookups: absent parts stay empty instead of failing the call, and Raw
// keeps the full record for fields not picked out here.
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

// Expects the record that holds both "EntityToken" and "Entity". A value that is not an object
// changes nothing, and a record without "Entity" leaves the stored entity as it was.
void KeepEntityToken(const Json& tokenRecord) {
    if (!tokenRecord.is_object()) return;
    auto& c = C();
    c.entityToken = Str(tokenRecord, "EntityToken");
    if (auto e = tokenRecord.find("Entity"); e != tokenRecord.end() && e->is_object())
        c.entity = {Str(*e, "Id"), Str(*e, "Type")};
}

// Ends a reader by throwing; Call catches it and reports InvalidResponse. Being noreturn, it lets
// readers use the iterator right after the check.
[[noreturn]] void Missing(const char* field) {
    throw std::runtime_error(std::string("the answer lacks ") + field);
}

// Shared by the login variants, which differ in endpoint and request fields. The request is taken
// by value so that the title id can be added here.
void Login(const std::string& endpoint, Json request, ResultCallback<LoginResult> onSuccess,
           ErrorCallback onError) {
    request["TitleId"] = BackendClient::TitleId();
    Call<LoginResult>(
        endpoint, request, Auth::None,
        [](const Json& data) {
            // Ticket and player id are required, while the account info and the entity token are
            // optional.
            std::string ticket = Str(data, "SessionTicket");
            if (ticket.empty()) Missing("SessionTicket");
            LoginResult result;
            result.PlayFabId = Str(data, "PlayFabId");
            if (result.PlayFabId.empty()) Missing("PlayFabId");
            // Absent means false, but a value of the wrong type throws and fails the login.
            result.NewlyCreated = data.value("NewlyCreated", false);
            if (auto p = data.find("InfoResultPayload"); p != data.end() && p->is_object())
                if (auto a = p->find("AccountInfo"); a != p->end() && a->is_object())
                    result.AccountInfo = AccountFrom(*a);
            // Credentials are kept only once the whole answer has been read.
            auto& c = C();
            c.sessionTicket = ticket;
            if (auto t = data.find("EntityToken"); t != data.end()) KeepEntityToken(*t);
            // Read back from the credentials, so it has to follow KeepEntityToken.
            result.Entity = c.entity;
            return result;
        },
        std::move(onSuccess), std::move(onError));
}

// Missing or null "Items" is an empty page, another non-array value is an error, and entries that
// are not objects are skipped. The page can thus hold fewer items than the answer listed.
ItemPage PageFrom(const Json& data) {
    ItemPage page;
    if (auto it = data.find("Items"); it != data.end() && !it->is_null()) {
        if (!it->is_array()) Missing("Items as a list");
        for (auto& item : *it)
            if (item.is_object()) page.Items.push_back(CatalogItem::FromJson(item));
    }
    page.ContinuationToken = Str(data, "ContinuationToken");
    return page;
}

}  // namespace

// Tries the configured URL, then a host made from the title id, then the built-in default.
// Settings are read on every call, so a change applies from the next request.
std::string BackendClient::BaseUrl() {
    // Endpoints begin with a slash, so trailing ones are removed to avoid doubling. A setting made
    // up of slashes alone ends up empty and counts as unset.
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

// Applies the same check as BaseUrl, so an id refused for the host name is not sent in login
// requests either; "local" goes instead.
std::string BackendClient::TitleId() {
    std::string titleId = KeyValueStore::GetString(kTitleIdKey, "");
    return IsPlainTitleId(titleId) ? titleId : std::string("local");
}

// Tests that a ticket is held; the backend is not asked whether it still accepts it.
bool BackendClient::IsClientLoggedIn() {
    return !C().sessionTicket.empty();
}

bool BackendClient::IsEntityLoggedIn() {
    return !C().entityToken.empty();
}

// Returns a copy, with empty fields when no entity has been stored.
EntityKey BackendClient::LoggedInEntity() {
    return C().entity;
}

// Clears local state without contacting the backend. It serves as the reset listener and as the
// last step of Delete.
void BackendClient::ForgetAllCredentials() {
    auto& c = C();
    c.sessionTicket.clear();
    c.entityToken.clear();
    c.entity = {};
}

void BackendClient::LoginWithAndroidDeviceID(const AndroidDeviceLoginRequest& r,
                                             ResultCallback<LoginResult> onSuccess,
                                             ErrorCallback onError) {
    // Field names are the backend's JSON keys; Login adds "TitleId" to them.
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
    Call<UserAccountInfo>(
        "/Client/GetAccountInfo", Json::object(), Auth::Session,
        [](const Json& data) {
            auto it = data.find("AccountInfo");
            // Here the account record is the whole point of the call, so its absence is an error,
            // whereas a login tolerates it.
            if (it == data.end() || !it->is_object()) Missing("AccountInfo");
            return AccountFrom(*it);
        },
        std::move(onSuccess), std::move(onError));
}

// Works with either credential, so it can obtain a first entity token from a session or renew one
// with the current token.
void BackendClient::GetEntityToken(ResultCallback<EntityKey> onSuccess, ErrorCallback onError) {
    Call<EntityKey>(
        "/Authentication/GetEntityToken", Json::object(), Auth::SessionOrEntity,
        [](const Json& data) {
            // Checked before storing, so an answer without a token leaves the held credentials
            // untouched. The data itself is the token record here; a login nests that record one
            // level down under "EntityToken".
            if (Str(data, "EntityToken").empty()) Missing("EntityToken");
            KeepEntityToken(data);
            return C().entity;
        },
        std::move(onSuccess), std::move(onError));
}

void BackendClient::Delete(DoneCallback onSuccess, ErrorCallback onError) {
    // The credentials are dropped while the answer is read, so onSuccess already sees a logged-out
    // client. A failed call keeps them.
    CallDone(
        "/GameServerIdentity/Delete", Json::object(), Auth::Entity,
        [](const Json&) { BackendClient::ForgetAllCredentials(); }, std::move(onSuccess),
        std::move(onError));
}

void BackendClient::CreateUploadUrls(const std::vector<std::string>& fileNames,
                                     ResultCallback<std::vector<UploadUrl>> onSuccess,
                                     ErrorCallback onError) {
    // Created as an array explicitly, so an empty name list is sent as [] and not as null.
    Json files = Json::array();
    for (auto& name : fileNames) files.push_back({{"FileName", name}});
    Call<std::vector<UploadUrl>>(
        "/Catalog/CreateUploadUrls", {{"Files", files}}, Auth::Entity,
        [](const Json& data) {
            auto it = data.find("UploadUrls");
            if (it == data.end() || !it->is_array()) Missing("UploadUrls");
            std::vector<UploadUrl> urls;
            for (auto& u : *it) {
                // Skipped entries make the result shorter than the request, so match URLs to files
                // by FileName, not by position.
                if (!u.is_object()) continue;
                urls.push_back({Str(u, "FileName"), Str(u, "Id"), Str(u, "Url")});
                // Logs what Http::UrlForLog makes of the URL, not the URL itself.
                Log::Info("Upload URL for " + urls.back().FileName + ": " +
                          Http::UrlForLog(urls.back().Url));
            }
            return urls;
        },
        std::move(onSuccess), std::move(onError));
}

namespace {

// An answer's "Item", which must carry the item's id.
CatalogItem ItemFrom(const Json& data) {
    auto it = data.find("Item");
    // The tests run left to right, so the iterator is dereferenced after it is known to be valid.
    // An item without an id fails the call, since later calls address items by id.
    if (it == data.end() || !it->is_object() || Str(*it, "Id").empty()) Missing("Item.Id");
    return CatalogItem::FromJson(*it);
}

}  // namespace

void BackendClient::CreateDraftItem(const CatalogItem& item, bool publish,
                                    ResultCallback<CatalogItem> onSuccess, ErrorCallback onError) {
    // ItemFrom serves as the reader, so the caller receives the item as the backend returned it,
    // not the one passed in.
    Call<CatalogItem>("/Catalog/CreateDraftItem", {{"Item", item.ToJson()}, {"Publish", publish}},
                      Auth::Entity, ItemFrom, std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdateDraftItem(const CatalogItem& item, bool publish,
                                    ResultCallback<CatalogItem> onSuccess, ErrorCallback onError) {
    // Same request shape and reader as creation; just the endpoint differs.
    Call<CatalogItem>("/Catalog/UpdateDraftItem", {{"Item", item.ToJson()}, {"Publish", publish}},
                      Auth::Entity, ItemFrom, std::move(onSuccess), std::move(onError));
}

void BackendClient::PublishDraftItem(const std::string& id, DoneCallback onSuccess,
                                     ErrorCallback onError) {
    // The nullptr means there is nothing to read from the data. The answer must still carry a
    // "data" object, or the envelope check fails it.
    CallDone("/Catalog/PublishDraftItem", {{"Id", id}}, Auth::Entity, nullptr, std::move(onSuccess),
             std::move(onError));
}

void BackendClient::SearchItems(const SearchItemsRequest& r, ResultCallback<ItemPage> onSuccess,
                                ErrorCallback onError) {
    // Count is sent unconditionally, while empty strings are left out of the request. To get the
    // next page, pass the previous page's ContinuationToken in the same request.
    Json request = {{"Count", r.Count}};
    if (!r.Search.empty()) request["Search"] = r.Search;
    if (!r.OrderBy.empty()) request["OrderBy"] = r.OrderBy;
    if (!r.Filter.empty()) request["Filter"] = r.Filter;
    if (!r.Select.empty()) request["Select"] = r.Select;
    if (!r.ContinuationToken.empty()) request["ContinuationToken"] = r.ContinuationToken;
    Call<ItemPage>("/Catalog/SearchItems", request, Auth::Entity, PageFrom, std::move(onSuccess),
                   std::move(onError));
}

void BackendClient::GetEntityDraftItems(const DraftItemsRequest& r,
                                        ResultCallback<ItemPage> onSuccess, ErrorCallback onError) {
    // Pages like SearchItems and shares its reader, but sends no search text, order or selection.
    Json request = {{"Count", r.Count}};
    if (!r.Filter.empty()) request["Filter"] = r.Filter;
    if (!r.ContinuationToken.empty()) request["ContinuationToken"] = r.ContinuationToken;
    Call<ItemPage>("/Catalog/GetEntityDraftItems", request, Auth::Entity, PageFrom,
                   std::move(onSuccess), std::move(onError));
}

void BackendClient::GetItem(const std::string& id, ResultCallback<CatalogItem> onSuccess,
                            ErrorCallback onError) {
    // The id is sent as given; an empty one is not caught here.
    Call<CatalogItem>("/Catalog/GetItem", {{"Id", id}}, Auth::Entity, ItemFrom,
                      std::move(onSuccess), std::move(onError));
}

void BackendClient::DeleteItem(const std::string& id, DoneCallback onSuccess,
                               ErrorCallback onError) {
    CallDone("/Catalog/DeleteItem", {{"Id", id}}, Auth::Entity, nullptr, std::move(onSuccess),
             std::move(onError));
}

void BackendClient::ReviewItem(const std::string& id, int rating, DoneCallback onSuccess,
                               ErrorCallback onError) {
    // A rating of 4 is sent as {"Review": {"Rating": 4}} next to the id. The value is passed on
    // without a range check.
    CallDone("/Catalog/ReviewItem", {{"Id", id}, {"Review", {{"Rating", rating}}}}, Auth::Entity,
             nullptr, std::move(onSuccess), std::move(onError));
}

}  // namespace engine::backend
