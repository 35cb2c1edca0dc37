// Routes of the stand-in backend over cpp-httplib, with accounts, tokens and items in SQLite.
#include "server/UgcServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

#include "engine/io/JsonDepth.h"
#include "server/CatalogQuery.h"
#include "server/Database.h"
#include "server/Secrets.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// One MiB, checked in Api. The transport's own limit must stay at the larger blob size, because it
// covers both kinds of route.
constexpr size_t kMaxApiBodyBytes = 1u << 20;
// Clients refuse downloads past 8 MiB, so a larger blob could never be read back.
constexpr size_t kMaxBlobBytes = 8u << 20;
constexpr int64_t kTokenLifetimeSeconds = 24 * 3600;
// Used when Count is missing, null or 0.
constexpr int kDefaultPageSize = 10;
constexpr int kMaxPageSize = 50;
// In bytes; RequiredString applies it to every field it reads, upload file names included.
constexpr size_t kMaxIdLength = 256;
constexpr size_t kMaxUploadFiles = 20;
const char* kEntityType = "title_player_account";

// Carries a refusal from deep inside a handler to Api, which turns it into the JSON error reply.
// It does not derive from std::exception, so code outside Api needs its own catch for it.
struct ApiError {
    int http;
    std::string error;
    int errorCode;
    std::string message;
};

// Being noreturn, it lets callers go on to use a checked value without an else branch.
[[noreturn]] void Fail(int http, std::string error, int code, std::string message) {
    throw ApiError{http, std::move(error), code, std::move(message)};
}
[[noreturn]] void BadParams(std::string message) {
    Fail(400, "InvalidParams", 1000, std::move(message));
}
[[noreturn]] void ItemNotFound() {
    Fail(404, "ItemNotFound", 1047, "The item does not exist");
}
[[noreturn]] void NotCreator() {
    Fail(403, "NotAuthorized", 1089, "Only the item's creator may change it");
}

// Covers the statuses that Api sends. The blob routes set their own 201, 403 and 409 directly and
// do not come here.
const char* StatusText(int http) {
    switch (http) {
        case 200:
            return "OK";
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 413:
            return "PayloadTooLarge";
        default:
            return "InternalServerError";
    }
}

int64_t NowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The fields have a fixed width and run from year to millisecond, so comparing two results as text
// also compares their times. The date columns are sorted as text and depend on this.
std::string IsoTime(std::chrono::system_clock::time_point t) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
    std::time_t secs = std::time_t(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, int(ms % 1000));
    return buf;
}

// Strictly increasing across calls, so that date orders never tie within one server.
std::string NowIso() {
    using Ms = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;
    // Shared by all threads and not locked here, so callers must hold writeMutex. Login,
    // CreateDraftItem and UpdateDraftItem do, because they are routed as writes.
    static Ms last;
    Ms now =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    // Two calls within millisecond .120 give .120 and .121. A clock set back goes on from the last
    // value in the same way.
    if (now <= last) now = last + std::chrono::milliseconds(1);
    last = now;
    return IsoTime(now);
}

