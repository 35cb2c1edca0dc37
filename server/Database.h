// A thin SQLite layer: one connection, prepared statements with bound values only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

using SqlValue = std::variant<std::string, int64_t, double>;

class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Positions start at 1, as in SQL's "?" order.
    Statement& Bind(int position, const SqlValue& value);
    Statement& BindAll(const std::vector<SqlValue>& values);
    // True while a row is available.
    bool Step();
    // Runs a statement that yields no rows.
    void Run();

    std::string Text(int column) const;
    int64_t Int(int column) const;
    double Real(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3* db;
    sqlite3_stmt* stmt = nullptr;
};

class Database {
public:
    explicit Database(const std::string& path);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // For fixed statements of this program only (schema, pragmas): no outside text.
    void ExecFixed(const char* sql);
    Statement Prepare(const std::string& sql) { return Statement(db, sql); }
    int Changes() const;

private:
    sqlite3* db = nullptr;
};

}  // namespace server
