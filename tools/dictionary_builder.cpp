// Builds the packaged dictionary from the committed word list:
//   dictionary_builder WORDS.txt OUT.db
// One word a line; table entries with the text column word, and the look-up index. The database
// is written to a temporary file and renamed, so a failed build never leaves a partial one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/WordLookup.h"
#include "engine/store/Sqlite.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: dictionary_builder WORDS.txt OUT.db\n";
        return 2;
    }
    const std::filesystem::path words = argv[1];
    const std::filesystem::path out = argv[2];
    std::ifstream in(words);
    if (!in) {
        std::cerr << words.string() << ": cannot be read\n";
        return 1;
    }
    const std::filesystem::path temporary = out.string() + ".partial";
    std::filesystem::remove(temporary);
    try {
        lg::sql::Database db(temporary, 6);
        db.exec("PRAGMA journal_mode=DELETE");
        db.exec("CREATE TABLE entries (word TEXT NOT NULL)");
        db.exec("BEGIN");
        lg::sql::Statement insert = db.prepare("INSERT INTO entries (word) VALUES (?1)");
        std::string line;
        int lineNumber = 0, count = 0;
        while (std::getline(in, line)) {
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            for (char c : line) {
                if (c < 'a' || c > 'z') {
                    std::cerr << words.string() << ":" << lineNumber << ": '" << line << "' is not a word of letters a to z\n";
                    return 1;
                }
            }
            insert.reset();
            insert.bind(1, std::string_view(line));
            insert.step();
            ++count;
        }
        db.exec("COMMIT");
        db.exec(lg::WordLookup::kIndexSql);
        db.exec("ANALYZE");
        db.exec("VACUUM");
        std::cout << "dictionary_builder: " << count << " words in " << out.string() << "\n";
    } catch (const lg::sql::Error& e) {
        std::cerr << out.string() << ": " << e.what() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    std::filesystem::rename(temporary, out);
    return 0;
}
