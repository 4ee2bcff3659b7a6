/*
 * Turns the store's values into one run of bytes that can prove itself whole, and back again.
 * Encoding appends the entries after a fixed mark and the write number, then seals them with a
 * checksum. Decoding tests the length and mark first, then the checksum, and only then parses
 * entries through a reader that remembers its first failure. Both directions shift bytes by hand,
 * so the format is the same on every processor.
 */
#include "engine/store/SavedCopy.h"

#include "engine/io/FileChecksum.h"

namespace lg {

namespace {

constexpr std::string_view kMagic = "LGSAVES1";
// These bytes are written into the copy, so changing them would make existing copies unreadable.
constexpr char kInt = 0, kText = 1;

// Low byte first: 300 in 4 bytes goes out as 2C 01 00 00.
void putNumber(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

void putText(std::string& out, const std::string& text) {
    putNumber(out, text.size(), 4);
    out += text;
}

// Reads from the front of the bytes; every read fails once one has gone past the end.
struct Reader {
    std::string_view rest;
    // Nothing sets this back to true, so a caller can make several reads and test once at the end.
    bool ok = true;
    std::uint64_t number(int bytes) {
        if (rest.size() < static_cast<std::size_t>(bytes)) {
            ok = false;
            return 0;
        }
        std::uint64_t v = 0;
        // Plain char may be signed: without the unsigned step a byte of FF would widen to all ones
        // and spoil the higher bytes.
        for (int i = 0; i < bytes; ++i) v |= static_cast<std::uint64_t>(static_cast<unsigned char>(rest[i])) << (8 * i);
        rest.remove_prefix(static_cast<std::size_t>(bytes));
        return v;
    }
    std::string text() {
        const std::uint64_t n = number(4);
        if (!ok || rest.size() < n) {
            ok = false;
            return {};
        }
        std::string t(rest.substr(0, n));
        rest.remove_prefix(n);
        return t;
    }
};

}  // namespace

std::string encodeSavedCopy(std::int64_t writes, const StoreValues& values) {
    std::string out(kMagic);
    putNumber(out, static_cast<std::uint64_t>(writes), 8);
    for (const auto& [key, value] : values) {
        putText(out, key);
        if (const int* i = std::get_if<int>(&value)) {
            out.push_back(kInt);
            // A negative value keeps its 32-bit pattern: -2 is stored as FE FF FF FF, and decoding
            // casts it back to -2.
            putNumber(out, static_cast<std::uint32_t>(*i), 4);
        } else {
            out.push_back(kText);
            putText(out, std::get<std::string>(value));
        }
    }
    putNumber(out, checksumOfBytes(std::string_view(out).substr(kMagic.size())).hash, 8);
    return out;
}

// Needs at least 8 bytes; with fewer the start position wraps around and substr throws.
std::uint64_t savedCopyChecksum(std::string_view encoded) {
    Reader trailer{encoded.substr(encoded.size() - 8)};
    return trailer.number(8);
}

std::optional<SavedSnapshot> decodeSavedCopy(std::string_view bytes, std::string& why) {
    // The mark, write number and checksum take 8 bytes each, so a copy with no values is exactly
    // 24 bytes long.
    if (bytes.size() < kMagic.size() + 16 || bytes.substr(0, kMagic.size()) != kMagic) {
        why = "not a copy of saved data";
        return std::nullopt;
    }
    const std::string_view covered = bytes.substr(kMagic.size(), bytes.size() - kMagic.size() - 8);
    if (checksumOfBytes(covered).hash != savedCopyChecksum(bytes)) {
        why = "its checksum does not hold";
        return std::nullopt;
    }
    Reader in{covered};
    SavedSnapshot s;
    s.writes = static_cast<std::int64_t>(in.number(8));
    while (in.ok && !in.rest.empty()) {
        std::string key = in.text();
        const std::uint64_t kind = in.number(1);
        StoreValue value;
        // An unknown kind fails the whole copy: the length of its value, and so the start of the
        // next key, cannot be known.
        if (kind == kInt) value = static_cast<int>(static_cast<std::uint32_t>(in.number(4)));
        else if (kind == kText) value = in.text();
        else in.ok = false;
        // Written in key order, each key once: anything else is not a copy this store wrote.
        if (!in.ok || (!s.values.empty() && !(s.values.rbegin()->first < key))) {
            in.ok = false;
            break;
        }
        s.values.emplace_hint(s.values.end(), std::move(key), std::move(value));
    }
    // Entries read before a failure are dropped with it, so a caller gets every value or none.
    if (!in.ok) {
        why = "its values cannot be read";
        return std::nullopt;
    }
    return s;
}

}  // namespace lg
