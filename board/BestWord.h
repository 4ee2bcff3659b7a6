#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace lg {

// A cell of the board as a word would use it.
struct BoardCell {
    int x = 0, y = 0;
    char letter = 0;  // 'A' to 'Z', '&' for a question mark (any letter); 0 for an empty or closed cell
    int power = 0;    // 0 none, 1 block, 2 line, 3 cross
};

struct ScoredWord {
    std::string word;  // upper case
    int points = 0;
};

// The points a word would pay if it were sent now from these cells: 10 for every cell it empties,
// its own and those its power tiles empty (a block, a cross; a line counts the shorter of its row
// and its column, what it pays whichever way it fires). Each letter takes the tile that empties
// the most, a question mark only when no tile shows the letter. Nothing when the cells cannot
// spell the word.
std::optional<int> wordPoints(const std::vector<BoardCell>& cells, std::string_view word);

// Hands each dictionary word (upper case, longest first) to its argument until it returns false.
using WordSource = std::function<void(const std::function<bool(std::string_view)>&)>;

// The words of `source` that are also in `only` (which must outlive what is returned), in the
// source's order.
WordSource onlyWordsIn(WordSource source, const std::unordered_set<std::string>& only);

// The highest-scoring word of the dictionary these cells can spell, of 3 letters or more and not
// in `played`; ties go to the longer word, then the earlier in the alphabet.
std::optional<ScoredWord> bestWordOn(const std::vector<BoardCell>& cells, const WordSource& eachWord, const std::set<std::string>& played);

}  // namespace lg
