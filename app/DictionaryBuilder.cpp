#include "app/DictionaryBuilder.h"

#include <stdexcept>

#include "app/WordLookup.h"
#include "engine/store/Sqlite.h"

namespace lg {

int buildDictionary(std::istream& words, const std::string& source, const std::filesystem::path& out) {
    sql::Database db(out, 6);
    db.exec("PRAGMA journal_mode=DELETE");
    db.exec("CREATE TABLE entries (word TEXT NOT NULL)");
    db.exec("BEGIN");
    sql::Statement insert = db.prepare("INSERT INTO entries (word) VALUES (?1)");
    std::string line;
    int lineNumber = 0, count = 0;
    while (std::getline(words, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        for (char c : line)
            if (c < 'a' || c > 'z')
                throw std::runtime_error(source + ":" + std::to_string(lineNumber) + ": '" + line + "' is not a word of letters a to z");
        insert.reset();
        insert.bind(1, std::string_view(line));
        insert.step();
        ++count;
    }
    db.exec("COMMIT");
    db.exec(WordLookup::kIndexSql);
    db.exec("ANALYZE");
    db.exec("VACUUM");
    return count;
}

}  // namespace lg
