#pragma once

// The store's tables: its values, one row a key with its kind, and the record of its last write
// (one row: the write's number and the checksum of the values it left).
namespace lg::store_schema {

inline constexpr int kIntKind = 0;
inline constexpr int kStringKind = 1;
inline constexpr const char* kCreateValues =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
inline constexpr const char* kCreateRecord =
    "CREATE TABLE prefs_checksum(id INTEGER PRIMARY KEY CHECK (id = 1), writes INTEGER NOT NULL, checksum INTEGER NOT NULL)";

}  // namespace lg::store_schema
