// Records of the hosted backend's REST API that the client reads and writes (wire field names).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::backend {

using Json = nlohmann::ordered_json;

// Fields carry the backend's own names, as they appear on the wire.
struct EntityKey {
    std::string Id;
    std::string Type;
};

struct UserAccountInfo {
    std::string PlayFabId;
    std::string Created;  // ISO 8601, UTC
    EntityKey TitlePlayerAccount;
    Json Raw;  // the whole record as the backend sent it
};

struct LoginResult {
    std::string PlayFabId;
    bool NewlyCreated = false;
    std::optional<UserAccountInfo> AccountInfo;  // InfoResultPayload.AccountInfo when asked for
    EntityKey Entity;                            // the entity the login's entity token is for
};

struct CatalogContent {
    std::string Id;
    std::string Type;
    std::string Url;
    Json Extra = Json::object();  // fields not modelled here, sent back as received
};

struct CatalogRating {
    double Average = 0;
    int TotalCount = 0;
};

// A catalogue item. Fields the client does not model stay in Extra, so an item read and sent
// back changes only what the caller changed.
struct CatalogItem {
    std::string Id;
    std::string Type;
    std::map<std::string, std::string> Title;        // locale ("NEUTRAL") to text
    std::map<std::string, std::string> Description;  // locale to text
    std::string ContentType;
    std::string DisplayVersion;
    std::vector<std::string> Tags;
    std::vector<CatalogContent> Contents;
    std::optional<EntityKey> CreatorEntity;
    std::string CreationDate;      // ISO 8601, UTC; empty when the backend gave none
    std::string LastModifiedDate;  // ISO 8601, UTC
    std::optional<CatalogRating> Rating;
    Json Extra = Json::object();

    static CatalogItem FromJson(const Json& json);
    Json ToJson() const;
};

struct UploadUrl {
    std::string FileName;
    std::string Id;
    std::string Url;  // carries a write token in its query string: never log it whole
};

struct SearchItemsRequest {
    int Count = 10;
    std::string Search;
    std::string OrderBy;
    std::string Filter;
    std::string Select;
    std::string ContinuationToken;  // empty for the first page
};

struct DraftItemsRequest {
    int Count = 10;
    std::string Filter;
    std::string ContinuationToken;
};

struct ItemPage {
    std::vector<CatalogItem> Items;
    std::string ContinuationToken;  // empty when no further page exists
};

// A failed call. HttpCode is the HTTP status, 0 when none arrived.
struct BackendError {
    int HttpCode = 0;
    std::string HttpStatus;
    std::string Error;  // the backend's error name, e.g. "NotAuthenticated"
    int ErrorCode = 0;  // the backend's numeric error code
    std::string ErrorMessage;
    std::map<std::string, std::vector<std::string>> ErrorDetails;
    std::string ApiEndpoint;  // path of the call, e.g. "/Catalog/SearchItems"

    // Every field above in readable lines, for logs. Holds no token.
    std::string GenerateErrorReport() const;
};

}  // namespace engine::backend
