// The best word a board still holds: letters anywhere, question marks for any letter, power tiles
// counted for what they empty, the words already played left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <unordered_set>

#include "board/BestWord.h"

namespace lg {
namespace {

// A board row by row from the top ('.' an empty cell, '&' a question mark); powers put after.
std::vector<BoardCell> cellsOf(const std::vector<std::string>& rows) {
    std::vector<BoardCell> cells;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            cells.push_back({static_cast<int>(x), static_cast<int>(rows.size() - 1 - y), rows[y][x] == '.' ? '\0' : rows[y][x], 0});
    return cells;
}

void setPower(std::vector<BoardCell>& cells, int x, int y, int power) {
    for (BoardCell& c : cells)
        if (c.x == x && c.y == y) c.power = power;
}

// Words handed over as the dictionary hands them: longest first, from any position on.
WordSource wordsOf(std::vector<std::string> words) {
    return [words = std::move(words)](std::size_t from, const EachWord& each) {
        for (std::size_t i = from; i < words.size(); ++i)
            if (!each(words[i], lettersOf(words[i]))) return;
    };
}

// The best word found the plain way: every word scored alone on the board, from its text.
std::optional<ScoredWord> bestScoredAlone(const std::vector<BoardCell>& board, const std::vector<std::string>& words,
                                          const std::set<std::string>& played, const std::unordered_set<std::string>* only = nullptr) {
    std::optional<ScoredWord> best;
    for (const std::string& w : words) {
        const auto points = w.size() >= 3 ? wordPoints(board, w) : std::nullopt;
        if (!points || (only && !only->contains(w)) || played.contains(w)) continue;
        if (!best || *points > best->points ||
            (*points == best->points && (w.size() > best->word.size() || (w.size() == best->word.size() && w < best->word))))
            best = ScoredWord{w, *points};
    }
    return best;
}

const WordSource kWords = wordsOf({"TACOS", "COATS", "ZEBRA", "TOAST", "STOAT", "CATS", "SCAT", "CAT", "ACT", "AT"});

TEST(BestWordTest, TheHighestScoringWordTheBoardSpellsAndThePlayerMissed) {
    const struct {
        std::vector<std::string> rows;
        std::set<std::string> played;
        const char* best;  // nullptr for none
        int points;
    } cases[] = {
        {{"CAT", "S.."}, {}, "CATS", 40},               // the longest spelled; AT is too short to count
        {{"CAT", "S.."}, {"CATS", "SCAT"}, "ACT", 30},  // played words are not missed; ties go to the alphabet
        {{"CAT", "S&."}, {}, "COATS", 50},              // the question mark stands for the O
        {{"CAT", "O&."}, {"COATS"}, "TACOS", 50},       // ...or the S
        {{"ZZZ", "ZZZ"}, {}, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rows) + " played " + ::testing::PrintToString(c.played));
        const auto best = bestWordOn(cellsOf(c.rows), kWords, c.played);
        if (!c.best) {
            EXPECT_FALSE(best);
            continue;
        }
        ASSERT_TRUE(best) << c.best;
        EXPECT_EQ(best->word, c.best);
        EXPECT_EQ(best->points, c.points) << c.best;
    }
}

// On a board of more than 64 cells too (empty rows above it), whose cells are counted in larger sets.
TEST(BestWordTest, PowerTilesCountWhatTheyEmpty) {
    for (const std::size_t emptyRows : {0u, 16u}) {
        SCOPED_TRACE(std::to_string(emptyRows) + " empty rows above");
        const auto boardOf = [&](std::vector<std::string> rows) {
            rows.insert(rows.begin(), emptyRows, "....");
            return cellsOf(rows);
        };
        // C A T S on the bottom row of a 4 x 3 board of Zs.
        auto cells = boardOf({"ZZZZ", "ZZZZ", "CATS"});
        EXPECT_EQ(wordPoints(cells, "CAT"), 30);
        setPower(cells, 1, 0, 1);  // a block on the A: its 3 x 2 corner holds 3 Zs besides the word's tiles
        EXPECT_EQ(wordPoints(cells, "CAT"), 60);
        setPower(cells, 1, 0, 3);  // a cross on the A: its column's two Zs (its row is the word and S)
        EXPECT_EQ(wordPoints(cells, "CAT"), 60);
        setPower(cells, 1, 0, 2);  // a line: the shorter way, its column's two Zs or its row's S
        EXPECT_EQ(wordPoints(cells, "CAT"), 40);
        EXPECT_FALSE(wordPoints(cells, "ZEBRA"));
        // With two As the power tile is the one taken.
        cells = boardOf({"A...", "ZZZZ", "CATS"});
        setPower(cells, 0, 2, 3);
        EXPECT_EQ(wordPoints(cells, "CAT"), 40) << "the A taken is the cross, which empties the Z below it";
        const auto best = bestWordOn(cells, kWords, {});
        ASSERT_TRUE(best);
        EXPECT_EQ(best->word, "CATS");
    }
}

// The search itself weighs what power tiles add: a short word through a power can beat a longer
// plain one, and the search must not stop at the long one before it.
TEST(BestWordTest, TheBestWordMissedCountsWhatItsPowerTilesAdd) {
    auto cells = cellsOf({"CZZZZ", "ZZZZZ", "TOAST"});
    setPower(cells, 0, 2, 3);  // a cross on the C: its row's four Zs and its column's Z
    const WordSource words = wordsOf({"TOAST", "CAT"});
    EXPECT_EQ(wordPoints(cells, "TOAST"), 50);
    EXPECT_EQ(wordPoints(cells, "CAT"), 80);
    const auto best = bestWordOn(cells, words, {});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->word, "CAT") << "80 points beat TOAST's 50";
    EXPECT_EQ(best->points, 80);
    const auto withoutCat = bestWordOn(cells, words, {"CAT"});
    ASSERT_TRUE(withoutCat);
    EXPECT_EQ(withoutCat->word, "TOAST");
}

