#pragma once
#include <chrono>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

namespace sql {
class Database;
class Statement;
}  // namespace sql

// The dictionary database made from its word list (one word of letters a to z a line, a
// carriage return before the line feed allowed): the entries table, the look-up index and the
// planner's statistics, written to a new file.
//
// In steps, so a frame loop can go on drawing while it is made: each step() works for about the
// time it is given and says whether the file is complete. The lines are read and checked, then
// the words go in by length, in the index's own order, so the index grows at its end and no
// step is much longer than the time given. A line that is not a word throws std::runtime_error
// naming SOURCE:LINE; sql::Error when the file cannot be written.
class DictionaryBuild {
public:
    DictionaryBuild(std::istream& words, std::string source, const std::filesystem::path& out);
    ~DictionaryBuild();
    DictionaryBuild(const DictionaryBuild&) = delete;
    DictionaryBuild& operator=(const DictionaryBuild&) = delete;

    // Works until the file is complete or `budget` has passed; true once it is complete.
    bool step(std::chrono::steady_clock::duration budget);
    // How far it has come, from 0 to 1.
    [[nodiscard]] double progress() const;
    [[nodiscard]] int wordCount() const { return static_cast<int>(count_); }
    // Once every line is read (a tenth of the work), the words by length in the list's order,
    // lower case, as they go into the table; they stay until the build is destroyed.
    [[nodiscard]] bool linesRead() const { return readTo_ >= text_.size(); }
    [[nodiscard]] const std::vector<std::vector<std::string_view>>& wordsByLength() const { return byLength_; }
    // By length: whether those words came in the alphabet's order (worked out as they are read).
    [[nodiscard]] const std::vector<bool>& alphabeticalByLength() const { return alphabetical_; }

private:
    static constexpr std::size_t kRowsATransaction = 8192;
    bool readLines(std::chrono::steady_clock::time_point until);
    bool insertWords(std::chrono::steady_clock::time_point until);
    void finish();

    std::string text_, source_;
    std::size_t readTo_ = 0;  // how far the lines have been read
    int lineNumber_ = 0;
    std::vector<std::vector<std::string_view>> byLength_;  // into text_, in the list's order
    std::vector<bool> alphabetical_;                       // by length
    std::size_t count_ = 0, inserted_ = 0, length_ = 0, indexInLength_ = 0;
    bool finished_ = false;
    std::unique_ptr<sql::Database> db_;
    std::unique_ptr<sql::Statement> insert_;
};

// The whole build at once. Returns how many words the database holds.
int buildDictionary(std::istream& words, const std::string& source, const std::filesystem::path& out);

}  // namespace lg
