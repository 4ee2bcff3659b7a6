// The power table against the board: what each power empties when it fires, and what the best-word
// search (which reads the same table without a board) counts for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "board/BestWord.h"
#include "board/BoardManager.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "formats/Powers.h"
#include "progress/GUIManager.h"
#include "tests/support/GameFixture.h"

namespace lg {
namespace {

using Cells = std::vector<std::pair<int, int>>;

class PowerTableTest : public test::GameFixture {
protected:
    Cells emptyCells() {
        Cells out;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y)
                if (tile(x, y).letter().empty()) out.emplace_back(x, y);
        return out;
    }
};

// CAT through a power tile A at (2, 1), with a block power at (1, 0) beside it (powers never fire
// one another, so it keeps its letter): the word's cells and the area's plain cells empty, and
// the board pays what the search counted. The board is square and the word's other letters lie
// outside every area, so a line pays the same along its row or its column.
TEST_F(PowerTableTest, EachPowerEmptiesItsAreaAndPaysWhatTheBestWordSearchCounts) {
    const Cells word{{0, 4}, {2, 1}, {4, 4}};
    for (const PowerKind& power : kPowers) {
        SCOPED_TRACE(power.name);
        playLevel(1,
                  "MODE 0\nSIZE 5/5\nLIMIT 0/20\nSTARS 100/200/300\nTARGET 100/1\n"
                  "WORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) setLetters({{x, y, 'E'}});
        setLetters({{0, 4, 'C'}, {2, 1, 'A'}, {4, 4, 'T'}});
        tile(2, 1).CharacterPower = power.number;
        tile(2, 1).EffectSpawn(power.number);
        tile(1, 0).CharacterPower = 1;
        const auto counted = wordPoints(board().letterCells(), "CAT");
        ASSERT_TRUE(counted);
        std::set<Cells> areas;  // the table's area each way a line may fire, with the word's own cells
        for (const bool alongRow : {true, false}) {
            Cells cells = word;
            for (int x = 0; x < 5; ++x)
                for (int y = 0; y < 5; ++y)
                    if (inPowerArea(power.area, 2, 1, x, y, alongRow) && std::pair{x, y} != std::pair{1, 0} &&
                        std::find(word.begin(), word.end(), std::pair{x, y}) == word.end())
                        cells.emplace_back(x, y);
            std::sort(cells.begin(), cells.end());
            areas.insert(cells);
        }
        const int before = GUIManager::instance()->Score();
        spell(word);
        EXPECT_TRUE(areas.contains(emptyCells())) << emptyCells().size() << " cells emptied";
        EXPECT_EQ(tile(1, 0).letter(), "E") << "the other power keeps its letter";
        finishRefill();
        EXPECT_EQ(GUIManager::instance()->Score() - before, *counted);
    }
}

}  // namespace
}  // namespace lg