// The search cut into steps of any size finds what the whole search finds, on boards with
// question marks and power tiles, and takes one step for each piece of the words it looks at.
TEST(BestWordTest, ASearchInStepsFindsWhatTheWholeSearchFinds) {
    const WordSource words = wordsOf({"TACOS", "COATS", "ZEBRA", "TOAST", "STOAT", "CATS", "SCAT", "CAT", "ACT", "TA", "AT"});
    std::vector<std::vector<BoardCell>> boards = {cellsOf({"CAT", "S.."}), cellsOf({"CAT", "S&."}), cellsOf({"ZZZ", "ZZZ"}),
                                                  cellsOf({"CZZZZ", "ZZZZZ", "TOAST"})};
    setPower(boards.back(), 0, 2, 3);
    boards.push_back(cellsOf({"ZZZZ", "ZZZZ", "CATS"}));
    setPower(boards.back(), 1, 0, 2);
    for (std::size_t b = 0; b < boards.size(); ++b) {
        const auto whole = bestWordOn(boards[b], words, {"SCAT"});
        for (std::size_t size : {1u, 2u, 3u, 4u, 100u}) {
            SCOPED_TRACE("board " + std::to_string(b) + ", steps of " + std::to_string(size));
            BestWordSearch search(boards[b], {"SCAT"});
            int steps = 1;
            while (!search.step(words, size)) {
                EXPECT_EQ(search.wordsLookedAt(), steps * size) << "each step looks at its share, no more";
                ASSERT_LT(++steps, 100);
            }
            EXPECT_TRUE(search.done());
            EXPECT_EQ(search.best().has_value(), whole.has_value());
            if (whole && search.best()) {
                EXPECT_EQ(search.best()->word, whole->word);
                EXPECT_EQ(search.best()->points, whole->points);
            }
            if (size == 1) {
                EXPECT_GT(steps, 3) << "the search is cut, not done in one step";
            }
        }
    }
}

