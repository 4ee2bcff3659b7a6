#include "engine/store/Store.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>

#include "engine/io/Log.h"

namespace lg {

namespace {
constexpr int kIntKind = 0;
constexpr int kStringKind = 1;

std::string timestamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    return text;
}
}  // namespace

Store::Store(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(log) { open(); }

Store::~Store() = default;

void Store::open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            sql::Database db(file_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            db.exec("PRAGMA busy_timeout=2000");
            db.exec("PRAGMA journal_mode=WAL");
            db.exec("PRAGMA synchronous=FULL");
            {
                auto check = db.prepare("PRAGMA quick_check");
                if (!check.step() || check.columnText(0) != "ok") throw sql::Error("integrity check failed");
            }
            db.exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)");
            cache_.clear();
            auto rows = db.prepare("SELECT key, kind, value FROM prefs");
            while (rows.step()) {
                if (rows.columnInt(1) == kIntKind) cache_[rows.columnText(0)] = static_cast<int>(rows.columnInt(2));
                else cache_[rows.columnText(0)] = rows.columnText(2);
            }
            db_ = std::move(db);
            return;
        } catch (const sql::Error& e) {
            db_.reset();
            std::error_code exists;
            if (attempt == 0 && std::filesystem::is_regular_file(file_, exists)) {
                setAside(e.what());
                continue;
            }
            log_.error("Saved data cannot be stored at " + file_.string() + " (" + e.what() +
                       "); this run keeps its progress in memory only");
            return;
        }
    }
}

void Store::setAside(const std::string& reason) {
    const std::string aside = file_.string() + ".damaged-" + timestamp();
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignored;
        std::filesystem::rename(file_.string() + suffix, aside + suffix, ignored);
    }
    log_.error("Saved data file " + file_.string() + " is damaged (" + reason + "); set aside as " + aside +
               ", starting with fresh saved data");
}

std::optional<Store::Value> Store::read(const std::string& key) const {
    auto it = cache_.find(key);
    if (it == cache_.end()) return std::nullopt;
    return it->second;
}

void Store::write(const std::string& key, const Value& value) {
    cache_[key] = value;
    if (!db_) return;
    try {
        auto st = db_->prepare(
            "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
        st.bind(1, key);
        if (const int* i = std::get_if<int>(&value)) st.bind(2, std::int64_t{kIntKind}).bind(3, std::int64_t{*i});
        else st.bind(2, std::int64_t{kStringKind}).bind(3, std::get<std::string>(value));
        st.step();
    } catch (const sql::Error& e) {
        log_.error("Saved data: could not write " + key + " to " + file_.string() + ": " + e.what());
    }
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

void Store::SetInt(const std::string& key, int value) { write(key, value); }

void Store::SetString(const std::string& key, const std::string& value) { write(key, value); }

bool Store::HasKey(const std::string& key) const { return cache_.contains(key); }

void Store::DeleteKey(const std::string& key) {
    cache_.erase(key);
    if (!db_) return;
    try {
        db_->prepare("DELETE FROM prefs WHERE key = ?1").bind(1, key).step();
    } catch (const sql::Error& e) {
        log_.error("Saved data: could not delete " + key + ": " + e.what());
    }
}

void Store::DeleteAll() {
    cache_.clear();
    if (!db_) return;
    try {
        db_->exec("DELETE FROM prefs");
    } catch (const sql::Error& e) {
        log_.error(std::string("Saved data: could not delete all keys: ") + e.what());
    }
}

std::map<std::string, Store::Value> Store::all() const { return cache_; }

}  // namespace lg
