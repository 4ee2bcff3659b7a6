// Opening the store: which of the file and its copy holds the newest whole values, and putting
// the other right.
#include "engine/store/Store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unistd.h>

#include "engine/io/FileAside.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/store/Schema.h"

namespace lg {

using namespace store_schema;

namespace {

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
// False when there is no table yet: a new file.
bool hasTable(sql::Database& db) {
    auto type = db.prepare("SELECT type FROM sqlite_master WHERE name = 'prefs'");
    if (!type.step()) return false;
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
    return true;
}

// The record of the last write, kept in the file with the values: its number and the checksum of
// the values it left. Nothing when there is none (a file of an older version or another program).
struct Record {
    std::int64_t writes = 0;
    std::uint64_t checksum = 0;
};

std::optional<Record> readRecord(sql::Database& db) {
    try {
        auto row = db.prepare("SELECT writes, checksum FROM prefs_checksum WHERE id = 1");
        if (!row.step()) return std::nullopt;
        return Record{row.columnInt(0), static_cast<std::uint64_t>(row.columnInt(1))};
    } catch (const sql::Error& e) {
        if (e.isMissingSchema()) return std::nullopt;
        throw;
    }
}

std::string writeLabel(std::int64_t writes) { return "write " + std::to_string(writes); }

}  // namespace

struct Store::MainFile {
    bool isNew = false;      // no table yet
    bool hasRecord = false;  // written by this store, with the record of its last write
    bool holds = false;      // its values are those the record's checksum was made of
    SavedSnapshot snapshot;  // its values, numbered by the record (0 without one)