// The word offered is the best of a set of words the board spells: a better word outside the set
// is passed over, a word of the set the board cannot spell or the player played is not taken,
// and a set of words longer or shorter than the others behaves the same.
TEST(BestWordTest, ASearchLimitedToASetFindsTheBestOfTheSetTheBoardSpells) {
    const std::vector<std::string> dictionary = {"TACOS", "COATS", "ZEBRA", "TOAST", "STOAT", "CATS", "SCAT", "COST", "CAT", "ACT", "SAT"};
    std::vector<BoardCell> board = cellsOf({"CATS", "OT.."});
    setPower(board, 3, 1, 1);
    struct Case {
        std::unordered_set<std::string> only;
        std::set<std::string> played;
    };
    for (const Case& c : {Case{{"CAT", "ACT"}, {}}, Case{{"CAT", "ACT"}, {"ACT"}}, Case{{"ZEBRA", "SAT"}, {}},
                          Case{{"TACOS", "CAT"}, {"TACOS"}}, Case{{"STOAT", "COST", "CATS"}, {}}, Case{{"ZEBRA"}, {}}, Case{{}, {}},
                          Case{{"CATSANDDOGS", "AT"}, {}}}) {
        std::string name;
        for (const auto& w : c.only) name += w + " ";
        SCOPED_TRACE("the set " + name);
        // Every word of the set and the dictionary the board spells, scored alone.
        const std::optional<ScoredWord> expected = bestScoredAlone(board, dictionary, c.played, &c.only);
        const WordSet only(c.only);
        BestWordSearch search(board, c.played, &only);
        search.step(wordsOf(dictionary), 3);
        while (!search.step(wordsOf(dictionary), 3)) {
        }
        ASSERT_EQ(search.best().has_value(), expected.has_value());
        if (expected) {
            EXPECT_EQ(search.best()->word, expected->word);
            EXPECT_EQ(search.best()->points, expected->points);
        }
    }
}

// Two searches stepped together (the level end's offered word and the best of all) find, step by
// step, what each finds stepped alone, and are over at the same steps.
TEST(BestWordTest, TwoSearchesSteppedTogetherGoAsEachGoesAlone) {
    const WordSource words = wordsOf({"TACOS", "COATS", "ZEBRA", "TOAST", "STOAT", "CATS", "SCAT", "COST", "CAT", "ACT", "SAT", "TA"});
    std::vector<std::vector<BoardCell>> boards = {cellsOf({"CAT", "S.."}), cellsOf({"CAT", "S&."}), cellsOf({"ZZZ", "ZZZ"}),
                                                  cellsOf({"CZZZZ", "ZZZZZ", "TOAST"})};
    setPower(boards.back(), 0, 2, 3);
    boards.push_back(cellsOf({"ZZZZ", "ZZZZ", "CATS"}));
    setPower(boards.back(), 1, 0, 2);
    const WordSet offered({"CAT", "COST", "SAT"}), none({});
    for (const WordSet* set : {&offered, &none}) {
        for (std::size_t b = 0; b < boards.size(); ++b) {
            for (std::size_t size : {1u, 2u, 5u, 100u}) {
                SCOPED_TRACE("board " + std::to_string(b) + ", steps of " + std::to_string(size));
                BestWordSearch aloneA(boards[b], {"SCAT"}, set), aloneB(boards[b], {"SCAT"});
                BestWordSearch togetherA(boards[b], {"SCAT"}, set), togetherB(boards[b], {"SCAT"});
                for (int step = 0; step < 100; ++step) {
                    const bool a = aloneA.step(words, size), bb = aloneB.step(words, size);
                    const bool both = BestWordSearch::stepBoth(togetherA, togetherB, words, size);
                    EXPECT_EQ(both, a && bb) << "step " << step;
                    for (const auto& [alone, together] : {std::pair{&aloneA, &togetherA}, std::pair{&aloneB, &togetherB}}) {
                        EXPECT_EQ(together->done(), alone->done()) << "step " << step;
                        EXPECT_EQ(together->wordsLookedAt(), alone->wordsLookedAt()) << "step " << step;
                        ASSERT_EQ(together->best().has_value(), alone->best().has_value()) << "step " << step;
                        if (alone->best()) {
                            EXPECT_EQ(together->best()->word, alone->best()->word);
                            EXPECT_EQ(together->best()->points, alone->best()->points);
                        }
                    }
                    if (both) break;
                }
                EXPECT_TRUE(togetherA.done() && togetherB.done());
            }
        }
    }
}

