/*
 * Keeps saved values in memory and writes changes through to an SQLite file, with a second copy
 * beside it. Reads are answered from the cache alone. A change updates the cache and is noted as
 * pending, and outside a transaction it is flushed at once. A flush commits everything pending
 * together with a new write number and checksum, and only then lets the copy take its place. When
 * the database fails, the pending changes stay for a later flush to try again.
 */
#include "engine/store/Store.h"

#include <cstdint>

#include "engine/io/Log.h"
#include "engine/io/WholeFile.h"
#include "engine/store/Schema.h"

namespace lg {

using namespace store_schema;

namespace {

// Resets first, so one prepared statement can serve many rows. The kind stored beside the value
// records which of the two types it was.
void putRow(sql::Statement& upsert, const std::string& key, const Store::Value& value) {
    upsert.reset();
    upsert.bind(1, key);
    if (const int* i = std::get_if<int>(&value)) upsert.bind(2, std::int64_t{kIntKind}).bind(3, std::int64_t{*i});
    else upsert.bind(2, std::int64_t{kStringKind}).bind(3, std::get<std::string>(value));
    upsert.step();
}

}  // namespace

Store::Store(std::filesystem::path file, Log& log) : file_(std::move(file)), copyFile_(file_.string() + ".copy"), log_(log) {
    open();
}

Store::~Store() = default;

// Rebuilds the cache as the disk's values with the unwritten changes on top; an empty optional
// marks a deletion. With a=1 and b=2 on disk, and a deletion of a and c=3 pending, the cache
// becomes b=2, c=3. A pending delete-all ignores the disk's values altogether.
void Store::showPendingOver(const std::map<std::string, Value>& disk) {
    if (deleteAllPending_) cache_.clear();
    else cache_ = disk;
    for (const auto& [key, value] : pending_) {
        if (value) cache_[key] = *value;
        else cache_.erase(key);
    }
}

void Store::writeCopy(const std::string& encoded) {
    WholeFileReplacement replacement(copyFile_, encoded);
    finishCopy(replacement);
}

// A failing copy is only logged, since the database file holds the same values. The flag limits
// this to one warning per run of failures, and the first success afterwards clears it and says so.
void Store::finishCopy(WholeFileReplacement& replacement) {
    std::string error;
    if (replacement.finish(error)) {
        if (copyFailureReported_) {
            copyFailureReported_ = false;
            log_.info("Saved data copy " + copyFile_.string() + " is written again");
        }
        return;
    }
    if (copyFailureReported_) return;
    copyFailureReported_ = true;
    log_.warning("Saved data copy " + copyFile_.string() + " cannot be written (" + error + "); " + file_.string() +
                 " still holds every write");
}

// Reported once until a flush succeeds and clears the flag, so repeated failures do not fill the
// log.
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

// The cache takes its copy before the value is moved into pending_. A key changed several times
// before a flush keeps only its last state there, so it costs one row.
void Store::change(const std::string& key, std::optional<Value> value) {
    if (value) cache_[key] = *value;
    else cache_.erase(key);
    pending_[key] = std::move(value);
    if (transactionDepth_ == 0) flush();
}

void Store::flush() {
    if (pending_.empty() && !deleteAllPending_) return;
    if (!db_) {
        // Opening again may write the file whole, with what is pending.
        if (!reopen() || (pending_.empty() && !deleteAllPending_)) return;
    }
    // After this write the file holds exactly what memory holds: the record's checksum and the
    // copy are made of that.
    const std::int64_t writes = writes_ + 1;
    // The cache already includes the pending changes, so it is what the file will hold after the
    // commit. writes_ itself moves on only once that commit succeeds, so a failed attempt does not
    // use up a number.
    const std::string copy = encodeSavedCopy(writes, cache_);
    // The copy's bytes are handed to the system before the transaction, so they mostly reach the
    // disk with its commit; the copy takes their place only once the commit is on disk.
    WholeFileReplacement copyReplacement(copyFile_, copy);
    try {
        // IMMEDIATE takes the write lock now, so a database locked by another writer fails here,
        // before any row is touched. This stands outside the inner try because a failed BEGIN
        // leaves nothing to roll back.
        db_->exec("BEGIN IMMEDIATE");
        try {
            // The old values go first, so changes made after the delete-all survive it. The record
            // table is dropped before it is created because its CREATE has no IF NOT EXISTS.
            // SQLite rolls back table changes too, so a failure further on restores everything.
            if (deleteAllPending_) {
                db_->exec(kCreateValues);
                db_->exec("DROP TABLE IF EXISTS prefs_checksum");
                db_->exec(kCreateRecord);
                db_->exec("DELETE FROM prefs");
            }
            auto upsert = db_->prepare(
                "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
            auto remove = db_->prepare("DELETE FROM prefs WHERE key = ?1");
            for (const auto& [key, value] : pending_) {
                if (value) {
                    putRow(upsert, key, *value);
                    continue;
                }
                remove.reset();
                remove.bind(1, key).step();
            }
            // Written in the same transaction as the values, so the number and checksum cannot
            // disagree with the rows. The fixed id makes each write replace the single record, and
            // the cast keeps the checksum's bits, as SQLite's integers are signed.
            db_->prepare("INSERT OR REPLACE INTO prefs_checksum(id, writes, checksum) VALUES(1, ?1, ?2)")
                .bind(1, writes)
                .bind(2, static_cast<std::int64_t>(savedCopyChecksum(copy)))
                .step();
            db_->exec("COMMIT");
        } catch (...) {
            // SQLite may already have rolled back by itself after some errors, which makes this
            // ROLLBACK fail. That second error is swallowed so the first one reaches the outer
            // handler.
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
    // Pending changes are forgotten only after the commit; each earlier return on failure leaves
    // them in place.
    writes_ = writes;
    pending_.clear();
    deleteAllPending_ = false;
    // The log holds the write (synced by the commit), and the copy holds it apart from the file.
    finishCopy(copyReplacement);
    if (onWritten_) onWritten_();
    if (memoryOnlyReported_) {
        memoryOnlyReported_ = false;
        log_.info("Saved data is written to " + file_.string() + " again");
    }
}

// flush() reports a database failure through the log and not to its caller, so the outcome is
// asked for separately.
bool Store::retry() {
    flush();
    return saving();
}

// Calls may nest: only the outermost one flushes, putting all the changes into one commit. If the
// callback throws, changes it already made stay in the cache and pending, and go out with the next
// flush.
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
    // A key holding text counts as absent here and gives the default, even though HasKey is true
    // for it.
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
    // Earlier pending changes would be wiped anyway, so they are dropped. Changes made from here
    // on are applied after the delete.
    pending_.clear();
    deleteAllPending_ = true;
    if (transactionDepth_ == 0) flush();
}

std::map<std::string, Store::Value> Store::all() const { return cache_; }

}  // namespace lg
