#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/io/FileAside.h"
#include "engine/io/Log.h"

namespace lg {

namespace {
constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

// A store file that opens but cannot be the store.
struct Damage {
    std::string reason;
};

// An int outside the int range (written by something other than this store) is held at the
// nearer end and said, naming its key, rather than wrapping round into some other number.
void readRows(sql::Database& db, std::map<std::string, Store::Value>& into, Log& log) {
    auto rows = db.prepare("SELECT key, kind, value FROM prefs");
    while (rows.step()) {
        const std::string key = rows.columnText(0);
        if (rows.columnInt(1) != kIntKind) {
            into[key] = rows.columnText(2);
            continue;
        }
        const std::int64_t stored = rows.columnInt(2);
        const std::int64_t held = std::clamp<std::int64_t>(stored, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        if (held != stored)
            log.warning("Saved value " + key + " = " + std::to_string(stored) + " is out of range; read as " + std::to_string(held));
        into[key] = static_cast<int>(held);
    }
}

// The table must be the one this store writes: a real table keyed by its text key, with a kind
// and a value. Anything else (a view, a table without its key) would refuse every write for ever.
void checkSchema(sql::Database& db) {
    auto type = db.prepare("SELECT type FROM sqlite_master WHERE name = 'prefs'");
    if (!type.step()) {
        db.exec("CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
        return;
    }
    if (type.columnText(0) != "table") throw Damage{"prefs is a " + type.columnText(0) + ", not a table"};
    bool keyIsPrimary = false, hasKind = false, hasValue = false;
    auto columns = db.prepare("PRAGMA table_info(prefs)");
    while (columns.step()) {
        const std::string name = columns.columnText(1);
        if (name == "key") keyIsPrimary = columns.columnInt(5) == 1;
        if (name == "kind") hasKind = true;
        if (name == "value") hasValue = true;
    }
    if (!keyIsPrimary || !hasKind || !hasValue) throw Damage{"the prefs table has the wrong columns or no primary key"};
}

}  // namespace

Store::Store(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { open(); }

Store::~Store() = default;

Store::Opened Store::tryOpen(std::string& reason) {
    try {
        sql::Database db(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec("PRAGMA busy_timeout=2000");
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("PRAGMA synchronous=FULL");
        {
            auto check = db.prepare("PRAGMA quick_check");
            if (!check.step() || check.columnText(0) != "ok") throw Damage{"integrity check failed"};
        }
        checkSchema(db);
        // What is on disk, with the changes made meanwhile in memory on top.
        std::map<std::string, Value> disk;
        if (!deleteAllPending_) readRows(db, disk, log_);
        for (const auto& [key, value] : pending_) {
            if (value) disk[key] = *value;
            else disk.erase(key);
        }
        cache_ = std::move(disk);
        db_ = std::move(db);
        return Opened::Ready;
    } catch (const Damage& d) {
        reason = d.reason;
        return Opened::Damaged;
    } catch (const sql::Error& e) {
        reason = e.what();
        return e.isCorruption() ? Opened::Damaged : Opened::Unavailable;
    }
}

void Store::open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string reason;
    Opened opened = tryOpen(reason);
    if (opened == Opened::Damaged) {
        std::error_code exists;
        if (!std::filesystem::is_regular_file(file_, exists)) {
            keepInMemory(reason);
            return;
        }
        std::string error;
        if (const auto aside = setFileAside(file_, {"-wal", "-shm"}, error)) {
            log_.error("Saved data file " + file_.string() + " is damaged (" + reason + "); set aside as " + aside->string() +
                       ", starting with fresh saved data");
            opened = tryOpen(reason);
        } else {
            log_.error("Saved data file " + file_.string() + " is damaged (" + reason + ") and cannot be set aside (" + error +
                       "); it is left as it is");
            keepInMemory(reason);
            return;
        }
    }
    if (opened == Opened::Ready) return;
    loadReadOnly();
    keepInMemory(reason);
}

void Store::loadReadOnly() {
    // The disk may still be readable when it cannot be written (full, read-only): the player keeps
    // the progress the file holds. A WAL file needs its shared-memory file; without one the main
    // file is read as it stands.
    const std::string path = file_.string();
    for (const std::string& uri : {"file:" + path + "?mode=ro", "file:" + path + "?mode=ro&immutable=1"}) {
        try {
            sql::Database db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            std::map<std::string, Value> disk;
            readRows(db, disk, log_);
            for (const auto& [key, value] : pending_) {
                if (value) disk[key] = *value;
                else disk.erase(key);
            }
            cache_ = std::move(disk);
            return;
        } catch (const sql::Error&) {
        }
    }
}

void Store::keepInMemory(const std::string& reason) {
    if (memoryOnlyReported_) return;
    memoryOnlyReported_ = true;
    log_.error("Saved data cannot be stored at " + file_.string() + " (" + reason +
               "); this run keeps its progress in memory only and tries again later");
}

std::optional<Store::Value> Store::read(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void Store::change(const std::string& key, std::optional<Value> value) {
    if (value) cache_[key] = *value;
    else cache_.erase(key);
    pending_[key] = std::move(value);
    if (transactionDepth_ == 0) flush();
}

void Store::flush() {
    if (pending_.empty() && !deleteAllPending_) return;
    if (!db_) {
        std::string reason;
        if (tryOpen(reason) != Opened::Ready) return;
    }
    try {
        db_->exec("BEGIN IMMEDIATE");
        try {
            if (deleteAllPending_) db_->exec("DELETE FROM prefs");
            auto upsert = db_->prepare(
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
            auto remove = db_->prepare("DELETE FROM prefs WHERE key = ?1");
            for (const auto& [key, value] : pending_) {
                if (!value) {
                    remove.reset();
                    remove.bind(1, key).step();
                    continue;
                }
                upsert.reset();
                upsert.bind(1, key);
                if (const int* i = std::get_if<int>(&*value)) upsert.bind(2, std::int64_t{kIntKind}).bind(3, std::int64_t{*i});
                else upsert.bind(2, std::int64_t{kStringKind}).bind(3, std::get<std::string>(*value));
                upsert.step();
            }
            db_->exec("COMMIT");
        } catch (...) {
            try {
                db_->exec("ROLLBACK");
            } catch (const sql::Error&) {
            }
            throw;
        }
    } catch (const sql::Error& e) {
        keepInMemory(e.what());
        return;
    }
    pending_.clear();
    deleteAllPending_ = false;
    if (onWritten_) onWritten_();
    if (memoryOnlyReported_) {
        memoryOnlyReported_ = false;
        log_.info("Saved data is written to " + file_.string() + " again");
    }
}

bool Store::retry() {
    flush();
    return saving();
}

void Store::transaction(const std::function<void()>& writes) {
    ++transactionDepth_;
    try {
        writes();
    } catch (...) {
        --transactionDepth_;
        throw;
    }
    if (--transactionDepth_ == 0) flush();
}

int Store::GetInt(const std::string& key, int defaultValue) const {
    auto v = read(key);
    const int* i = v ? std::get_if<int>(&*v) : nullptr;
    return i ? *i : defaultValue;
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
    auto v = read(key);
    const std::string* s = v ? std::get_if<std::string>(&*v) : nullptr;
    return s ? *s : defaultValue;
}

void Store::SetInt(const std::string& key, int value) { change(key, Value{value}); }

void Store::SetString(const std::string& key, const std::string& value) { change(key, Value{value}); }

bool Store::HasKey(const std::string& key) const { return cache_.contains(key); }

void Store::DeleteKey(const std::string& key) { change(key, std::nullopt); }

void Store::DeleteAll() {
    cache_.clear();
    pending_.clear();
    deleteAllPending_ = true;
    if (transactionDepth_ == 0) flush();
}

std::map<std::string, Store::Value> Store::all() const { return cache_; }

}  // namespace lg
