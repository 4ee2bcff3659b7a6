// The words of a dictionary still being built answer as its finished database does: the same
// word for every pattern (which one, where several match) and the same words in the same order
// for the level end's search, whatever order the list is in.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/DictionaryBuilder.h"
#include "app/WordListAnswers.h"
#include "app/WordLookup.h"
#include "engine/store/Sqlite.h"
#include "tests/support/LookupPatterns.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> allWords(const std::function<void(const std::function<bool(std::string_view)>&, std::size_t)>& forEach,
                                  std::size_t from = 0, std::size_t most = static_cast<std::size_t>(-1)) {
    std::vector<std::string> out;
    forEach([&](std::string_view w) { out.emplace_back(w); return out.size() < most; }, from);
    return out;
}

// Builds the database from `list` in small steps, takes the words' answers as soon as the lines
// are read, and checks them against the finished database for `patterns`.
void expectTheSameAnswers(const std::string& list, const std::vector<std::string>& patterns) {
    test::TempDir dir;
    std::istringstream in(list);
    DictionaryBuild build(in, "words.txt", dir / "d.db");
    while (!build.linesRead()) build.step(std::chrono::microseconds(1));
    WordListAnswers early(build.wordsByLength(), build.alphabeticalByLength());
    while (!build.step(std::chrono::milliseconds(50))) {
    }
    sql::Database db(dir / "d.db", 1);
    WordLookup lookup(db);
    ASSERT_EQ(early.wordCount(), lookup.wordCount());
    int found = 0;
    for (const std::string& p : patterns) {
        const auto expected = lookup.match(p);
        ASSERT_EQ(early.match(p), expected) << p;
        found += expected.has_value();
    }
    EXPECT_GT(found, 0);
    EXPECT_LT(found, static_cast<int>(patterns.size()));
    const auto each = [](auto& source) {
        return [&source](const std::function<bool(std::string_view)>& f, std::size_t from) { source.forEachWord(f, from); };
    };
    EXPECT_EQ(allWords(each(early)), allWords(each(lookup)));
    for (std::size_t from : {std::size_t{0}, std::size_t{1}, early.wordCount() / 3, early.wordCount() - 1, early.wordCount() + 5})
        EXPECT_EQ(allWords(each(early), from, 20), allWords(each(lookup), from, 20)) << "from " << from;
}

TEST(WordListAnswersTest, TheShippedListAnswersAsItsDatabase) {
    std::ifstream file(fs::path(LG_TEST_DATA_DIR) / "dictionary" / "words.txt", std::ios::binary);
    const std::string list((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    std::istringstream lines(list);
    for (std::string w; std::getline(lines, w);)
        if (words.size() < 200000) words.push_back(w);
    ASSERT_GT(words.size(), 10000u);
    std::mt19937 rng(34);
    // Patterns with many matches, where which word answers matters, then variations of real words.
    std::vector<std::string> patterns = {"A____", "_A___", "ST___", "Q__", "___", "Z_Z_", "CAT", "cat", "C_T", "c_t", "XQZV", "C%T", "CA T", ""};
    for (std::size_t i = 0; i < words.size(); i += 97) {
        patterns.push_back(test::patternFromWord(words[i], i, rng, /*longerWithFixedWildcard=*/true));
    }
    expectTheSameAnswers(list, patterns);
}

// A list out of the alphabet's order, with a word twice and carriage returns: the first match in
// the alphabet where the index is sought, the first in the list after a leading "_".
TEST(WordListAnswersTest, AListOutOfOrderAnswersAsItsDatabase) {
    const std::string list = "dog\r\ncot\ncat\ncut\nbat\r\nact\ncat\nzebra\nzebus\nzebub\na\n\nhouse\nmouse\nmoose\n";
    std::vector<std::string> patterns;
    const std::string letters = "ABCDEHMOSTUZ_";
    std::mt19937 rng(8);
    for (int i = 0; i < 3000; ++i) {
        std::string p;
        for (int n = 1 + static_cast<int>(rng() % 5); n > 0; --n) p += letters[rng() % letters.size()];
        patterns.push_back(p);
    }
    for (const char* p : {"C_T", "_AT", "__T", "ZEB__", "_OUSE", "M__SE", "A", "_", "DOG"}) patterns.emplace_back(p);
    expectTheSameAnswers(list, patterns);
}

}  // namespace
}  // namespace lg
