#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Sqlite.h"
#include "formats/WordLetters.h"

namespace lg {

// Answers "does a dictionary entry match this pattern?" exactly as
//   SELECT WORD FROM entries WHERE upper(word) LIKE '<pattern>' ESCAPE '\'
// would with every "%" and "\" of the pattern escaped: "_" stands for any one character and
// every other character for itself ("%" is no wildcard here). Without scanning the table:
//   - a pattern that starts with a letter seeks the index on (length(word), word COLLATE NOCASE)
//     for the words of that length with that prefix, and lets LIKE decide among those;
//   - a pattern that starts with "_" has no prefix to seek, so it is matched against the words of
//     its length held in memory (read once from the table, for the first such pattern);
//   - any other character sends the pattern through LIKE on the whole table, bound as a parameter
//     with "%" and "\" escaped.
class WordLookup {
public:
    static constexpr const char* kIndexName = "entries_length_word";
    static constexpr const char* kIndexSql =
        "CREATE INDEX IF NOT EXISTS entries_length_word ON entries(length(word), word COLLATE NOCASE)";

    // Throws sql::Error when the database has no readable table entries with a column word.
    explicit WordLookup(sql::Database& db);

    [[nodiscard]] bool matches(std::string_view pattern) { return match(pattern).has_value(); }
    // The entry that matched, in upper case (the first of its length in the alphabet where the
    // index is sought, else the first in the table); nothing when none does.
    [[nodiscard]] std::optional<std::string> match(std::string_view pattern);
    // Every entry in upper case, longest first, from the `from`th on, until `each` returns false
    // (read into memory at the first call, unless readSome has read it all before).
    void forEachWord(const std::function<bool(std::string_view)>& each, std::size_t from = 0);
    // The same with each entry's letters, worked out as it was read.
    void forEachWordAndLetters(const std::function<bool(std::string_view, const WordLetters&)>& each, std::size_t from = 0);
    // Reads up to `rows` more entries into memory, so the first look-up that needs them all finds
    // them there; true once every entry is.
    bool readSome(std::size_t rows);
    // How many entries the dictionary holds.
    [[nodiscard]] std::size_t wordCount() const { return wordCount_; }

    // The plan SQLite picks for a pattern that starts with a letter (for checks).
    [[nodiscard]] std::string prefixQueryPlan();

private:
    struct Folded {
        std::string text;     // ASCII letters in upper case, other bytes as stored
        WordLetters letters;  // for the searches over every word
        bool ascii = true;    // every character is one byte
    };
    [[nodiscard]] std::optional<std::string> matchInMemory(std::string_view pattern) const;
    void readIntoMemory();

    sql::Database& db_;
    sql::Statement exact_;
    sql::Statement prefix_;
    sql::Statement anyCharacters_;
    std::vector<std::vector<Folded>> byLength_;  // by number of characters
    std::size_t wordCount_ = 0;
    std::unique_ptr<sql::Statement> reading_;  // the read into memory, while it is under way
    bool inMemory_ = false;
};

// Number of UTF-8 characters, as SQLite's length() counts them.
std::size_t utf8Length(std::string_view text);

}  // namespace lg
