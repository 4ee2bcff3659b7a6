#include "app/DictionaryBuilder.h"

#include <algorithm>
#include <stdexcept>

#include "app/WordLookup.h"
#include "engine/store/Sqlite.h"

namespace lg {

DictionaryBuild::DictionaryBuild(std::istream& words, const std::string& source, const std::filesystem::path& out) {
    std::string line;
    int lineNumber = 0;
    while (std::getline(words, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        for (char c : line)
            if (c < 'a' || c > 'z')
                throw std::runtime_error(source + ":" + std::to_string(lineNumber) + ": '" + line + "' is not a word of letters a to z");
        words_.push_back(line);
    }
    // The index's order (length, then the word): every insert lands at the end of the index.
    std::stable_sort(words_.begin(), words_.end(),
                     [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() < b.size() : a < b; });
    db_ = std::make_unique<sql::Database>(out, 6);
    // A new file that is renamed into place only once complete: no journal is needed, and the
    // pages stay in memory until the end.
    db_->exec("PRAGMA journal_mode=OFF");
    db_->exec("PRAGMA synchronous=OFF");
    db_->exec("PRAGMA cache_size=-32768");
    db_->exec("CREATE TABLE entries (word TEXT NOT NULL)");
    db_->exec(WordLookup::kIndexSql);
    db_->exec("BEGIN");
    insert_ = std::make_unique<sql::Statement>(db_->prepare("INSERT INTO entries (word) VALUES (?1)"));
}

DictionaryBuild::~DictionaryBuild() = default;

bool DictionaryBuild::step(std::chrono::steady_clock::duration budget) {
    if (finished_) return true;
    const auto until = std::chrono::steady_clock::now() + budget;
    while (inserted_ < words_.size()) {
        insert_->reset();
        insert_->bind(1, std::string_view(words_[inserted_]));
        insert_->step();
        // The clock is read now and then: it costs more than an insert.
        if (++inserted_ % 256 == 0 && std::chrono::steady_clock::now() >= until) return false;
    }
    insert_.reset();
    db_->exec("COMMIT");
    db_->exec("ANALYZE");
    db_.reset();
    finished_ = true;
    return true;
}

double DictionaryBuild::progress() const {
    if (finished_) return 1;
    return words_.empty() ? 0.95 : 0.95 * static_cast<double>(inserted_) / static_cast<double>(words_.size());
}

int buildDictionary(std::istream& words, const std::string& source, const std::filesystem::path& out) {
    DictionaryBuild build(words, source, out);
    while (!build.step(std::chrono::hours(1))) {
    }
    return build.wordCount();
}

}  // namespace lg
