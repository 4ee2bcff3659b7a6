// Builds the packaged dictionary from the committed word list:
//   dictionary_builder WORDS.txt OUT.db
// One word a line (app/DictionaryBuilder.h). The database is written to a temporary file and
// renamed, so a failed build never leaves a partial one.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "app/DictionaryBuilder.h"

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
        const int count = lg::buildDictionary(in, words.string(), temporary);
        std::cout << "dictionary_builder: " << count << " words in " << out.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    std::filesystem::rename(temporary, out);
    return 0;
}
