#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "engine/store/SavedCopy.h"
#include "engine/store/Sqlite.h"

namespace lg {

class Log;
class WholeFileReplacement;

// The persistent key-value store of integers and strings. Every write is durable when the call
// returns (one SQLite transaction in WAL mode with full sync), and a transaction makes several
// writes one: after a crash either all of them are there or none.
//
// Each write also numbers itself and records, in the same transaction, a checksum of every value
// it leaves; once the write-ahead log holds it on disk, a second copy of the values, with the same
// number and checksum, replaces the one beside the file ("prefs.db.copy"). The log is copied into
// the file every few writes (kLogPagesBeforeCopy), so a write waits for two syncs. A start
// takes the newest of the two whose checksum holds, says in the log which one it passed over and
// why, and writes the other again: one damaged byte anywhere loses nothing, and is never read as
// some other value.
//
// Values are also kept in memory: reads never touch the disk. Only a file that is damaged (not a
// database, a failed integrity check, a table of the wrong shape, values that fail their
// checksum) is set aside, and replaced by its copy or, with no whole copy, by a fresh store. When
// the disk is the problem (full, read-only, unreadable) the file is kept as it is: the game plays
// on with what it has in memory, says so, and tries again at the next write and whenever retry()
// is called; once the disk works again everything is written out.
class Store {
public:
    Store(std::filesystem::path file, Log& log);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Runs the writes made inside the call as one transaction: a process killed meanwhile leaves
    // none of them on disk. Nested calls join the outer one.
    void transaction(const std::function<void()>& writes);

    // False while changes are kept in memory only, because the disk cannot take them.
    [[nodiscard]] bool saving() const { return db_.has_value() && pending_.empty(); }
    // Tries again to write what is kept in memory only; true when everything is on disk.
    bool retry();

    using Value = StoreValue;
    // Every stored key with its value, in key order.
    [[nodiscard]] std::map<std::string, Value> all() const;
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Called after every write that reached the file (a platform whose files live in memory
    // copies them to lasting storage then).
    void setOnWritten(std::function<void()> onWritten) { onWritten_ = std::move(onWritten); }

    // The write-ahead log is copied into the file once it holds this many pages (a few writes).
    static constexpr int kLogPagesBeforeCopy = 16;

private:
    // What the store's file holds, as read at a start.
    struct MainFile;
    std::function<void()> onWritten_;
    enum class Opened {
        Ready,
        Damaged,
        Unavailable
    };
    void open();
    Opened tryOpen(std::string& reason, MainFile& main);
    static MainFile readMain(sql::Database& db, Log& log);
    // Takes the newest whole set of values, the file's or its copy's, into memory (with the
    // changes made meanwhile on top), says why when it passes one over (unless damageSaid), and
    // puts the two files right.
    void settle(MainFile& main, const std::optional<SavedSnapshot>& copy, const std::string& copyWhy, bool damageSaid);
    // The copy's values; nothing when there is none (why stays empty) or it is not whole (why says so).
    std::optional<SavedSnapshot> readCopy(std::string& why) const;
    // Opens the file again after it could not be written, and settles it; true when it is open.
    bool reopen();
    // Moves the damaged file away and opens a fresh one in its place.
    std::optional<std::filesystem::path> setAside(std::string& error);
    // What the disk holds, with the changes made meanwhile in memory (a store that could not
    // write until now) on top: what memory holds.
    void showPendingOver(const std::map<std::string, Value>& disk);
    void writeCopy(const std::string& encoded);
    void finishCopy(WholeFileReplacement& replacement);
    void loadReadOnly(const std::optional<SavedSnapshot>& copy);
    void keepInMemory(const std::string& reason);
    [[nodiscard]] std::optional<Value> read(const std::string& key) const;
    void change(const std::string& key, std::optional<Value> value);
    void flush();  // writes the pending changes, in one transaction

    std::filesystem::path file_;
    std::filesystem::path copyFile_;
    Log& log_;
    std::optional<sql::Database> db_;
    std::map<std::string, Value> cache_;
    // Keys changed but not yet on disk (nothing: deleted), written by the next flush.
    std::map<std::string, std::optional<Value>> pending_;
    bool deleteAllPending_ = false;
    int transactionDepth_ = 0;
    std::int64_t writes_ = 0;  // the number of the last write on disk
    bool memoryOnlyReported_ = false;
    bool copyFailureReported_ = false;
};

}  // namespace lg
