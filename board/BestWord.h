#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "formats/WordLetters.h"

namespace lg {

// A cell of the board as a word would use it.
struct BoardCell {
    int x = 0, y = 0;
    char letter = 0;  // 'A' to 'Z', '&' for a question mark (any letter); 0 for an empty or closed cell
    int power = 0;    // 0 none, 1 block, 2 line, 3 cross
    bool operator==(const BoardCell&) const = default;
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

// Hands each dictionary word (upper case, longest first) with its letters, from the `from`th on,
// to its argument until it returns false.
using EachWord = std::function<bool(std::string_view, const WordLetters&)>;
using WordSource = std::function<void(std::size_t from, const EachWord&)>;

// The highest-scoring word of the dictionary these cells can spell, of 3 letters or more and not
// in `played`; ties go to the longer word, then the earlier in the alphabet.
std::optional<ScoredWord> bestWordOn(const std::vector<BoardCell>& cells, const WordSource& eachWord, const std::set<std::string>& played);

// A set of words a search may answer with, made ready once for many searches: beside the words,
// a sieve of their hashes on which most other words are passed over without a look-up.
class WordSet {
public:
    explicit WordSet(std::unordered_set<std::string> words);
    // False for most words not in the set, true for every word in it.
    [[nodiscard]] bool mayHold(std::string_view word) const;
    [[nodiscard]] bool contains(const std::string& word) const { return words_.contains(word); }
    [[nodiscard]] std::size_t longest() const { return longest_; }

private:
    std::unordered_set<std::string> words_;
    std::vector<std::uint64_t> bits_;
    std::size_t longest_ = 0;
};

// The same search in pieces, so that no frame holds it all: each step looks at a number of the
// dictionary's words, and the answer is the same however it is cut. With `only` (which must
// outlive the search), just the words in it can be the answer.
class BestWordSearch {
public:
    BestWordSearch(std::vector<BoardCell> cells, std::set<std::string> played, const WordSet* only = nullptr);
    ~BestWordSearch();
    BestWordSearch(const BestWordSearch&) = delete;
    BestWordSearch& operator=(const BestWordSearch&) = delete;

    // Looks at up to `words` more words; true once the search is over.
    bool step(const WordSource& eachWord, std::size_t words);
    // Steps two searches at once, each as its own step would (on the same board and as far on,
    // the words are read and weighed once for both); true once both are over.
    static bool stepBoth(BestWordSearch& first, BestWordSearch& second, const WordSource& eachWord, std::size_t words);
    [[nodiscard]] bool done() const { return done_; }
    [[nodiscard]] const std::optional<ScoredWord>& best() const { return best_; }
    [[nodiscard]] std::size_t wordsLookedAt() const { return next_; }

private:
    struct Board;
    // Takes the word as the best so far if it is better and may be the answer.
    void consider(std::string_view word, int points);
    std::vector<BoardCell> cells_;
    std::set<std::string> played_;
    const WordSet* only_;
    std::unique_ptr<Board> board_;
    std::optional<ScoredWord> best_;
    std::size_t next_ = 0;  // the words looked at so far, in the source's order
    bool done_ = false;
};

}  // namespace lg
