#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/store/Sqlite.h"

namespace lg {

class Log;

// The persistent key-value store of integers and strings. Every write is durable when the call
// returns (one SQLite transaction in WAL mode with full sync). A damaged file is set aside beside
// the original, reported, and replaced by a fresh store.
class Store {
public:
    Store(std::filesystem::path file, Log& log);
    ~Store();

    [[nodiscard]] int GetInt(const std::string& key, int defaultValue = 0) const;
    [[nodiscard]] std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    [[nodiscard]] bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    using Value = std::variant<int, std::string>;
    // Every stored key with its value, in key order.
    [[nodiscard]] std::map<std::string, Value> all() const;
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

private:
    void open();
    void setAside(const std::string& reason);
    [[nodiscard]] std::optional<Value> read(const std::string& key) const;
    void write(const std::string& key, const Value& value);

    std::filesystem::path file_;
    Log& log_;
    std::optional<sql::Database> db_;
    // Values are also kept in memory: reads never touch the disk, and if the disk fails the game
    // plays on with what it has (the failure is logged).
    std::map<std::string, Value> cache_;
};

}  // namespace lg
