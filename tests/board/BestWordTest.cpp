// The best word a board still holds: letters anywhere, question marks for any letter, power tiles
// counted for what they empty, the words already played left out.
#include <gtest/gtest.h>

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

const WordSource kWords = [](const std::function<bool(std::string_view)>& each) {
    for (const char* w : {"TACOS", "COATS", "ZEBRA", "TOAST", "STOAT", "CATS", "SCAT", "CAT", "ACT", "AT"})
        if (!each(w)) return;
};

TEST(BestWordTest, TheHighestScoringWordTheBoardSpellsAndThePlayerMissed) {
    const struct {
        std::vector<std::string> rows;
        std::set<std::string> played;
        const char* best;  // nullptr for none
        int points;
    } cases[] = {
        {{"CAT", "S.."}, {}, "CATS", 40},              // the longest spelled; AT is too short to count
        {{"CAT", "S.."}, {"CATS", "SCAT"}, "ACT", 30},   // played words are not missed; ties go to the alphabet
        {{"CAT", "S&."}, {}, "COATS", 50},             // the question mark stands for the O
        {{"CAT", "O&."}, {"COATS"}, "TACOS", 50},      // ...or the S
        {{"ZZZ", "ZZZ"}, {}, nullptr, 0},
    };
    for (const auto& c : cases) {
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

TEST(BestWordTest, PowerTilesCountWhatTheyEmpty) {
    // C A T S on the bottom row of a 4 x 3 board of Zs.
    auto cells = cellsOf({"ZZZZ", "ZZZZ", "CATS"});
    EXPECT_EQ(wordPoints(cells, "CAT"), 30);
    setPower(cells, 1, 0, 1);  // a block on the A: its 3 x 2 corner holds 3 Zs besides the word's tiles
    EXPECT_EQ(wordPoints(cells, "CAT"), 60);
    setPower(cells, 1, 0, 3);  // a cross on the A: its column's two Zs (its row is the word and S)
    EXPECT_EQ(wordPoints(cells, "CAT"), 60);
    setPower(cells, 1, 0, 2);  // a line: the shorter way, its column's two Zs or its row's S
    EXPECT_EQ(wordPoints(cells, "CAT"), 40);
    EXPECT_FALSE(wordPoints(cells, "ZEBRA"));
    // With two As the power tile is the one taken.
    cells = cellsOf({"A...", "ZZZZ", "CATS"});
    setPower(cells, 0, 2, 3);
    EXPECT_EQ(wordPoints(cells, "CAT"), 40) << "the A taken is the cross, which empties the Z below it";
    const auto best = bestWordOn(cells, kWords, {});
    ASSERT_TRUE(best);
    EXPECT_EQ(best->word, "CATS");
}

// The search itself weighs what power tiles add: a short word through a power can beat a longer
// plain one, and the search must not stop at the long one before it.
TEST(BestWordTest, TheBestWordMissedCountsWhatItsPowerTilesAdd) {
    auto cells = cellsOf({"CZZZZ", "ZZZZZ", "TOAST"});
    setPower(cells, 0, 2, 3);  // a cross on the C: its row's four Zs and its column's Z
    const WordSource words = [](const std::function<bool(std::string_view)>& each) {
        for (const char* w : {"TOAST", "CAT"})  // longest first, as the dictionary hands them
            if (!each(w)) return;
    };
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

}  // namespace
}  // namespace lg
