/*
 * Wraps SQLite's C interface so that handles release themselves and failures arrive as Error
 * exceptions. A Database opens the connection and prepares statements on it; a Statement is bound,
 * stepped while it yields rows, and reset before it is bound again. Failed opens, prepares, binds
 * and steps go through one helper that reads the message and code from the connection, so it has
 * to run before another call replaces them.
 */
#include "engine/store/Sqlite.h"

#include <sqlite3.h>

#include <cstring>

namespace lg::sql {

namespace {
// A null connection means SQLite could not even allocate one, so there is no handle to ask for a
// message.
[[noreturn]] void fail(sqlite3* db, std::string_view what) {
    throw Error(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "out of memory"), db ? sqlite3_extended_errcode(db) : SQLITE_NOMEM);
}
}  // namespace

bool Error::isCorruption() const {
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

bool Error::isUnavailable() const {
    const int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_PERM || primary == SQLITE_NOMEM ||
           primary == SQLITE_PROTOCOL || primary == SQLITE_NOLFS;
}

void Statement::Finalize::operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK)
        fail(db, "prepare");
    stmt_.reset(raw);
}

Statement& Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_.get(), index, value) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

Statement& Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view may refer to a
    // temporary.
    if (sqlite3_bind_text(stmt_.get(), index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        fail(db_, "bind");
    return *this;
}

Statement& Statement::bindNull(int index) {
    if (sqlite3_bind_null(stmt_.get(), index) != SQLITE_OK) fail(db_, "bind");
    return *this;
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(db_, "step");
}

// SQLite refuses new bindings on a statement that is partway through its rows. Clearing the
// bindings as well leaves unbound parameters NULL instead of holding the last run's values.
void Statement::reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

std::int64_t Statement::columnInt(int index) const { return sqlite3_column_int64(stmt_.get(), index); }

std::string Statement::columnText(int index) const {
    const auto* text = sqlite3_column_text(stmt_.get(), index);
    // The length is asked for after the text, because fetching the text may convert the value and
    // change its size. Using it keeps zero bytes inside the text; NULL comes back as an empty
    // string.
    return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), index)))
                : std::string();
}

bool Statement::columnIsNull(int index) const { return sqlite3_column_type(stmt_.get(), index) == SQLITE_NULL; }

// The v2 close lets a connection linger until its last statement is finalized, so a Statement may
// be destroyed after its Database.
void Database::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database(const std::filesystem::path& file, int flags) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.string().c_str(), &raw, flags, nullptr);
    // A failed open can still yield a handle. Owning it before the check lets fail() read its
    // error and still closes it when the constructor throws.
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        // SQLite's "unable to open database file" does not say why; the system's error does.
        const int systemError = raw ? sqlite3_system_errno(raw) : 0;
        fail(raw, "open " + file.string() + (systemError ? " (" + std::string(std::strerror(systemError)) + ")" : ""));
    }
    sqlite3_extended_result_codes(raw, 1);
}

void Database::exec(std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_.get(), std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied before it is freed, as SQLite allocated it.
        std::string text = message ? message : sqlite3_errmsg(db_.get());
        sqlite3_free(message);
        throw Error(text, sqlite3_extended_errcode(db_.get()));
    }
}

void Database::holdQueryPlans() { sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_ENABLE_QPSG, 1, nullptr); }

}  // namespace lg::sql
