#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace lg {

using StoreValue = std::variant<int, std::string>;
using StoreValues = std::map<std::string, StoreValue>;

// Every saved value after a numbered write (each write to the store adds one to the number).
struct SavedSnapshot {
    std::int64_t writes = 0;
    StoreValues values;
};

// The second copy of the saved values, kept beside the store's file: "LGSAVES1", the write
// number, the values in key order (each a key, a kind and a value, with lengths before the
// texts), and last the checksum of everything after the first 8 bytes. The same checksum,
// recorded in the store's file, tells whether the file still holds the values it was written
// with: any changed byte of a key, a value or the write number changes it.
std::string encodeSavedCopy(std::int64_t writes, const StoreValues& values);
// The checksum an encoded copy ends with.
std::uint64_t savedCopyChecksum(std::string_view encoded);
// What a copy's bytes hold; nothing (and why) when they are not whole.
std::optional<SavedSnapshot> decodeSavedCopy(std::string_view bytes, std::string& why);

}  // namespace lg
