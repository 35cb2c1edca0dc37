// SQLite connection and statement wrappers; every failure becomes a DatabaseError.
#include "server/Database.h"

#include <sqlite3.h>

namespace server {

// If preparing fails the constructor throws and the destructor does not run; SQLite leaves stmt
// null in that case, so nothing leaks. Just the first statement in the text is compiled.
Statement::Statement(sqlite3* d, const std::string& sql) : db(d) {
    if (sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(std::string("prepare: ") + sqlite3_errmsg(db));
}

Statement::~Statement() {
    sqlite3_finalize(stmt);
}

// SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind temporaries. The explicit
// length keeps embedded zero bytes.
Statement& Statement::Bind(int position, const SqlValue& value) {
    int rc = SQLITE_OK;
    if (auto* s = std::get_if<std::string>(&value))
        rc = sqlite3_bind_text(stmt, position, s->data(), int(s->size()), SQLITE_TRANSIENT);
    else if (auto* i = std::get_if<int64_t>(&value))
        rc = sqlite3_bind_int64(stmt, position, *i);
    else
        rc = sqlite3_bind_double(stmt, position, std::get<double>(value));
    if (rc != SQLITE_OK) throw DatabaseError(std::string("bind: ") + sqlite3_errmsg(db));
    return *this;
}

Statement& Statement::BindAll(const std::vector<SqlValue>& values) {
    for (size_t i = 0; i < values.size(); ++i) Bind(int(i) + 1, values[i]);
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw DatabaseError(std::string("step: ") + sqlite3_errmsg(db));
}

void Statement::Run() {
    while (Step()) {
    }
}

// Columns count from 0, unlike bind positions. A NULL column reads as an empty string, so use
// IsNull where the two must differ. The text is fetched before its byte count, because fetching
// may convert the value.
std::string Statement::Text(int column) const {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(stmt, column))) : std::string();
}

int64_t Statement::Int(int column) const {
    return sqlite3_column_int64(stmt, column);
}

double Statement::Real(int column) const {
    return sqlite3_column_double(stmt, column);
}

bool Statement::IsNull(int column) const {
    return sqlite3_column_type(stmt, column) == SQLITE_NULL;
}

Database::Database(const std::string& path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and must be closed
        // here, since the destructor does not run after a throw.
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw DatabaseError("open " + path + ": " + message);
    }
    // Waits up to five seconds for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(db, 5000);
}

Database::~Database() {
    // Statements must be gone by now: SQLite refuses to close a connection that still has
    // unfinalized ones.
    sqlite3_close(db);
}

void Database::ExecFixed(const char* sql) {
    char* error = nullptr;
    // Runs several statements separated by semicolons, which the schema text relies on. The error
    // text belongs to SQLite, so it is copied before it is freed.
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : "unknown";
        sqlite3_free(error);
        throw DatabaseError("exec: " + message);
    }
}

int Database::Changes() const {
    return sqlite3_changes(db);
}

}  // namespace server