    [[nodiscard]] bool empty() const { return isNew || (!hasRecord && snapshot.values.empty()); }
    // The copy is the newest whole one: the file holds nothing, or fails its checksum, or holds
    // an older write (the write-ahead log lost its end).
    [[nodiscard]] bool passedOverFor(const std::optional<SavedSnapshot>& copy) const {
        if (!copy) return false;
        if (empty()) return true;
        return hasRecord && (!holds || copy->writes > snapshot.writes);
    }
};

Store::MainFile Store::readMain(sql::Database& db, Log& log) {
    MainFile main;
    main.isNew = !hasTable(db);
    if (main.isNew) return main;
    readRows(db, main.snapshot.values, log);
    if (const auto record = readRecord(db)) {
        main.hasRecord = true;
        main.snapshot.writes = record->writes;
        main.holds = savedCopyChecksum(encodeSavedCopy(record->writes, main.snapshot.values)) == record->checksum;
    }
    return main;
}

Store::Opened Store::tryOpen(std::string& reason, MainFile& main) {
    try {
        sql::Database db(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        db.exec("PRAGMA busy_timeout=2000");
        db.exec("PRAGMA journal_mode=WAL");
        db.exec("PRAGMA synchronous=FULL");
        // A write waits for the log alone (and the copy); SQLite copies the log into the file
        // once it holds this many pages, at the end of the write that fills it.
        db.exec("PRAGMA wal_autocheckpoint=" + std::to_string(kLogPagesBeforeCopy));
        // A file that opens read-only though the system lets this game write it (its header asks
        // for a newer writer) would refuse every write for ever.
        if (sqlite3_db_readonly(db.handle(), "main") == 1 && ::access(file_.c_str(), W_OK) == 0)
            throw Damage{"it opens read-only though it can be written"};
        {
            auto check = db.prepare("PRAGMA quick_check");
            if (!check.step() || check.columnText(0) != "ok") throw Damage{"integrity check failed"};
        }
        main = readMain(db, log_);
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

std::optional<SavedSnapshot> Store::readCopy(std::string& why) const {
    why.clear();
    std::error_code ec;
    if (!std::filesystem::exists(copyFile_, ec)) return std::nullopt;
    const auto bytes = readFile(copyFile_);
    if (!bytes) {
        why = "it cannot be read";
        return std::nullopt;
    }
    return decodeSavedCopy(*bytes, why);
}

std::optional<std::filesystem::path> Store::setAside(std::string& error) {
    db_.reset();
    auto aside = setFileAside(file_, {"-wal", "-shm"}, error);
    // Opens the fresh file, or the same one again when it could not be moved (its values are
    // then written over in place).
    MainFile fresh;
    std::string reason;
    if (tryOpen(reason, fresh) != Opened::Ready && error.empty()) error = reason;
    return aside;
}

void Store::open() {
    std::string folderError;
    if (file_.has_parent_path()) {
        std::error_code ec, exists;
        std::filesystem::create_directories(file_.parent_path(), ec);
        if (ec && !std::filesystem::is_directory(file_.parent_path(), exists))
            folderError = file_.parent_path().string() + " cannot be made (" + ec.message() + ")";
    }
    std::string copyWhy;
    const auto copy = readCopy(copyWhy);
    MainFile main;
    std::string reason;
    Opened opened = tryOpen(reason, main);
    if (opened == Opened::Damaged) {
        std::error_code exists;
        if (!std::filesystem::is_regular_file(file_, exists)) {  // a folder in its place, say: never moved
            if (copy) cache_ = copy->values;
            keepInMemory(reason);
            return;
        }
        std::string error;
        const auto aside = setAside(error);
        const std::string damaged = "Saved data file " + file_.string() + " is damaged (" + reason + ")";
        if (!aside) {
            log_.error(damaged + " and cannot be set aside (" + error + "); it is left as it is");
            db_.reset();
            if (copy) cache_ = copy->values;
            keepInMemory(reason);
            return;
        }
        if (copy)
            log_.error(damaged + "; set aside as " + aside->string() + "; its copy " + copyFile_.string() + " (" +
                       writeLabel(copy->writes) + "), whose checksum holds, is taken instead");
        else
            log_.error(damaged + "; set aside as " + aside->string() + ", starting with fresh saved data" +
                       (copyWhy.empty() ? "" : " (its copy " + copyFile_.string() + " is damaged too: " + copyWhy + ")"));
        if (db_) {
            MainFile fresh;
            fresh.isNew = true;
            settle(fresh, copy, copyWhy, true);
            return;
        }
        opened = Opened::Unavailable;
        reason = error;
    }
    if (opened == Opened::Ready) {
        settle(main, copy, copyWhy, false);
        return;
    }
    loadReadOnly(copy);
    keepInMemory(folderError.empty() ? reason : folderError);
}

void Store::settle(MainFile& main, const std::optional<SavedSnapshot>& copy, const std::string& copyWhy, bool damageSaid) {
    const std::string name = "Saved data file " + file_.string();
    const auto copyTaken = [&] {
        return "its copy " + copyFile_.string() + " (" + writeLabel(copy->writes) + "), whose checksum holds, is taken";
    };
    // What to write over the file's values, when they are not taken as they stand.
    std::optional<SavedSnapshot> whole;
    if (main.passedOverFor(copy)) {
        if (main.empty()) {
            if (!damageSaid) log_.warning(name + " is missing or empty; " + copyTaken());
        } else {
            const std::string why = !main.holds ? "does not match its checksum (a damaged byte)"
                                                : "holds " + writeLabel(main.snapshot.writes) + ", older than its copy: the end of its log was lost";
            std::string error;
            const auto aside = setAside(error);
            log_.error(name + " " + why + (aside ? "; set aside as " + aside->string() : "; it cannot be set aside (" + error + ")") +
                       "; " + copyTaken());
        }
        whole = *copy;
    } else if (main.empty()) {
        if (!copyWhy.empty() && !damageSaid)
            log_.error("Saved data copy " + copyFile_.string() + " is damaged (" + copyWhy + ") and " + file_.string() +
                       " holds nothing; starting with fresh saved data");
        whole = SavedSnapshot{};  // a new file: its table and its record
    } else if (!main.hasRecord) {
        log_.info(name + " has no checksum record (written by an older version or by another program); its values are taken as they stand");
        whole = main.snapshot;
    } else if (!main.holds) {
        log_.error(name + " does not match its checksum (a damaged byte) and has no whole copy (" +
                   (copyWhy.empty() ? std::string("there is none") : copyWhy) + "); its values are taken as they stand and may be wrong");
        whole = main.snapshot;
    }
    const SavedSnapshot& taken = whole ? *whole : main.snapshot;
    writes_ = std::max(main.snapshot.writes, copy ? copy->writes : 0);
    const bool cleared = deleteAllPending_;
    showPendingOver(taken.values);
    if (!db_) {
        if (whole && !cleared) {
            for (const auto& [key, value] : whole->values) pending_.try_emplace(key, value);
            deleteAllPending_ = true;
        }
        keepInMemory("the saved data file cannot be opened again");
        return;
    }
    if (whole) {
        // Written whole, in one transaction (with the copy after it): a kill meanwhile leaves
        // the copy to take again.
        if (!cleared)
            for (const auto& [key, value] : whole->values) pending_.try_emplace(key, value);
        deleteAllPending_ = true;
        flush();
        return;
    }
    if (!copy || copy->writes != main.snapshot.writes || copy->values != main.snapshot.values) {
        if (!copyWhy.empty())
            log_.warning("Saved data copy " + copyFile_.string() + " is damaged (" + copyWhy + "); written again from " + file_.string());
        else if (copy && copy->writes == main.snapshot.writes)
            log_.warning("Saved data copy " + copyFile_.string() + " differs from " + file_.string() + "; written again from it");
        writeCopy(encodeSavedCopy(main.snapshot.writes, main.snapshot.values));
    }
}

void Store::loadReadOnly(const std::optional<SavedSnapshot>& copy) {
    // The disk may still be readable when it cannot be written (full, read-only): the player keeps
    // the progress the file (or its copy, when that is the newest whole one) holds. A WAL file
    // needs its shared-memory file; without one the main file is read as it stands.
    const std::string path = file_.string();
    std::optional<SavedSnapshot> read;
    for (const std::string& uri : {"file:" + path + "?mode=ro", "file:" + path + "?mode=ro&immutable=1"}) {
        try {
            sql::Database db(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
            const MainFile main = readMain(db, log_);
            read = main.passedOverFor(copy) ? *copy : main.snapshot;
            break;
        } catch (const sql::Error&) {
        } catch (const Damage&) {
        }
    }
    if (!read && copy) read = *copy;
    if (read) showPendingOver(read->values);
}

bool Store::reopen() {
    std::string reason, copyWhy;
    MainFile main;
    if (tryOpen(reason, main) != Opened::Ready) return false;
    settle(main, readCopy(copyWhy), copyWhy, false);
    return db_.has_value();
}

}  // namespace lg
