// Builds the definitions the game shows, from WordNet 3.0 (Debian's wordnet-base) and our own
// reviewed lists:
//   definition_maker WORDNET_DIR WORDS.txt BOARD_WORDS_DIR LISTS_DIR BLOCKLIST OUT.txt
// A line for every dictionary word that has a definition: its base form, its part of speech and
// one short gloss (tools/definitions/WordNet.h says how they are chosen). Prints how many of
// the board's words and of the whole dictionary got one. Written to a temporary file and renamed,
// its first line the record of the rest (engine/io/RecordedText.h).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "engine/io/RecordedText.h"
#include "tools/definitions/WordNet.h"

namespace {

std::set<std::string> wordsOf(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::set<std::string> words;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));  // the board's lists are upper case
        if (!line.empty()) words.insert(line);
    }
    return words;
}

std::string share(std::size_t part, std::size_t whole) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: definition_maker WORDNET_DIR WORDS.txt BOARD_WORDS_DIR LISTS_DIR BLOCKLIST OUT.txt\n";
        return 2;
    }
    const std::filesystem::path out = argv[6], temporary = out.string() + ".partial";
    try {
        const lg::defs::WordNet wordnet(argv[1]);
        const auto choices = lg::defs::readChoices(argv[4], argv[5]);
        const auto words = wordsOf(argv[2]);
        std::set<std::string> board;
        for (const auto& entry : std::filesystem::directory_iterator(argv[3]))
            if (entry.path().extension() == ".txt") board.merge(wordsOf(entry.path()));

        std::size_t defined = 0, boardDefined = 0;
        std::map<std::string, lg::defs::Definition> chosen;
        for (const auto& word : words)
            if (auto definition = lg::defs::define(wordnet, choices, word)) {
                ++defined;
                boardDefined += board.contains(word);
                chosen.emplace(word, std::move(*definition));
            }
        std::ostringstream body;
        body << "# Lettergrove's definitions, made by definition_maker from WordNet 3.0 (WORDNET-LICENSE.txt) and\n"
                "# our own glosses. WORD<TAB>BASE<TAB>PART<TAB>GLOSS, sorted by word; an empty BASE is the word\n"
                "# itself, an empty GLOSS is its base's (on the base's own line). PART: n v a r. The first line\n"
                "# records the size and checksum of the lines after it, so the game tells a damaged copy.\n";
        for (const auto& [word, d] : chosen) {
            const auto base = chosen.find(d.base);
            const bool sharesBase = d.base != word && base != chosen.end() && base->second.base == d.base &&
                                    base->second.pos == d.pos && base->second.gloss == d.gloss;
            body << word << '\t' << (d.base == word ? "" : d.base) << '\t' << lg::defs::posLetter(d.pos) << '\t'
                 << (sharesBase ? "" : d.gloss) << '\n';
        }
        {
            const std::string text = body.str();
            std::ofstream out(temporary, std::ios::binary);
            out << lg::recordLineOf(text) << text;
            out.flush();
            if (!out) throw std::runtime_error(temporary.string() + ": cannot be written");
        }
        std::size_t boardInDictionary = 0;
        for (const auto& word : board) boardInDictionary += words.contains(word);
        std::filesystem::rename(temporary, out);
        std::cout << "definition_maker: " << defined << " of " << words.size() << " dictionary words defined (" << share(defined, words.size())
                  << "), " << boardDefined << " of " << boardInDictionary << " board words (" << share(boardDefined, boardInDictionary)
                  << ") in " << out.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "definition_maker: " << e.what() << "\n";
        std::filesystem::remove(temporary);
        return 1;
    }
    return 0;
}