// The search reads each word's letters as worked out when the dictionary was read (which letters,
// which twice, which three times); it finds what scoring every word alone from its text finds,
// on boards short of a letter's second, third or fourth tile, with question marks to make up
// for them, power tiles, words of other characters, and a board of more than 64 cells.
TEST(BestWordTest, TheWordsLettersWorkedOutAheadFindWhatEachWordScoredAloneFinds) {
    std::vector<std::string> words = {"ASSESSES", "TATTOOS", "ASSESS", "SASSES", "TATTOO", "STATS", "TOAST", "BOOKS", "TA-TA",
                                      "ODDS", "TOTS", "TOOT", "BOOK", "EYES", "SEAS", "SETS", "EYE", "TOT", "SET", "SEA",
                                      "TEA", "BOO", "ADD", "TO"};
    struct Case {
        std::vector<std::string> rows;
        std::vector<std::array<int, 3>> powers;  // x, y, power
        std::set<std::string> played;
    };
    const std::vector<Case> cases = {
        {{"TATO", "OS&."}, {}, {}},                              // TATTOOS: a third T from the question mark
        {{"TATO", "OS.."}, {}, {}},                              // ...and without it, TOAST
        {{"SESA", "SSE."}, {}, {}},                              // ASSESS: four Ss
        {{"SESA", "SE&."}, {}, {}},                              // ...the fourth a question mark
        {{"SESA", "SE.."}, {}, {}},                              // three Ss only: SEAS
        {{"BOOK", "EYES", "ZZZZ"}, {{0, 0, 3}, {3, 2, 1}}, {}},  // power tiles on the Zs and the K
        {{"BOOK", "EYES", "ZZZZ"}, {{1, 1, 2}}, {"BOOKS"}},
        {{"TOT&", "ASE&", "DSZZ"}, {{1, 2, 3}, {2, 1, 1}}, {"TATTOO"}},
        {{"&&&.", "...."}, {}, {}},          // every letter a question mark
        {{"T.A.", "....", "...."}, {}, {}},  // TA-TA is no word the board spells
    };
    std::stable_sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    const std::unordered_set<std::string> offered = {"TOAST", "SEAS", "TOT", "EYE", "BOOK", "ADD"};
    const WordSet offeredSet(offered);
    for (const std::size_t emptyRows : {0u, 16u}) {
        for (std::size_t n = 0; n < cases.size(); ++n) {
            SCOPED_TRACE("case " + std::to_string(n) + ", " + std::to_string(emptyRows) + " empty rows above");
            std::vector<std::string> rows = cases[n].rows;
            rows.insert(rows.begin(), emptyRows, "....");
            auto board = cellsOf(rows);
            for (const auto& [x, y, power] : cases[n].powers) setPower(board, x, y, power);
            const auto expected = bestScoredAlone(board, words, cases[n].played);
            const auto expectedOffered = bestScoredAlone(board, words, cases[n].played, &offered);
            const auto whole = bestWordOn(board, wordsOf(words), cases[n].played);
            BestWordSearch offeredSearch(board, cases[n].played, &offeredSet), anywhere(board, cases[n].played);
            while (!BestWordSearch::stepBoth(offeredSearch, anywhere, wordsOf(words), 3)) {
            }
            for (const auto& [found, wanted] : {std::pair{&whole, &expected}, std::pair{&anywhere.best(), &expected},
                                                std::pair{&offeredSearch.best(), &expectedOffered}}) {
                ASSERT_EQ(found->has_value(), wanted->has_value()) << (*wanted ? (*wanted)->word : "none");
                if (!*wanted) continue;
                EXPECT_EQ((*found)->word, (*wanted)->word);
                EXPECT_EQ((*found)->points, (*wanted)->points) << (*wanted)->word;
            }
        }
    }
}

}  // namespace
}  // namespace lg