std::string Upper(std::string s) {
    for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Blob names come from the URL: only the ids this server hands out are taken.
bool IsBlobId(const std::string& s) {
    // The 32 digits match RandomHex(16) in CreateUploadUrls. Slashes and dots are refused, so a
    // path joined from the id stays inside the blob folder.
    if (s.size() != 32) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Missing, non-string and empty values give the same "is required" refusal. The length limit is
// checked on the value afterwards.
std::string RequiredString(const Json& body, const char* field) {
    auto it = body.find(field);
    if (it == body.end() || !it->is_string() || it->get<std::string>().empty())
        BadParams(std::string(field) + " is required");
    std::string value = it->get<std::string>();
    if (value.size() > kMaxIdLength) BadParams(std::string(field) + " is too long");
    return value;
}

// Missing and null both read as empty. Some callers drop the result and call this just to refuse a
// value of the wrong type.
std::string OptionalString(const Json& body, const char* field) {
    auto it = body.find(field);
    if (it == body.end() || it->is_null()) return "";
    if (!it->is_string()) BadParams(std::string(field) + " must be a string");
    return it->get<std::string>();
}

bool OptionalBool(const Json& body, const char* field) {
    auto it = body.find(field);
    if (it == body.end() || it->is_null()) return false;
    if (!it->is_boolean()) BadParams(std::string(field) + " must be true or false");
    return it->get<bool>();
}

int PageSize(const Json& body) {
    auto it = body.find("Count");
    if (it == body.end() || it->is_null()) return kDefaultPageSize;
    if (!it->is_number_integer()) BadParams("Count must be a whole number");
    int64_t count = it->get<int64_t>();
    // The message spells out the limit, so it must change together with kMaxPageSize. A Count of
    // 50 passes and 51 is refused.
    if (count < 0 || count > kMaxPageSize) BadParams("Count must be between 0 and 50");
    return count == 0 ? kDefaultPageSize : int(count);
}

// Declared ahead because PageOffset needs it; the definition sits next to EncodeToken.
int64_t DecodeToken(const std::string& token);

// No token means the first page. A token that does not decode is refused, so a client does not
// restart from the beginning unnoticed.
int64_t PageOffset(const Json& body) {
    std::string token = OptionalString(body, "ContinuationToken");
    if (token.empty()) return 0;
    int64_t offset = DecodeToken(token);
    if (offset < 0) BadParams("ContinuationToken is not valid");
    return offset;
}

// Yields the text for the title and description columns. Other locales stay in the JSON alone, so
// search and title order see just the "NEUTRAL" text.
std::string NeutralText(const Json& item, const char* field) {
    auto it = item.find(field);
    if (it == item.end() || !it->is_object()) return "";
    auto n = it->find("NEUTRAL");
    return n != it->end() && n->is_string() ? n->get<std::string>() : "";
}

// Runs before the server changes or stores the item, so that a field of the wrong type is answered
// with a message naming it.
void CheckItemShape(const Json& item) {
    for (const char* field : {"Title", "Description"}) {
        auto it = item.find(field);
        if (it == item.end() || it->is_null()) continue;
        if (!it->is_object()) BadParams(std::string(field) + " must map locales to text");
        for (auto& [k, v] : it->items())
            if (!v.is_string()) BadParams(std::string(field) + " must map locales to text");
    }
    // Called for the type check alone; the returned text is dropped.
    for (const char* field : {"Type", "ContentType", "DisplayVersion"}) OptionalString(item, field);
    if (auto it = item.find("Tags"); it != item.end() && !it->is_null()) {
        if (!it->is_array()) BadParams("Tags must be a list of text");
        for (auto& t : *it)
            if (!t.is_string()) BadParams("Tags must be a list of text");
    }
}

// What the hosted catalogue demands of an item a player makes: the "ugc" type and a title in
// the "NEUTRAL" locale.
void CheckPlayerItem(const Json& item) {
    // CheckItemShape must come first: it has made sure that title entries are text, and here just
    // the presence of "NEUTRAL" is tested.
    if (OptionalString(item, "Type") != "ugc") BadParams("Type must be 'ugc' for a player's item");
    auto title = item.find("Title");
    if (title == item.end() || !title->is_object() || !title->contains("NEUTRAL"))
        BadParams("Title must have a NEUTRAL entry");
}

// accountId names the account and owns its tokens, while entityId owns items, uploads and reviews.
// Both are empty on routes that need no token.
struct Caller {
    std::string accountId;
    std::string entityId;
};

// Which token header a route accepts. Either tries the session ticket first, then the entity
// token.
enum class AuthKind { None, Session, Entity, Either };

// The JSON is what clients receive; creator and published come from their own columns, which the
// access checks use.
struct ItemRow {
    Json item;
    std::string creator;
    bool published = false;
};

// Connections are leased per request from the server's pool; the handlers reach theirs here.
thread_local Database* currentDb = nullptr;
// Work that must wait until the request's transaction is committed (removing blob files).
thread_local std::vector<std::function<void()>>* afterCommit = nullptr;

// Valid just while this thread holds a Lease; the pointer is null before and after.
Database& Db() {
    return *currentDb;
}

// Requests share no lock for reading; writers take turns (one SQLite writer at a time).
constexpr size_t kWorkerThreads = 256;
constexpr size_t kKeepAliveRequests = 1000;
constexpr int kListenBacklog = 1024;

// Counts bytes that are not UTF-8 continuation bytes, so "été" has length 3 although it takes 5
// bytes. SearchItems compares this with the three characters a trigram needs.
size_t Utf8Length(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

// Continuation tokens are opaque to clients: the next page's offset, in decimal, as Base64.
std::string EncodeToken(int64_t offset) {
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // An offset of 10 is the text "10", which encodes to "MTA=".
    std::string in = std::to_string(offset), out;
    // Three input bytes become four characters. A short last group is padded with '=', so the
    // length is a multiple of four, which DecodeToken requires.
    for (size_t i = 0; i < in.size(); i += 3) {
        uint32_t n = uint32_t(uint8_t(in[i])) << 16;
        if (i + 1 < in.size()) n |= uint32_t(uint8_t(in[i + 1])) << 8;
        if (i + 2 < in.size()) n |= uint32_t(uint8_t(in[i + 2]));
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < in.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < in.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// -1 when the token is not one this server hands out.
int64_t DecodeToken(const std::string& token) {
    if (token.empty() || token.size() > 16 || token.size() % 4 != 0) return -1;
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (size_t i = 0; i < token.size(); ++i) {
        char c = token[i];
        int v = c >= 'A' && c <= 'Z'   ? c - 'A'
                : c >= 'a' && c <= 'z' ? c - 'a' + 26
                : c >= '0' && c <= '9' ? c - '0' + 52
                : c == '+'             ? 62
                : c == '/'             ? 63
                                       : -1;
        if (c == '=') {
            // Padding may stand in the last two places only; an earlier '=' makes the token
            // invalid.
            if (i + 2 < token.size()) return -1;
            break;
        }
        if (v < 0) return -1;
        // Each character adds six bits, and a byte is taken out once eight have gathered. Older
        // bits shift out at the top, and the mask below ignores what remains of them.
        buffer = (buffer << 6) | uint32_t(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xff);
        }
    }
    // At most nine digits, so stoll cannot overflow. The digit test below also refuses a minus
    // sign, which leaves -1 free to mean invalid.
    if (out.empty() || out.size() > 9) return -1;
    for (char c : out)
        if (c < '0' || c > '9') return -1;
    return std::stoll(out);
}

}  // namespace

// Holds the server's state and its handlers. A request runs on a library thread and borrows a
// connection through a Lease; API calls then go through RunHandler, and the blob routes do their
// own locking. Shared data is kept in SQLite and the blob folder, not in memory.
struct UgcServer::Impl {
    ServerOptions options;
    httplib::Server http;
    std::string dbPath;
    // Guards the pool vector alone and is held briefly, not while a request runs.
    std::mutex poolMutex;
    std::vector<std::unique_ptr<Database>> pool;  // idle connections
    // Held for a whole write transaction and for the last steps of PutBlob. NowIso also relies on
    // it.
    std::mutex writeMutex;
    std::thread thread;
    // Stays -1 until Bind succeeds; PublicUrl needs the real value when no publicUrl is
    // configured.
    int port = -1;
    socket_t listenSocket = INVALID_SOCKET;  // the bound socket, seen as it is made
    std::string blobFolder;

    explicit Impl(ServerOptions o) : options(std::move(o)) {}

    // TakeContents stores this address inside each item's JSON, so a later change of host or port
    // does not reach items already saved.
    std::string PublicUrl() const {
        if (!options.publicUrl.empty()) return options.publicUrl;
        return "http://" + options.host + ":" + std::to_string(port);
    }

    // The sync level belongs to a connection, so each new one sets it. The WAL mode is kept in the
    // database file, so Open sets it once.
    std::unique_ptr<Database> Connect() {
        auto db = std::make_unique<Database>(dbPath);
        // WAL with NORMAL sync: a killed process loses no committed transaction.
        db->ExecFixed("PRAGMA synchronous=NORMAL");
        return db;
    }

    // One connection for the length of a request, returned to the pool afterwards.
    struct Lease {
        // The pool grows to the highest number of requests served at once and does not shrink.
        // Leases must not be nested on one thread, because the inner one clears currentDb when it
        // ends. Declare a Lease before the statements that use it, so that they are finalized
        // before the connection goes back.
        Impl& impl;
        std::unique_ptr<Database> db;
        explicit Lease(Impl& i) : impl(i) {
            {
                // The lock ends before Connect, so opening the file does not hold up other
                // requests.
                std::lock_guard lock(impl.poolMutex);
                if (!impl.pool.empty()) {
                    db = std::move(impl.pool.back());
                    impl.pool.pop_back();
                }
            }
            if (!db) db = impl.Connect();
            currentDb = db.get();
        }
        ~Lease() {
            // Cleared before the connection is shared again, so this thread cannot reach one that
            // another request has taken.
            currentDb = nullptr;
            std::lock_guard lock(impl.poolMutex);
            impl.pool.push_back(std::move(db));
        }
    };

    // Runs from Bind, before the port opens, so no request can see a half-made schema or a blob
    // folder that is still being tidied.
    void Open() {
        fs::create_directories(options.dataFolder);
        blobFolder = (fs::path(options.dataFolder) / "blobs").string();
        fs::create_directories(blobFolder);
        dbPath = (fs::path(options.dataFolder) / "catalog.db").string();
        Lease lease(*this);
        // With write-ahead logging, readers keep their snapshot while a writer works, which is why
        // read handlers take no lock.
        Db().ExecFixed("PRAGMA journal_mode=WAL");
        // Runs at every start. IF NOT EXISTS leaves a present table as it is, so a new column
        // needs a migration of its own.
        Db().ExecFixed(
            "CREATE TABLE IF NOT EXISTS accounts(id TEXT PRIMARY KEY, entity_id TEXT UNIQUE, "
            "login_key TEXT UNIQUE, created TEXT, last_login TEXT);"
            "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, account_id TEXT, "
            "kind TEXT, expires INTEGER);"
            "CREATE TABLE IF NOT EXISTS uploads(id TEXT PRIMARY KEY, entity_id TEXT, "
            "file_name TEXT, sig_hash TEXT, stored INTEGER DEFAULT 0, item_id TEXT);"
            "CREATE TABLE IF NOT EXISTS items(id TEXT PRIMARY KEY, creator TEXT, type TEXT, "
            "content_type TEXT, title TEXT, description TEXT, created TEXT, last_modified TEXT, "
            "published INTEGER, rating_avg REAL, rating_count INTEGER, json TEXT);"
            "CREATE TABLE IF NOT EXISTS reviews(item_id TEXT, reviewer TEXT, rating INTEGER, "
            "PRIMARY KEY(item_id, reviewer));"
            // Searches read pages in the order of one of these, never sorting the whole table.
            "CREATE INDEX IF NOT EXISTS items_modified ON items(published, content_type, "
            "last_modified, id);"
            "CREATE INDEX IF NOT EXISTS items_created ON items(published, content_type, created, "
            "id);"
            "CREATE INDEX IF NOT EXISTS items_rating ON items(published, content_type, "
            "rating_avg, rating_count, id);"
            "CREATE INDEX IF NOT EXISTS items_popular ON items(published, content_type, "
            "rating_count, rating_avg, id);"
            "CREATE INDEX IF NOT EXISTS items_title ON items(published, content_type, "
            "title COLLATE NOCASE, id);"
            "CREATE INDEX IF NOT EXISTS items_creator ON items(creator, last_modified, id);"
            "CREATE INDEX IF NOT EXISTS uploads_item ON uploads(item_id);"
            "CREATE INDEX IF NOT EXISTS uploads_entity ON uploads(entity_id);"
            "CREATE INDEX IF NOT EXISTS tokens_account ON tokens(account_id);"
            "CREATE INDEX IF NOT EXISTS tokens_expires ON tokens(expires);");
        // Titles and descriptions by their three-letter pieces, so that a search phrase finds
        // its items without reading every item. Rows share the item row's rowid.
        auto known = Db().Prepare("SELECT 1 FROM sqlite_master WHERE name = 'items_text'");
        // The rows are copied from items just once, when the text table is first made; later
        // SaveItem and DropItemText keep the two in step.
        if (!known.Step()) {
            Db().ExecFixed(
                "CREATE VIRTUAL TABLE items_text USING fts5(title, description, "
                "tokenize = 'trigram');"
                "INSERT INTO items_text(rowid, title, description) "
                "SELECT rowid, title, description FROM items;");
        }
        // Comes last because it looks blobs up in the uploads table made above.
        RemoveLeftoverBlobs();
    }

    // After a kill: part-written uploads, and files of deleted items whose removal did not
    // happen, are not served and go.
    void RemoveLeftoverBlobs() {
        std::error_code ec;
        // The names are collected first, so that removing files does not disturb the directory
        // walk.
        std::vector<fs::path> files;
        for (auto it = fs::directory_iterator(blobFolder, ec);
             !ec && it != fs::directory_iterator(); it.increment(ec))
            files.push_back(it->path());
        for (const auto& file : files) {
            std::string name = file.filename().string();
            bool keep = false;
            // Temporary names such as "<id>.<hex>.part" fail this test and are removed without a
            // query.
            if (IsBlobId(name)) {
                auto s = Db().Prepare("SELECT stored FROM uploads WHERE id = ?");
                s.Bind(1, name);
                // A row alone is not enough: a file whose row still has stored = 0 was cut off
                // before PutBlob finished.
                keep = s.Step() && s.Int(0) != 0;
            }
            if (!keep) fs::remove(file, ec);
        }
    }

    // --- accounts and tokens ---

    Json AccountInfo(const std::string& accountId) {
        // Created and FirstLogin both come from the creation time. LastLogin is read back from the
        // row, so Login must update it before calling this.
        auto s = Db().Prepare("SELECT entity_id, created, last_login FROM accounts WHERE id = ?");
        s.Bind(1, accountId);
        if (!s.Step()) Fail(400, "AccountNotFound", 1001, "User not found");
        return {{"PlayFabId", accountId},
                {"Created", s.Text(1)},
                {"TitleInfo",
                 {{"Origination", "Android"},
                  {"Created", s.Text(1)},
                  {"LastLogin", s.Text(2)},
                  {"FirstLogin", s.Text(1)},
                  {"isBanned", false},
                  {"TitlePlayerAccount", {{"Id", s.Text(0)}, {"Type", kEntityType}}}}}};
    }

    // Earlier tokens of the account stay valid until they expire, so several devices can be signed
    // in at once. The table keeps just the digest, so the returned text cannot be read back later.
    std::string IssueToken(const std::string& accountId, const char* kind) {
        // Clears expired tokens of every account, so the table is trimmed whenever a token is
        // issued.
        Db().Prepare("DELETE FROM tokens WHERE expires <= ?").Bind(1, NowSeconds()).Run();
        std::string token = RandomHex(32);
        Db().Prepare("INSERT INTO tokens(hash, account_id, kind, expires) VALUES(?, ?, ?, ?)")
            .BindAll({Sha256Hex(token), accountId, std::string(kind),
                      NowSeconds() + kTokenLifetimeSeconds})
            .Run();
        return token;
    }

    // The expiry told to the client is worked out separately from the stored one, using the same
    // lifetime constant.
    Json EntityTokenRecord(const std::string& accountId, const std::string& entityId) {
        std::string token = IssueToken(accountId, "entity");
        auto expires =
            std::chrono::system_clock::now() + std::chrono::seconds(kTokenLifetimeSeconds);
        return {{"EntityToken", token},
                {"TokenExpiration", IsoTime(expires)},
                {"Entity", {{"Id", entityId}, {"Type", kEntityType}, {"TypeString", kEntityType}}}};
    }

    std::optional<Caller> FindToken(const std::string& token, const char* kind) {
        // Issued tokens have 64 characters; longer text than this is refused without hashing or a
        // query.
        if (token.empty() || token.size() > 200) return std::nullopt;
        // The kind must match, so an entity token does not work as a session ticket. The join also
        // drops tokens whose account row is gone.
        auto s = Db().Prepare(
            "SELECT a.id, a.entity_id FROM tokens t JOIN accounts a ON a.id = t.account_id "
            "WHERE t.hash = ? AND t.kind = ? AND t.expires > ?");
        s.BindAll({Sha256Hex(token), std::string(kind), NowSeconds()});
        if (!s.Step()) return std::nullopt;
        return Caller{s.Text(0), s.Text(1)};
    }

    Caller Authenticate(const httplib::Request& req, AuthKind kind) {
        if (kind == AuthKind::None) return {};
        std::string session = req.get_header_value("X-Authorization");
        std::string entity = req.get_header_value("X-EntityToken");
        // With Either, an expired or unknown session ticket does not end the search, and the
        // entity token is tried next. With Session or Entity the other header is ignored.
        std::optional<Caller> caller;
        if ((kind == AuthKind::Session || kind == AuthKind::Either) && !session.empty())
            caller = FindToken(session, "session");
        if (!caller && (kind == AuthKind::Entity || kind == AuthKind::Either) && !entity.empty())
            caller = FindToken(entity, "entity");
        if (!caller) {
            const char* needs = kind == AuthKind::Session  ? "a valid session ticket"
                                : kind == AuthKind::Entity ? "a valid entity token"
                                                           : "a valid session or entity token";
            Fail(401, "NotAuthenticated", 1074, std::string("This API method requires ") + needs);
        }
        return *caller;
    }

    // Finds or creates the account for a device or custom id, then issues both tokens. It runs
    // inside a write transaction, so two first logins with the same id cannot both insert an
    // account.
    Json Login(const Json& body, const char* idField, const char* keyKind) {
        // An empty configured titleId turns this check off.
        if (!options.titleId.empty() && OptionalString(body, "TitleId") != options.titleId)
            Fail(400, "InvalidTitleId", 1004, "Invalid title id");
        std::string loginId = RequiredString(body, idField);
        bool create = OptionalBool(body, "CreateAccount");
        // The prefix keeps the kinds of login apart: "android:abc" and "custom:abc" lead to
        // different accounts. The raw id is not stored in the account row.
        std::string key = Sha256Hex(std::string(keyKind) + ":" + loginId);
        std::string now = NowIso();

        std::string accountId, entityId;
        bool created = false;
        auto find = Db().Prepare("SELECT id, entity_id FROM accounts WHERE login_key = ?");
        find.Bind(1, key);
        if (find.Step()) {
            accountId = find.Text(0);
            entityId = find.Text(1);
        } else {
            // CreateAccount defaults to false, so an unknown id is refused unless the client asks
            // for an account.
            if (!create) Fail(400, "AccountNotFound", 1001, "User not found");
            // Eight random bytes give 16 upper-case hex digits for each id; the two ids are
            // independent of each other.
            accountId = Upper(RandomHex(8));
            entityId = Upper(RandomHex(8));
            Db().Prepare(
                    "INSERT INTO accounts(id, entity_id, login_key, created, last_login) "
                    "VALUES(?, ?, ?, ?, ?)")
                .BindAll({accountId, entityId, key, now, now})
                .Run();
            created = true;
        }
        Db().Prepare("UPDATE accounts SET last_login = ? WHERE id = ?")
            .BindAll({now, accountId})
            .Run();

        Json data = {{"SessionTicket", IssueToken(accountId, "session")},
                     {"PlayFabId", accountId},
                     {"NewlyCreated", created},
                     {"LastLoginTime", now},
                     {"EntityToken", EntityTokenRecord(accountId, entityId)}};
        // The account details are added just when asked for, and show the login time written
        // above.
        auto info = body.find("InfoRequestParameters");
        if (info != body.end() && info->is_object() && OptionalBool(*info, "GetUserAccountInfo"))
            data["InfoResultPayload"] = {{"AccountInfo", AccountInfo(accountId)}};
        return data;
    }

    // --- items ---

    std::optional<ItemRow> LoadItem(const std::string& id) {
        // Does not look at who is asking: drafts are returned too, and callers decide on
        // visibility.
        auto s = Db().Prepare("SELECT json, creator, published FROM items WHERE id = ?");
        s.Bind(1, id);
        if (!s.Step()) return std::nullopt;
        return ItemRow{Json::parse(s.Text(0)), s.Text(1), s.Int(2) != 0};
    }

    // Writes the item's JSON together with the columns copied from it, which filters, orders and
    // indexes use. Changing an item in any other way would let the two drift apart. The JSON must
    // already contain "Id".
    void SaveItem(const Json& item, const std::string& creator, bool published) {
        double average = 0;
        int64_t count = 0;
        if (auto r = item.find("Rating"); r != item.end() && r->is_object()) {
            average = r->value("Average", 0.0);
            count = r->value("TotalCount", int64_t(0));
        }
        const std::string id = item["Id"].get<std::string>();
        // Must come before the replace, which deletes the old row and may give the new one another
        // rowid; the old text row could then no longer be found.
        DropItemText(id);
        Db().Prepare(
                "INSERT OR REPLACE INTO items(id, creator, type, content_type, title, description, "
                "created, last_modified, published, rating_avg, rating_count, json) "
                "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .BindAll({id, creator, item.value("Type", ""),
                      item.value("ContentType", ""), NeutralText(item, "Title"),
                      NeutralText(item, "Description"), item.value("CreationDate", ""),
                      item.value("LastModifiedDate", ""), int64_t(published ? 1 : 0), average,
                      count, item.dump()})
            .Run();
        // Put back after the insert, because the rowid it must share exists just from then on.
        Db().Prepare(
                "INSERT INTO items_text(rowid, title, description) "
                "SELECT rowid, title, description FROM items WHERE id = ?")
            .Bind(1, id)
            .Run();
    }

    void DropItemText(const std::string& id) {
        // Finds the text row through the items table, so it must run while the item row still
        // exists. For a new item it deletes nothing.
        Db().Prepare(
                "DELETE FROM items_text WHERE rowid IN (SELECT rowid FROM items WHERE id = ?)")
            .Bind(1, id)
            .Run();
    }

    // Each content must be a blob this caller uploaded and did not give to another item; its
    // Url becomes the public download URL, so that no write token reaches other players.
    std::vector<std::string> TakeContents(Json& item, const Caller& caller,
                                          const std::string& itemId) {
        // The ids are returned instead of being linked here, so that callers attach them after the
        // item is saved.
        std::vector<std::string> ids;
        auto it = item.find("Contents");
        if (it == item.end() || it->is_null()) {
            // Missing and null both become an empty list, so a stored item has a Contents array
            // either way.
            item["Contents"] = Json::array();
            return ids;
        }
        if (!it->is_array()) BadParams("Contents must be a list");
        for (auto& content : *it) {
            if (!content.is_object()) BadParams("Contents must hold records");
            std::string id = RequiredString(content, "Id");
            OptionalString(content, "Type");
            // Filtering by the caller's entity makes another player's blob look the same as one
            // that was not uploaded.
            auto s =
                Db().Prepare("SELECT stored, item_id FROM uploads WHERE id = ? AND entity_id = ?");
            s.BindAll({id, caller.entityId});
            if (!s.Step() || s.Int(0) == 0) BadParams("Content " + id + " was not uploaded");
            // A blob already tied to this same item passes, so an update can send its present
            // contents again.
            if (!s.IsNull(1) && s.Text(1) != itemId)
                BadParams("Content " + id + " belongs to another item");
            content["Url"] = PublicUrl() + "/blobs/" + id;
            ids.push_back(id);
        }
        return ids;
    }

    // Once item_id is set, PutBlob refuses new bytes for the blob. An upload that a later update
    // leaves out keeps its link and goes when the item is removed.
    void AttachUploads(const std::vector<std::string>& ids, const std::string& itemId) {
        for (auto& id : ids)
            Db().Prepare("UPDATE uploads SET item_id = ? WHERE id = ?").BindAll({itemId, id}).Run();
    }

    // The shape is checked first, then the fields the server owns are filled in, then contents are
    // resolved, saved and linked. RunHandler's transaction undoes all of it if a step throws.
    Json CreateDraftItem(const Caller& caller, const Json& body) {
        auto it = body.find("Item");
        if (it == body.end() || !it->is_object()) BadParams("Item is required");
        Json item = *it;
        CheckItemShape(item);
        CheckPlayerItem(item);
        std::string id = RandomGuid();
        std::string now = NowIso();
        // This and the assignments below overwrite whatever the client sent under the same names.
        item["Id"] = id;
        item["CreatorEntity"] = {{"Id", caller.entityId}, {"Type", kEntityType}};
        item["CreationDate"] = now;
        item["LastModifiedDate"] = now;
        item["Rating"] = {{"Average", 0.0}, {"TotalCount", 0}};
        auto contents = TakeContents(item, caller, id);
        // Without Publish the item stays a draft, seen just by its creator.
        SaveItem(item, caller.entityId, OptionalBool(body, "Publish"));
        AttachUploads(contents, id);
        return {{"Item", item}};
    }

    // A missing item gives 404 and someone else's gives 403. The row is returned so that callers
    // need not load it again.
    ItemRow OwnItem(const Caller& caller, const std::string& id) {
        auto row = LoadItem(id);
        if (!row) ItemNotFound();
        if (row->creator != caller.entityId) NotCreator();
        return *row;
    }

    // Replaces the whole stored item: a field the client leaves out is gone afterwards, apart from
    // those restored below.
    Json UpdateDraftItem(const Caller& caller, const Json& body) {
        auto it = body.find("Item");
        if (it == body.end() || !it->is_object()) BadParams("Item is required");
        Json item = *it;
        CheckItemShape(item);
        std::string id = RequiredString(item, "Id");
        ItemRow row = OwnItem(caller, id);
        // What the backend owns stays as stored, whatever the client sent.
        for (const char* field : {"Id", "CreatorEntity", "CreationDate", "Rating"})
            if (row.item.contains(field)) item[field] = row.item[field];
        CheckPlayerItem(item);
        item["LastModifiedDate"] = NowIso();
        auto contents = TakeContents(item, caller, id);
        // A published item stays published whatever the client sends; an update can publish but
        // not withdraw.
        SaveItem(item, caller.entityId, row.published || OptionalBool(body, "Publish"));
        AttachUploads(contents, id);
        return {{"Item", item}};
    }

    Json PublishDraftItem(const Caller& caller, const Json& body) {
        // Just the published flag changes; the JSON, with its LastModifiedDate, is saved as it
        // was.
        ItemRow row = OwnItem(caller, RequiredString(body, "Id"));
        SaveItem(row.item, row.creator, true);
        return Json::object();
    }

    // The where text and values must match in order, since the limit and offset are bound after
    // them. The order text goes into the SQL as it is and comes from TranslateOrderBy.
    Json ItemsPage(const std::string& where, std::vector<SqlValue> values, const std::string& order,
                   const Json& body, bool withContents) {
        int count = PageSize(body);
        int64_t offset = PageOffset(body);
        // Asks for one row more than the page holds, to learn whether another page follows. For
        // Count 10 at offset 20 this reads LIMIT 11 OFFSET 20; an eleventh row is not returned but
        // leads to a token for offset 30.
        values.emplace_back(int64_t(count + 1));
        values.emplace_back(offset);
        auto s = Db().Prepare("SELECT json FROM items WHERE " + where + " ORDER BY " + order +
                              " LIMIT ? OFFSET ?");
        s.BindAll(values);
        Json items = Json::array();
        bool more = false;
        while (s.Step()) {
            if (int(items.size()) == count) {
                more = true;
                break;
            }
            Json item = Json::parse(s.Text(0));
            if (!withContents) item.erase("Contents");
            items.push_back(std::move(item));
        }
        // A missing ContinuationToken in the reply marks the last page.
        Json data = {{"Items", items}};
        if (more) data["ContinuationToken"] = EncodeToken(offset + count);
        return data;
    }

    // Looks among published items, the caller's own included. Conditions are appended left to
    // right and their values in the same order, so that each "?" meets its value.
    Json SearchItems(const Caller&, const Json& body) {
        SqlCondition filter = TranslateFilter(OptionalString(body, "Filter"));
        std::string order = TranslateOrderBy(OptionalString(body, "OrderBy"), "created DESC");
        std::string where = "published = 1 AND " + filter.sql;
        std::vector<SqlValue> values = filter.values;
        if (std::string phrase = OptionalString(body, "Search"); !phrase.empty()) {
            // The trigram index holds pieces of three characters and cannot match a shorter
            // phrase.
            if (Utf8Length(phrase) >= 3) {
                // The phrase as one quoted string: its words and signs are matched as typed,
                // never read as query syntax.
                std::string quoted = "\"";
                // Doubles the quotes inside the phrase: say "hi" is bound as "say ""hi""".
                for (char c : phrase) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
                quoted += "\"";
                where += " AND rowid IN (SELECT rowid FROM items_text WHERE items_text MATCH ?)";
                values.emplace_back(quoted);
            } else {
                // Too short for the three-letter index: every item is read.
                where +=
                    " AND (instr(lower(title), lower(?)) > 0 OR "
                    "instr(lower(description), lower(?)) > 0)";
                // Bound twice, once for the title and once for the description.
                values.emplace_back(phrase);
                values.emplace_back(phrase);
            }
        }
        // Contents come only when asked for, as the hosted catalogue's search does.
        bool withContents = false;
        std::string select = Lower(OptionalString(body, "Select"));
        // Splits Select at its commas. Empty text makes one pass with an empty part, which matches
        // nothing.
        for (size_t start = 0; start <= select.size();) {
            size_t comma = select.find(',', start);
            std::string part =
                select.substr(start, comma == std::string::npos ? comma : comma - start);
            // For a part of spaces alone, find_first_not_of gives npos and the whole part is
            // erased; the next line then works on an empty string.
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            if (part == "contents") withContents = true;
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return ItemsPage(where, std::move(values), order, body, withContents);
    }

    // Despite its name it also lists published items: the condition is the creator, with no test
    // of the flag. Contents are included because the caller owns what is listed.
    Json GetEntityDraftItems(const Caller& caller, const Json& body) {
        SqlCondition filter = TranslateFilter(OptionalString(body, "Filter"));
        // The creator comes first because its "?" stands before the filter's.
        std::vector<SqlValue> values = {caller.entityId};
        values.insert(values.end(), filter.values.begin(), filter.values.end());
        return ItemsPage("creator = ? AND " + filter.sql, std::move(values),
                         TranslateOrderBy("", "last_modified DESC"), body, true);
    }

    Json GetItem(const Caller& caller, const Json& body) {
        auto row = LoadItem(RequiredString(body, "Id"));
        // Another player's draft gets the same 404 as an unknown id, so the reply does not reveal
        // that it exists.
        if (!row || (!row->published && row->creator != caller.entityId)) ItemNotFound();
        return {{"Item", row->item}};
    }

    Json DeleteItem(const Caller& caller, const Json& body) {
        std::string id = RequiredString(body, "Id");
        OwnItem(caller, id);
        RemoveItem(id);
        return Json::object();
    }

    // The item, its reviews and its uploads; the files go once the rows are gone for good (a
    // kill in between leaves files no row names, which the next start removes).
    void RemoveItem(const std::string& id) {
        // The blob ids are read before the upload rows are deleted, as nothing else links the
        // files to the item.
        auto blobs = Db().Prepare("SELECT id FROM uploads WHERE item_id = ?");
        blobs.Bind(1, id);
        std::vector<std::string> blobIds;
        while (blobs.Step()) blobIds.push_back(blobs.Text(0));
        // Call this from write handlers alone: afterCommit is null elsewhere. The ids are captured
        // by value because the work runs after this method has returned.
        afterCommit->push_back([this, blobIds] {
            for (auto& blob : blobIds) {
                std::error_code ec;
                if (IsBlobId(blob)) fs::remove(fs::path(blobFolder) / blob, ec);
            }
        });
        Db().Prepare("DELETE FROM uploads WHERE item_id = ?").Bind(1, id).Run();
        Db().Prepare("DELETE FROM reviews WHERE item_id = ?").Bind(1, id).Run();
        // Must come before the item row goes, because the text row is found through it.
        DropItemText(id);
        Db().Prepare("DELETE FROM items WHERE id = ?").Bind(1, id).Run();
    }

    // Stores the caller's rating, then rebuilds the item's summary from the review rows. The
    // summary is counted afresh instead of adjusted, so it cannot drift.
    Json ReviewItem(const Caller& caller, const Json& body) {
        std::string id = RequiredString(body, "Id");
        auto review = body.find("Review");
        if (review == body.end() || !review->is_object()) BadParams("Review is required");
        auto rating = review->find("Rating");
        if (rating == review->end() || !rating->is_number_integer() || rating->get<int64_t>() < 1 ||
            rating->get<int64_t>() > 5)
            BadParams("Review.Rating must be a whole number from 1 to 5");
        auto row = LoadItem(id);
        // A draft is reported as missing, even to its creator.
        if (!row || !row->published) ItemNotFound();
        if (row->creator == caller.entityId)
            Fail(403, "NotAuthorized", 1089, "The creator of an item cannot review it");
        // The primary key is the item and the reviewer, so a second review by the same player
        // replaces the first.
        Db().Prepare("INSERT OR REPLACE INTO reviews(item_id, reviewer, rating) VALUES(?, ?, ?)")
            .BindAll({id, caller.entityId, rating->get<int64_t>()})
            .Run();
        Json summary = {{"Average", 0.0}, {"TotalCount", 0}};
        int64_t total = 0, sum = 0;
        // Ratings of 5, 5 and 4 give Count5Star 2, Count4Star 1, a total of 3 and a sum of 14, so
        // the average is about 4.67.
        for (int star = 1; star <= 5; ++star) {
            auto s = Db().Prepare("SELECT COUNT(*) FROM reviews WHERE item_id = ? AND rating = ?");
            s.BindAll({id, int64_t(star)});
            int64_t n = s.Step() ? s.Int(0) : 0;
            summary["Count" + std::to_string(star) + "Star"] = n;
            total += n;
            sum += n * star;
        }
        summary["TotalCount"] = total;
        // Guards against division by zero when no review is counted.
        summary["Average"] = total ? double(sum) / double(total) : 0.0;
        row->item["Rating"] = summary;
        // Also refreshes the rating columns used for ordering. LastModifiedDate is left alone, so
        // a review does not move the item in that order.
        SaveItem(row->item, row->creator, row->published);
        return Json::object();
    }

    // --- uploads ---

    Json CreateUploadUrls(const Caller& caller, const Json& body) {
        // Reserves an id and a signature per file; the bytes come later through PutBlob. The rows
        // are written in one transaction, so a bad entry further down the list leaves none behind.
        auto files = body.find("Files");
        if (files == body.end() || !files->is_array() || files->empty())
            BadParams("Files is required");
        if (files->size() > kMaxUploadFiles) BadParams("Too many files");
        Json urls = Json::array();
        for (auto& file : *files) {
            if (!file.is_object()) BadParams("Files must hold records");
            std::string name = RequiredString(file, "FileName");
            // Sixteen bytes give the 32 hex digits that IsBlobId and the blob routes expect.
            std::string id = RandomHex(16);
            // Grants the right to write. It is sent once in the upload URL and just its digest is
            // kept, while the id alone is enough to read.
            std::string sig = RandomHex(32);
            Db().Prepare(
                    "INSERT INTO uploads(id, entity_id, file_name, sig_hash) VALUES(?, ?, ?, ?)")
                .BindAll({id, caller.entityId, name, Sha256Hex(sig)})
                .Run();
            urls.push_back({{"FileName", name},
                            {"Id", id},
                            {"Url", PublicUrl() + "/blobs/" + id + "?sig=" + sig}});
        }
        return {{"UploadUrls", urls}};
    }

    // Checks the signature, writes the bytes to a temporary file, then takes the write lock to
    // check again, rename and mark the blob stored. The lock is not held during the long file
    // write, so a large upload does not stop other writers.
    void PutBlob(const httplib::Request& req, httplib::Response& res) {
        std::string id = req.matches[1];
        std::string sig = req.get_param_value("sig");
        auto refuse = [&res](int status, const char* text) {
            res.status = status;
            res.set_content(text, "text/plain");
        };
        if (!IsBlobId(id) || sig.empty()) return refuse(403, "AuthenticationFailed");
        if (Lower(req.get_header_value("x-ms-blob-type")) != "blockblob")
            return refuse(400, "MissingRequiredHeader: x-ms-blob-type");
        Lease lease(*this);
        // Tells whether the signature fits, and reports through linked whether an item owns the
        // blob. An unknown id and a wrong signature give the same result.
        auto allowed = [&](bool& linked) {
            auto s = Db().Prepare("SELECT sig_hash, item_id FROM uploads WHERE id = ?");
            s.Bind(1, id);
            if (!s.Step() || !ConstantTimeEquals(Sha256Hex(sig), s.Text(0))) return false;
            linked = !s.IsNull(1);
            return true;
        };
        bool linked = false;
        if (!allowed(linked)) return refuse(403, "AuthenticationFailed");
        if (linked) return refuse(409, "BlobImmutable");  // it belongs to an item now
        // Written beside the target under a name of its own, so that two PUTs never share it.
        fs::path target = fs::path(blobFolder) / id;
        fs::path temp = fs::path(blobFolder) / (id + "." + RandomHex(4) + ".part");
        {
            // The inner block closes the stream before the rename. The flush makes a full disk
            // show up in the check below instead of at closing, where it would pass unnoticed.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(req.body.data(), std::streamsize(req.body.size()));
            out.flush();
            if (!out) {
                std::error_code ec;
                fs::remove(temp, ec);
                res.status = 500;
                return;
            }
        }
        // Held until the row is updated, so no item can claim or delete the upload between the
        // second check and the rename.
        std::lock_guard write(writeMutex);
        std::error_code ec;
        // Checked again: an item may have claimed the blob while its bytes arrived.
        if (!allowed(linked) || linked) {
            fs::remove(temp, ec);
            return refuse(409, "BlobImmutable");
        }
        // Both names lie in the same folder, so the rename replaces the target in one step and a
        // reader does not meet half a file. Until an item claims the blob, a repeated PUT replaces
        // its bytes.
        fs::rename(temp, target, ec);
        if (ec) {
            fs::remove(temp, ec);
            res.status = 500;
            return;
        }
        // Comes after the rename: if the process dies in between, stored is still 0 for a first
        // upload and the file is removed at the next start.
        Db().Prepare("UPDATE uploads SET stored = 1 WHERE id = ?").Bind(1, id).Run();
        res.status = 201;
    }

    // Asks for no token, so knowing the id is enough to download. A blob is served once stored,
    // whether or not an item owns it.
    void GetBlob(const httplib::Request& req, httplib::Response& res) {
        std::string id = req.matches[1];
        Lease lease(*this);
        auto s = Db().Prepare("SELECT stored FROM uploads WHERE id = ?");
        s.Bind(1, id);
        if (!IsBlobId(id) || !s.Step() || s.Int(0) == 0) {
            res.status = 404;
            return;
        }
        std::ifstream in(fs::path(blobFolder) / id, std::ios::binary);
        if (!in) {
            res.status = 404;
            return;
        }
        // Reads the whole file into memory; uploads are capped at kMaxBlobBytes, which bounds its
        // size.
        std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        res.status = 200;
        res.set_content(std::move(data), "application/octet-stream");
    }

    // --- routing ---

    using Handler = Json (Impl::*)(const Caller&, const Json&);
    // Write takes the lock and a transaction. Use it for any handler that changes a row, whatever
    // its name suggests.
    enum class Access { Read, Write };

    // Runs a handler in one transaction: a write and everything it links commit together or
    // not at all, whenever the process dies.
    Json RunHandler(const httplib::Request& req, AuthKind auth, Access access, Handler handler,
                    const Json& body) {
        Lease lease(*this);
        if (access == Access::Read) {
            Caller caller = Authenticate(req, auth);
            return (this->*handler)(caller, body);
        }
        // Writers queue here, not on SQLite's lock, where the wait ends in an error after the busy
        // timeout.
        std::lock_guard write(writeMutex);
        std::vector<std::function<void()>> pending;
        afterCommit = &pending;
        // IMMEDIATE takes the database's write lock at once, so a handler cannot read first and
        // then fail when it starts to write.
        Db().ExecFixed("BEGIN IMMEDIATE");
        Json data;
        try {
            // Done inside the transaction, so a token deleted by the writer before this one is no
            // longer accepted.
            Caller caller = Authenticate(req, auth);
            data = (this->*handler)(caller, body);
            Db().ExecFixed("COMMIT");
        } catch (...) {
            // The list lives on this stack frame, so the pointer must not outlast it. The pending
            // work is dropped, so blob files survive a rollback.
            afterCommit = nullptr;
            try {
                // SQLite may have ended the transaction itself, in which case this fails; that
                // error is swallowed so that the first one is the one rethrown.
                Db().ExecFixed("ROLLBACK");
            } catch (const DatabaseError&) {
            }
            throw;
        }
        afterCommit = nullptr;
        // Runs after the commit but still under the write lock, before the next writer starts.
        for (auto& work : pending) work();
        return data;
    }

    // Registers a POST route and wraps the handler's result in the common envelope. Exceptions end
    // here: refusals keep their own status, a QueryError becomes 400 and the rest become 500.
    void Api(const std::string& path, AuthKind auth, Access access, Handler handler) {
        http.Post(path, [this, path, auth, access, handler](const httplib::Request& req,
                                                            httplib::Response& res) {
            Json reply;
            int code = 200;
            try {
                if (req.body.size() > kMaxApiBodyBytes)
                    Fail(413, "InvalidParams", 1000, "Request body too large");
                // Checked before parsing: copying a deeper tree would recurse once per level.
                if (engine::JsonNestsDeeperThan(req.body))
                    BadParams("The request body nests deeper than 128 levels");
                // The false argument makes bad JSON come back as a discarded value instead of an
                // exception. An empty body counts as an empty object.
                Json body =
                    req.body.empty() ? Json::object() : Json::parse(req.body, nullptr, false);
                if (body.is_discarded() || !body.is_object())
                    BadParams("The request body is not a JSON object");
                reply = {{"code", 200},
                         {"status", "OK"},
                         {"data", RunHandler(req, auth, access, handler, body)}};
            } catch (const ApiError& e) {
                code = e.http;
                reply = {{"code", e.http},
                         {"status", StatusText(e.http)},
                         {"error", e.error},
                         {"errorCode", e.errorCode},
                         {"errorMessage", e.message}};
            } catch (const QueryError& e) {
                code = 400;
                reply = {{"code", 400},
                         {"status", StatusText(400)},
                         {"error", "InvalidParams"},
                         {"errorCode", 1000},
                         {"errorMessage", e.what()}};
            } catch (const std::exception& e) {
                // The details go to the server's log; the client gets a general message.
                std::fprintf(stderr, "ugc_server: %s failed: %s\n", path.c_str(), e.what());
                code = 500;
                reply = {{"code", 500},
                         {"status", StatusText(500)},
                         {"error", "InternalServerError"},
                         {"errorCode", 1110},
                         {"errorMessage", "The server failed to handle the request"}};
            }
            res.status = code;
            res.set_content(reply.dump(), "application/json");
        });
    }

    Json LoginAndroid(const Caller&, const Json& body) {
        return Login(body, "AndroidDeviceId", "android");
    }
    Json LoginCustom(const Caller&, const Json& body) { return Login(body, "CustomId", "custom"); }
    Json GetAccountInfo(const Caller& caller, const Json&) {
        return {{"AccountInfo", AccountInfo(caller.accountId)}};
    }
    // Makes a new token on each call and leaves older ones valid, so despite its name it needs
    // write access.
    Json GetEntityToken(const Caller& caller, const Json&) {
        return EntityTokenRecord(caller.accountId, caller.entityId);
    }

    // The authentication service's Delete, called by a player on itself (an extension of this
    // server: the hosted call serves game-server entities only). The account, its tokens, its
    // items and uploads go; the device's next login makes a new account.
    Json DeleteCaller(const Caller& caller, const Json&) {
        // The ids are collected first, so that no query is still walking the items while
        // RemoveItem deletes them.
        auto items = Db().Prepare("SELECT id FROM items WHERE creator = ?");
        items.Bind(1, caller.entityId);
        std::vector<std::string> ids;
        while (items.Step()) ids.push_back(items.Text(0));
        for (auto& id : ids) RemoveItem(id);
        Db().Prepare("DELETE FROM reviews WHERE reviewer = ?").Bind(1, caller.entityId).Run();
        Db().Prepare("DELETE FROM tokens WHERE account_id = ?").Bind(1, caller.accountId).Run();
        // Uploads tied to an item went with RemoveItem, so these are the unclaimed ones. Their
        // files are left without a row, and RemoveLeftoverBlobs takes them at the next start.
        Db().Prepare("DELETE FROM uploads WHERE entity_id = ? AND item_id IS NULL")
            .Bind(1, caller.entityId)
            .Run();
        // The account row goes too, so a later login with the same id finds nothing and gets new
        // ids.
        Db().Prepare("DELETE FROM accounts WHERE id = ?").Bind(1, caller.accountId).Run();
        return Json::object();
    }

    void Routes() {
        // Applies to every route, so it has to allow the largest blob; Api narrows it for JSON
        // calls.
        http.set_payload_max_length(kMaxBlobBytes);
        http.set_tcp_nodelay(true);
        // A client keeps its connection for many calls instead of reconnecting every five.
        http.set_keep_alive_max_count(kKeepAliveRequests);
        // Setting a callback replaces the library's own, so the defaults are applied by hand
        // before the socket is noted for Bind.
        http.set_socket_options([this](socket_t sock) {
            httplib::default_socket_options(sock);
            listenSocket = sock;
        });
        // The library takes ownership of the pool. A thread serves one kept-open connection at a
        // time, so this number also limits how many clients are served at once.
        http.new_task_queue = [] { return new httplib::ThreadPool(kWorkerThreads); };
        const auto R = Access::Read, W = Access::Write;
        Api("/Client/LoginWithAndroidDeviceID", AuthKind::None, W, &Impl::LoginAndroid);
        Api("/Client/LoginWithCustomID", AuthKind::None, W, &Impl::LoginCustom);
        Api("/Client/GetAccountInfo", AuthKind::Session, R, &Impl::GetAccountInfo);
        Api("/Authentication/GetEntityToken", AuthKind::Either, W, &Impl::GetEntityToken);
        Api("/GameServerIdentity/Delete", AuthKind::Entity, W, &Impl::DeleteCaller);
        Api("/Catalog/CreateUploadUrls", AuthKind::Entity, W, &Impl::CreateUploadUrls);
        Api("/Catalog/CreateDraftItem", AuthKind::Entity, W, &Impl::CreateDraftItem);
        Api("/Catalog/UpdateDraftItem", AuthKind::Entity, W, &Impl::UpdateDraftItem);
        Api("/Catalog/PublishDraftItem", AuthKind::Entity, W, &Impl::PublishDraftItem);
        Api("/Catalog/SearchItems", AuthKind::Entity, R, &Impl::SearchItems);
        Api("/Catalog/GetEntityDraftItems", AuthKind::Entity, R, &Impl::GetEntityDraftItems);
        Api("/Catalog/GetItem", AuthKind::Entity, R, &Impl::GetItem);
        Api("/Catalog/DeleteItem", AuthKind::Entity, W, &Impl::DeleteItem);
        Api("/Catalog/ReviewItem", AuthKind::Entity, W, &Impl::ReviewItem);
        // The pattern admits just the shape of issued ids, and its group reaches the handler as
        // matches[1].
        http.Put(R"(/blobs/([0-9a-f]{32}))", [this](const httplib::Request& req,
                                                    httplib::Response& res) { PutBlob(req, res); });
        http.Get(R"(/blobs/([0-9a-f]{32}))", [this](const httplib::Request& req,
                                                    httplib::Response& res) { GetBlob(req, res); });
    }

    // Prepares the data before binding, so a client that connects finds a working server. A busy
    // port returns false, while a database failure throws.
    bool Bind() {
        Open();
        Routes();
        if (options.port == 0) {
            // With port 0 the system picks a free port, which Port then reports.
            port = http.bind_to_any_port(options.host);
        } else {
            port = http.bind_to_port(options.host, options.port) ? options.port : -1;
        }
        // The library listens with a queue of five pending connections: a crowd of clients
        // connecting at once would see dropped connection attempts and retries a second or
        // more later. Listening again on the bound socket only lengthens the queue.
        if (port > 0 && listenSocket != INVALID_SOCKET) ::listen(listenSocket, kListenBacklog);
        return port > 0;
    }
};

// Just stores the options; folders, database and socket are not touched until Start or Run.
UgcServer::UgcServer(ServerOptions options) : impl(std::make_unique<Impl>(std::move(options))) {}

UgcServer::~UgcServer() {
    // The serving thread uses impl, so it must be joined before impl is destroyed.
    Stop();
}

// Binding happens on the caller's thread, so Port and BaseUrl are valid once this returns true.
// Just the accept loop moves to the new thread.
bool UgcServer::Start() {
    if (!impl->Bind()) return false;
    impl->thread = std::thread([this] { impl->http.listen_after_bind(); });
    return true;
}

// Serves on the calling thread and returns once the loop ends, for example after Stop from another
// thread.
bool UgcServer::Run() {
    if (!impl->Bind()) return false;
    return impl->http.listen_after_bind();
}

// Waits up to two seconds, 400 times 5 ms, for the loop to start. Calling it again is harmless:
// the thread is no longer joinable, so both the wait and the join are skipped.
void UgcServer::Stop() {
    // A stop that comes before the serving thread entered its loop would be lost.
    for (int i = 0; i < 400 && impl->thread.joinable() && !impl->http.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    impl->http.stop();
    if (impl->thread.joinable()) impl->thread.join();
}

int UgcServer::Port() const {
    return impl->port;
}

std::string UgcServer::BaseUrl() const {
    return impl->PublicUrl();
}

}  // namespace server
