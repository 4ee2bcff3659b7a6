#include "app/WordLookup.h"

#include <algorithm>

namespace lg {

namespace {

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
char upperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t utf8Length(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        if (c == '\0') break;  // length() stops at the first NUL
        if (!isContinuation(static_cast<unsigned char>(c))) ++n;
    }
    return n;
}

namespace {

// A LIKE with a bound right-hand side makes SQLite prepare the statement again at every new
// binding, in case the value allows the LIKE optimisation; that costs twenty times the look-up.
// With the planner held stable the prepared plan (the index seek) is kept.
// The whole dictionary (a few megabytes) also stays in memory once read, and the connection
// keeps its file lock instead of taking and checking it again for every look-up: the game is
// the dictionary's only reader.
sql::Database& stablePlans(sql::Database& db) {
    db.holdQueryPlans();
    db.exec("PRAGMA locking_mode = EXCLUSIVE");
    db.exec("PRAGMA cache_size = -16384");
    db.exec("PRAGMA mmap_size = 67108864");
    return db;
}

}  // namespace

WordLookup::WordLookup(sql::Database& db)
    : db_(stablePlans(db)),
      // Without wildcards LIKE is equality with ASCII letters folded, which is what NOCASE compares.
      exact_(db.prepare("SELECT 1 FROM entries WHERE length(word) = ?1 AND word = ?2 COLLATE NOCASE LIMIT 1")),
      prefix_(db.prepare("SELECT upper(word) FROM entries WHERE length(word) = ?1 AND word >= ?2 COLLATE NOCASE "
                         "AND word < ?3 COLLATE NOCASE AND upper(word) LIKE ?4 LIMIT 1")),
      anyCharacters_(db.prepare("SELECT upper(word) FROM entries WHERE upper(word) LIKE ?1 ESCAPE '\\' LIMIT 1")) {
    sql::Statement count = db.prepare("SELECT count(*) FROM entries");
    if (count.step()) wordCount_ = static_cast<std::size_t>(count.columnInt(0));
}

void WordLookup::readIntoMemory() {
    // Read when the first pattern needs it, not when the dictionary opens: most games never
    // start a word with a question mark, and the game starts sooner without it.
    readSome(static_cast<std::size_t>(-1));
}

bool WordLookup::readSome(std::size_t rows) {
    if (inMemory_) return true;
    if (!reading_) reading_ = std::make_unique<sql::Statement>(db_.prepare("SELECT word FROM entries"));
    for (std::size_t n = 0; n < rows; ++n) {
        if (!reading_->step()) {
            reading_.reset();
            inMemory_ = true;
            return true;
        }
        if (reading_->columnIsNull(0)) continue;
        std::string word = reading_->columnText(0);
        const std::size_t length = utf8Length(word);
        Folded folded;
        folded.ascii = length == word.size();
        for (char& c : word) c = upperAscii(c);
        folded.text = std::move(word);
        folded.letters = lettersOf(folded.text);
        if (byLength_.size() <= length) byLength_.resize(length + 1);
        byLength_[length].push_back(std::move(folded));
    }
    return false;
}

void WordLookup::forEachWord(const std::function<bool(std::string_view)>& each, std::size_t from) {
    forEachWordAndLetters([&each](std::string_view word, const WordLetters&) { return each(word); }, from);
}

void WordLookup::forEachWordAndLetters(const std::function<bool(std::string_view, const WordLetters&)>& each, std::size_t from) {
    readIntoMemory();
    for (auto words = byLength_.rbegin(); words != byLength_.rend(); ++words) {
        if (from >= words->size()) {
            from -= words->size();
            continue;
        }
        for (auto word = words->begin() + static_cast<std::ptrdiff_t>(from); word != words->end(); ++word)
            if (!each(word->text, word->letters)) return;
        from = 0;
    }
}

std::optional<std::string> WordLookup::match(std::string_view pattern) {
    std::string upper(pattern);
    for (char& c : upper) c = upperAscii(c);
    const bool simple = !upper.empty() && std::all_of(upper.begin(), upper.end(), [](char c) { return isUpper(c) || c == '_'; });
    if (!simple) {
        // Only "_" is a wildcard: a "%" stands for itself.
        std::string escaped;
        for (char c : upper) {
            if (c == '%' || c == '\\') escaped += '\\';
            escaped += c;
        }
        anyCharacters_.reset();
        anyCharacters_.bind(1, std::string_view(escaped));
        if (!anyCharacters_.step()) return std::nullopt;
        return anyCharacters_.columnText(0);
    }
    if (upper[0] == '_') {
        readIntoMemory();
        return matchInMemory(upper);
    }

    const auto length = static_cast<std::int64_t>(upper.size());
    const std::size_t wildcard = upper.find('_');
    if (wildcard == std::string::npos) {
        // Letters only: the entry is the pattern itself, but for the case of its letters.
        exact_.reset();
        exact_.bind(1, length).bind(2, std::string_view(upper));
        if (!exact_.step()) return std::nullopt;
        return upper;
    }
    // NOCASE compares in lower case, so the range is [prefix, prefix with its last letter + 1)
    // in lower case; "z" + 1 is "{", which still sorts after every word with that prefix.
    std::string low = upper.substr(0, wildcard);
    for (char& c : low) c = lowerAscii(c);
    std::string high = low;
    high.back() = static_cast<char>(high.back() + 1);
    prefix_.reset();
    prefix_.bind(1, length).bind(2, std::string_view(low)).bind(3, std::string_view(high)).bind(4, std::string_view(upper));
    if (!prefix_.step()) return std::nullopt;
    return prefix_.columnText(0);
}

std::optional<std::string> WordLookup::matchInMemory(std::string_view pattern) const {
    const std::size_t length = pattern.size();
    if (length >= byLength_.size()) return std::nullopt;
    for (const Folded& word : byLength_[length]) {
        if (word.ascii) {
            bool same = true;
            for (std::size_t i = 0; i < length && same; ++i) same = pattern[i] == '_' || pattern[i] == word.text[i];
            if (same) return word.text;
            continue;
        }
        // One pattern character per UTF-8 character; a letter never equals a multi-byte character.
        std::size_t at = 0;
        bool same = true;
        for (std::size_t i = 0; i < length && same; ++i) {
            const std::size_t start = at;
            ++at;
            while (at < word.text.size() && isContinuation(static_cast<unsigned char>(word.text[at]))) ++at;
            same = pattern[i] == '_' || (at - start == 1 && pattern[i] == word.text[start]);
        }
        if (same) return word.text;
    }
    return std::nullopt;
}

std::string WordLookup::prefixQueryPlan() {
    sql::Statement plan = db_.prepare(
        "EXPLAIN QUERY PLAN SELECT upper(word) FROM entries WHERE length(word) = ?1 AND word >= ?2 COLLATE NOCASE "
        "AND word < ?3 COLLATE NOCASE AND upper(word) LIKE ?4 LIMIT 1");
    std::string out;
    while (plan.step()) out += plan.columnText(3) + "\n";
    return out;
}

}  // namespace lg
