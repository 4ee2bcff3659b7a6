#include "app/DictionaryBuilder.h"

#include <stdexcept>

#include "app/WordLookup.h"
#include "engine/io/Resources.h"
#include "engine/store/Sqlite.h"

namespace lg {

using Clock = std::chrono::steady_clock;

DictionaryBuild::DictionaryBuild(std::istream& words, std::string source, const std::filesystem::path& out)
    : text_(readAll(words)), source_(std::move(source)) {
    db_ = std::make_unique<sql::Database>(out, 6);
    // A new file that is renamed into place only once complete: no journal is needed, and the
    // pages stay in memory until the end.
    db_->exec("PRAGMA journal_mode=OFF");
    db_->exec("PRAGMA synchronous=OFF");
    db_->exec("PRAGMA cache_size=-32768");
    db_->exec("CREATE TABLE entries (word TEXT NOT NULL)");
    db_->exec(WordLookup::kIndexSql);
}

DictionaryBuild::~DictionaryBuild() = default;

bool DictionaryBuild::readLines(Clock::time_point until) {
    while (readTo_ < text_.size()) {
        const std::size_t end = std::min(text_.find('\n', readTo_), text_.size());
        std::string_view line(text_.data() + readTo_, end - readTo_);
        readTo_ = end + 1;
        ++lineNumber_;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        for (char c : line)
            if (c < 'a' || c > 'z')
                throw std::runtime_error(source_ + ":" + std::to_string(lineNumber_) + ": '" + std::string(line) +
                                         "' is not a word of letters a to z");
        if (byLength_.size() <= line.size()) {
            byLength_.resize(line.size() + 1);
            alphabetical_.resize(line.size() + 1, true);
        }
        auto& words = byLength_[line.size()];
        if (!words.empty() && line < words.back()) alphabetical_[line.size()] = false;
        words.push_back(line);
        // The clock is read now and then: it costs more than a line.
        if (++count_ % 4096 == 0 && Clock::now() >= until) return false;
    }
    return true;
}

bool DictionaryBuild::insertWords(Clock::time_point until) {
    if (!insert_) {
        db_->exec("BEGIN");
        insert_ = std::make_unique<sql::Statement>(db_->prepare("INSERT INTO entries (word) VALUES (?1)"));
    }
    for (; length_ < byLength_.size(); ++length_, indexInLength_ = 0)
        for (; indexInLength_ < byLength_[length_].size();) {
            insert_->reset();
            insert_->bind(1, byLength_[length_][indexInLength_++]);
            insert_->step();
            ++inserted_;
            // The pages written as the build goes, a transaction at a time, rather than all of
            // them in the last step's commit.
            if (inserted_ % kRowsATransaction == 0) {
                db_->exec("COMMIT");
                db_->exec("BEGIN");
            }
            if (inserted_ % 256 == 0 && Clock::now() >= until) return false;
        }
    return true;
}

void DictionaryBuild::finish() {
    insert_.reset();
    db_->exec("COMMIT");
    // The planner's statistics, as ANALYZE would find them, from the counts the build has: the
    // rows, the rows a length has on average, one row a word.
    std::size_t lengths = 0;
    for (const auto& words : byLength_) lengths += words.empty() ? 0 : 1;
    const std::string rows = std::to_string(count_), perLength = std::to_string(lengths ? (count_ + lengths - 1) / lengths : 1);
    db_->exec("ANALYZE sqlite_schema");
    db_->exec("DELETE FROM sqlite_stat1");
    db_->exec("INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('entries', 'entries_length_word', '" + rows + " " + perLength +
              " 1')");
    db_.reset();
    finished_ = true;
}

bool DictionaryBuild::step(Clock::duration budget) {
    if (finished_) return true;
    const auto until = Clock::now() + budget;
    if (!readLines(until) || !insertWords(until)) return false;
    finish();
    return true;
}

double DictionaryBuild::progress() const {
    if (finished_) return 1;
    // Reading the lines is about a tenth of the work.
    const double read = text_.empty() ? 1 : static_cast<double>(std::min(readTo_, text_.size())) / static_cast<double>(text_.size());
    const double in = count_ ? static_cast<double>(inserted_) / static_cast<double>(count_) : 0;
    return 0.1 * read + 0.85 * (readTo_ >= text_.size() ? in : 0);
}

int buildDictionary(std::istream& words, const std::string& source, const std::filesystem::path& out) {
    DictionaryBuild build(words, source, out);
    while (!build.step(std::chrono::hours(1))) {
    }
    return build.wordCount();
}

}  // namespace lg
