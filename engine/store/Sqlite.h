#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace lg::sql {

// A failed SQLite call, with SQLite's (extended) result code, so callers tell kinds of failure
// apart by code and never by message text.
struct Error : std::runtime_error {
    explicit Error(const std::string& what, int code = 1 /* SQLITE_ERROR */) : std::runtime_error(what), code(code) {}
    int code;
    // The file is not a database, or its content is damaged.
    [[nodiscard]] bool isCorruption() const;
    // The disk or the folder failed: full, read-only, unreadable, locked by another process.
    [[nodiscard]] bool isUnavailable() const;
    // A table or column the query names does not exist (SQLite reports it as a plain error).
    [[nodiscard]] bool isMissingSchema() const { return (code & 0xff) == 1; }
};

// One prepared statement. Values are bound by position (from 1); text is copied by SQLite.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    Statement(Statement&&) noexcept = default;
    Statement& operator=(Statement&&) noexcept = default;

    Statement& bind(int index, std::int64_t value);
    Statement& bind(int index, std::string_view value);
    Statement& bindNull(int index);
    // Steps once: true while a row is available.
    bool step();
    void reset();
    [[nodiscard]] std::int64_t columnInt(int index) const;
    [[nodiscard]] std::string columnText(int index) const;
    [[nodiscard]] bool columnIsNull(int index) const;

private:
    struct Finalize {
        void operator()(sqlite3_stmt* s) const;
    };
    sqlite3* db_;
    std::unique_ptr<sqlite3_stmt, Finalize> stmt_;
};

// An open SQLite connection.
class Database {
public:
    // flags are SQLite's open flags (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE is 6).
    Database(const std::filesystem::path& file, int flags);
    Database(Database&&) noexcept = default;
    Database& operator=(Database&&) noexcept = default;

    void exec(std::string_view sql);
    [[nodiscard]] Statement prepare(std::string_view sql) { return Statement(db_.get(), sql); }
    // Keeps a prepared statement's plan however its bound values change (SQLite would otherwise
    // prepare a LIKE with a bound pattern again at every new binding).
    void holdQueryPlans();
    [[nodiscard]] sqlite3* handle() const { return db_.get(); }

private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Close> db_;
};

}  // namespace lg::sql
