// A level on the real game scene: the board, the fill, the targets and the letter supply.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <random>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/ScreenController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "progress/GUIManager.h"
#include "progress/ProgressBarScript.h"
#include "tests/support/GameFixture.h"
#include "ui/UIController.h"

namespace lg {
namespace {

// Grid rows are read from the bottom up, so "0 1 1 0" is y = 0. A 0 closes a cell, 1 opens it, and
// the 3 in the second row opens it with a power. The grid leaves 2 + 4 + 4 = 10 cells open,
// exactly the ten letters of TREE, LAKE and IT.
const char* kWorkedExample =
    "MODE 1\nPOS -1.6 -1.2\nSIZE 4/3\nLIMIT 0/15\nSTARS 200/400/600\nTARGET 4-E/2\nWORDS TREE-LAKE-IT\n"
    "0 1 1 0\n1 1 3 1\n1 1 1 1\n";

// Gives the tests a played level's letters and squares by sprite name, so that expectations can be
// written as plain strings.
class BoardTest : public test::GameFixture {
protected:
    // A tile without a sprite answers "", which lets a closed cell be compared like the others.
    std::string letter(int x, int y) {
        const Tile& t = tile(x, y);
        return t.render->sprite ? t.render->sprite->name : "";
    }
    // squareTiles is indexed by column first, then row. The cell must lie on the built board and
    // its square must have a sprite, as nothing is checked here.
    std::string squareSprite(int x, int y) {
        return board().squareTiles[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]->GetComponent<SpriteRenderer>()->sprite->name;
    }
};

TEST_F(BoardTest, WorkedExampleBuildsTheLevel) {
    playLevel(4, kWorkedExample);
    ASSERT_NE(BoardManager::instance(), nullptr);
    BoardManager& b = board();
    EXPECT_TRUE(b.levelLoaded());
    EXPECT_EQ(GameController::instance()->GAME_MODE, "1");
    EXPECT_FLOAT_EQ(b.gameObject().position().x, -1.6f);
    EXPECT_FLOAT_EQ(b.gameObject().position().y, -1.2f);
    EXPECT_EQ(b.xSize, 4);
    EXPECT_EQ(b.ySize, 3);
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 15);
    EXPECT_EQ(GUIManager::instance()->moveCounterTxt->text, "15");
    EXPECT_EQ((std::vector<int>{b.star1, b.star2, b.star3}), (std::vector<int>{200, 400, 600}));
    // The TARGET line is split at the slash: "4-E" is the goal and "2" the number of stars. The
    // two descriptions below are made from these fields in the same order.
    EXPECT_EQ(b.target.fields, (std::vector<std::string>{"4-E", "2"}));
    EXPECT_EQ(b.targetDescriptions[0], "Collect 4 E characters");
    EXPECT_EQ(b.targetDescriptions[1], "Get Two Star");
    EXPECT_EQ(b.targetLetter, "E");
    EXPECT_EQ(b.targetLetterCount, 4);
    EXPECT_EQ(b.levelWordList, (std::vector<std::string>{"TREE", "LAKE", "IT"}));
    // Ten letters for ten open cells leave nothing over once the board is filled.
    EXPECT_TRUE(b.levelCharacters.empty());

    // Closed corners of the bottom row, a line power in the middle row, ten letters on ten cells.
    EXPECT_FALSE(tile(0, 0).gameObject().activeSelf());
    EXPECT_FALSE(tile(3, 0).gameObject().activeSelf());
    EXPECT_FALSE(b.squareTiles[0][0]->activeSelf());
    // The grid's value is one more than the power it gives: the 3 at x = 2, y = 1 becomes power 2,
    // shown by the sprite Effect2.
    EXPECT_EQ(tile(2, 1).CharacterPower, 2);
    ASSERT_NE(tile(2, 1).effectObject(), nullptr);
    EXPECT_EQ(tile(2, 1).effectObject()->GetComponent<SpriteRenderer>()->sprite->name, "Effect2");
    EXPECT_FLOAT_EQ(tile(2, 1).effectObject()->localScale.x, 6.2f);
    EXPECT_TRUE(tile(2, 1).effectObject()->GetComponent<EffectAnimation>()->enabled());
    // The letters are shuffled before they are placed, so they are gathered without regard to
    // their cells. A multiset still counts repeats, which a set would lose: the words hold three
    // Es.
    std::multiset<std::string> letters;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 3; ++y)
            if (tile(x, y).gameObject().activeSelf()) {
                letters.insert(letter(x, y));
                EXPECT_EQ(tile(x, y).xIndex, x);
                EXPECT_EQ(tile(x, y).yIndex, y);
                EXPECT_EQ(tile(x, y).letterRenderer()->sprite, tile(x, y).render->sprite) << "both renderers";
            }
    EXPECT_EQ(letters, (std::multiset<std::string>{"T", "R", "E", "E", "L", "A", "K", "E", "I", "T"}));
    EXPECT_EQ(letter(0, 0), "") << "closed cells get no letter";

    // Cells stand at origin + (x, y) times the square's size, named for scripts.
    const Vec2 cell = b.square->GetComponent<SpriteRenderer>()->bounds().size;
    EXPECT_FLOAT_EQ(tile(3, 2).gameObject().position().x, -1.6f + 3 * cell.x);
    EXPECT_FLOAT_EQ(tile(3, 2).gameObject().position().y, -1.2f + 2 * cell.y);
    EXPECT_EQ(tile(3, 2).gameObject().name, "Tile(3,2)");
    EXPECT_EQ(b.squareTiles[3][2]->name, "Square(3,2)");
    EXPECT_EQ(tile(3, 2).gameObject().parent(), &b.gameObject());
}

// The square's number is the parity of x + y: (2,0) adds up to 2 and gets Square0, (2,1) adds up
// to 3 and gets Square1. An even width would hide a pattern that merely alternated along the cells
// in reading order less well than comparing both rows does.
TEST_F(BoardTest, SquaresAlternateLikeACheckerboard) {
    playLevel(1, "MODE 0\nSIZE 3/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS ABCDEF\n");
    EXPECT_EQ(squareSprite(0, 0), "Square0");
    EXPECT_EQ(squareSprite(1, 0), "Square1");
    EXPECT_EQ(squareSprite(2, 0), "Square0");
    EXPECT_EQ(squareSprite(0, 1), "Square1");
    EXPECT_EQ(squareSprite(1, 1), "Square0");
    EXPECT_EQ(squareSprite(2, 1), "Square1");
}

// The one grid row "0" closes the bottom cell of a column of three. Rows the level does not give
// stay open, so A and B go to y = 1 and y = 2.
TEST_F(BoardTest, FillGoesUpEachColumnFromTheLeftAndSkipsClosedCells) {
    // The shuffle never touches a list of two, so two letters keep their order.
    playLevel(1, "MODE 0\nSIZE 1/3\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS AB\n0\n");
    EXPECT_EQ(letter(0, 0), "");
    EXPECT_EQ(letter(0, 1), "A") << "the fill starts at the lowest open cell";
    EXPECT_EQ(letter(0, 2), "B");

    // 1x1: the template's own square and the first letter; surplus letters are dropped.
    playLevel(2, "MODE 0\nSIZE 1/1\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS Q\nWORDS XY\n");
    EXPECT_EQ(squareSprite(0, 0), "Square0");
    EXPECT_EQ(board().levelWordList, (std::vector<std::string>{"XY"})) << "only the second line's words";
    // Three letters were given for a single cell. The two left over must not stay behind as
    // supply, and the check below asks for some letter rather than a particular one, because three
    // letters can be shuffled.
    EXPECT_TRUE(board().levelCharacters.empty());
    EXPECT_NE(letter(0, 0), "");
}

TEST_F(BoardTest, TargetsAndTheirTextsPerMode) {
    // One TARGET line with the texts and numbers expected from it. Fields that belong to another
    // mode are expected at 0 or empty, so a count carried over from the level before would show.
    struct Case {
        const char* mode;
        const char* target;
        const char* goalText;
        const char* starText;
        int letterCount, wordCount, wordType;
        const char* targetLetter;
    };
    // The edge cases are a doubled dash, read as one; "05", which counts as 5 but keeps its zero
    // in the text; and star numbers 4 and 0, outside 1 to 3, which give an empty star text without
    // stopping the level. In mode 2, "3-5" means three words of five characters.
    const Case cases[] = {
        {"0", "1500/3", "Collect 1500 points", "Get Three Star", 0, 0, 0, ""},
        {"1", "12-E/1", "Collect 12 E characters", "Get One Star", 12, 0, 0, "E"},
        {"1", "12--E/1", "Collect 12 E characters", "Get One Star", 12, 0, 0, "E"},
        {"1", "05-E/2", "Collect 05 E characters", "Get Two Star", 5, 0, 0, "E"},
        {"2", "3-5/2", "Collect 3 words have 5 characters", "Get Two Star", 0, 3, 5, ""},
        {"0", "100/4", "Collect 100 points", "", 0, 0, 0, ""},
        {"0", "100/0", "Collect 100 points", "", 0, 0, 0, ""},
    };
    int level = 1;
    for (const auto& c : cases) {
        playLevel(level++, std::string("MODE ") + c.mode + "\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET " + c.target +
                               "\nWORDS CATS\n");
        SCOPED_TRACE(c.target);
        EXPECT_EQ(board().targetDescriptions[0], c.goalText);
        EXPECT_EQ(board().targetDescriptions[1], c.starText);
        EXPECT_EQ(board().targetLetterCount, c.letterCount);
        EXPECT_EQ(board().targetLetter, c.targetLetter);
        EXPECT_EQ(board().targetWordCount, c.wordCount);
        EXPECT_EQ(board().targetWordType, c.wordType);
    }
    // An unknown mode loads and leaves all ten texts empty.
    playLevel(level, "MODE 3\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 100/1\nWORDS CATS\n");
    EXPECT_TRUE(board().levelLoaded());
    EXPECT_EQ(board().targetDescriptions, std::vector<std::string>(10));
}

TEST_F(BoardTest, SupplyCursorResumesInsideTheWordAndMovesOn) {
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    // The words and the cursor are replaced after the level has loaded, because loading fills the
    // list from the word files and the steps below need known words and a known start.
    GameController::tileWordList() = {"CAT", "DOGS"};
    GameController::listStartPosition() = GameController::charStartPosition() = 0;
    // One request for letters: how many are asked, which come back, and where the cursor stands
    // afterwards, as the word's index and the next character within it.
    struct Step {
        int count;
        std::multiset<std::string> letters;
        int list, chars;
    };
    // Asking for 2 takes C and A and leaves the cursor at (0,2). The next 3 finish CAT with T and
    // go on to D and O, at (1,2). The last request asks for 5 but gets just the S: the supply ends
    // short, with the cursor one past the end of DOGS.
    const Step steps[] = {{2, {"C", "A"}, 0, 2}, {3, {"T", "D", "O"}, 1, 2}, {1, {"G"}, 1, 3}, {5, {"S"}, 1, 4}};
    for (const auto& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.count << " letters asked");
        // Cleared so that the comparison sees this request's letters alone, without those of the
        // step before.
        board().levelCharacters.clear();
        board().getCharacterSprites(GameController::listStartPosition(), GameController::charStartPosition(), s.count);
        std::multiset<std::string> got;
        for (const Sprite* sprite : board().levelCharacters) got.insert(sprite->name);
        EXPECT_EQ(got, s.letters);
        EXPECT_EQ(GameController::listStartPosition(), s.list);
        EXPECT_EQ(GameController::charStartPosition(), s.chars);
    }
    EXPECT_TRUE(log->contains("Next Word:DOGS"));
    EXPECT_EQ(UIController::instance()->text->text, "DOGS") << "the word being placed is shown";
}

TEST_F(BoardTest, WordListsLoadOncePerRunAndAMissingListIsReported) {
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    // The size after the first level is the yardstick for both later checks: equal after a second
    // level in the same run, smaller in a new run with one list removed.
    const std::size_t once = GameController::tileWordList().size();
    EXPECT_GT(once, 10000u);
    for (const auto& w : GameController::tileWordList()) {
        ASSERT_GE(w.size(), 3u);
        ASSERT_LE(w.size(), 7u);
        ASSERT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << w;
    }
    playLevel(1);
    EXPECT_EQ(GameController::tileWordList().size(), once) << "a second level adds no words";

    // The lists are kept for the whole run, so removing a file would go unnoticed without a
    // restart.
    stop();  // a new run
    std::filesystem::remove(data / "Words/5.txt");
    playLevel(1);
    EXPECT_TRUE(log->contains("Word list Words/5.txt: not found"));
    EXPECT_GT(GameController::tileWordList().size(), 0u) << "the other lists still load";
    EXPECT_LT(GameController::tileWordList().size(), once);
    EXPECT_TRUE(board().levelLoaded());
}

TEST_F(BoardTest, BrokenOrMissingLevelIsReportedAndLeadsBackToTheMap) {
    playLevel(5, "MODE 0\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n1 2\n");
    EXPECT_FALSE(board().levelLoaded());
    EXPECT_TRUE(board().IsPanelActive) << "the board takes no touches";
    EXPECT_TRUE(log->contains("Levels/5.txt:6: grid row before the SIZE line"));
    EXPECT_TRUE(log->contains("Levels/5.txt:6: no SIZE line"));
    ASSERT_TRUE(UIController::instance()->levelFaultPanel->activeSelf());
    EXPECT_NE(UIController::instance()->levelFaultDetails->text.find("grid row before the SIZE line"), std::string::npos);
    UIController::instance()->BackToMap();
    // The change of scene takes effect in a frame, not inside BackToMap itself.
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");

    // No text is passed and no such level exists, so the file itself is missing. The fault is
    // still given a line number, 1, to keep the form of the other messages.
    playLevel(77);
    EXPECT_TRUE(log->contains("Levels/77.txt:1: level file not found"));
    EXPECT_EQ(UIController::instance()->levelFaultTitle->text, "Level 77 can't be played");
}

// Faults the checker refuses never reach the board: no crash, a notice, a way back to the map.
TEST_F(BoardTest, LevelsWithRefusedFieldsOrNoOpenCellAreNotBuilt) {
    // The words hold 28 letters, enough for the 25 cells of a 5 x 5 board, so a shortage of
    // letters does not get in the way of the fault being tried.
    const std::string rest = "LIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATSCATSCATSCATSCATSCATSCATS\n";
    // In order: a size with a stray character; a good size followed by a bad one, with a row wider
    // than the first size allows; a grid with all cells closed; a limit of two million; a position
    // that is not a number; and a single line of 200 KiB.
    const std::string cases[] = {
        "MODE 0\nSIZE 5/5x\n" + rest + "0 1 0\n",
        "MODE 0\nSIZE 2/2\nSIZE 9/9x\n" + rest + "0 0 0 0 0 0 0 0 0\n0\n0\n0\n0\n0\n0\n0\n0\n",
        "MODE 0\nSIZE 2/2\n" + rest + "0 0\n0 0\n",
        "MODE 0\nSIZE 2/2\nLIMIT 0/2000000\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n",
        "MODE 0\nPOS nan nan\nSIZE 2/2\n" + rest,                           // a board no touch could reach
        "MODE 0\nSIZE 2/2\n" + rest + std::string(200 * 1024, '1') + "\n",  // refused unread
    };
    for (const auto& text : cases) {
        playLevel(3, text);
        EXPECT_FALSE(board().levelLoaded()) << text;
        EXPECT_TRUE(UIController::instance()->levelFaultPanel->activeSelf()) << text;
    }
}

// A word list that is empty, binary or cut at line feeds alone is reported with its path and
// left out; the others keep the supply going.
TEST_F(BoardTest, BrokenWordListsAreReportedWithTheirPathAndLeftOut) {
    struct Case {
        const char* file;
        std::string bytes;
        const char* fault;
    };
    // The fourth-from-last bytes include NULs, which would end a plain literal early, so the
    // length of 12 is passed explicitly. The literal is also split after \x7F, because the E that
    // follows would otherwise be read as another hex digit.
    const Case cases[] = {
        {"Words/3.txt", "", "holds no words"},
        {"Words/4.txt", std::string(64, '\0'), "holds binary data"},
        {"Words/5.txt", std::string("\x7F"
                                    "ELF\x02\x01\x01\x00\x00\x00\r\n",
                                    12),
         "holds binary data"},  // its NULs too
        {"Words/6.txt", "PLANET\nGARDEN\nSTREAM\n", "has lines that end in a line feed alone"},
        {"Words/7.txt", "\r\n\r\n'''\r\n", "holds no words"},
    };
    // The files must be in place before the level is played, since the lists are read once per
    // run. Binary mode keeps the line ends exactly as given, which the list for 6.txt depends on.
    for (const auto& c : cases) std::ofstream(data / c.file, std::ios::binary) << c.bytes;
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    for (const auto& c : cases) {
        const std::string path = (data / c.file).string();
        EXPECT_TRUE(log->contains("Word list " + path + ": " + c.fault)) << c.file;
    }
    // All five lists are broken here, yet the level loads: its own word CATS fills the four cells
    // without the supply.
    EXPECT_TRUE(GameController::tileWordList().empty()) << "nothing of the broken lists is used";
    EXPECT_TRUE(board().levelLoaded());

    // One good list is enough for the supply.
    stop();
    // The restart makes the lists be read again. This one ends its lines with a carriage return
    // and a line feed, the form that is accepted, and its two words are the whole supply while the
    // other four lists stay broken.
    std::ofstream(data / "Words/3.txt", std::ios::binary) << "CAT\r\nDOG\r\n";
    playLevel(1);
    EXPECT_EQ(GameController::tileWordList().size(), 2u);
}

TEST_F(BoardTest, StarMarkersStandAtWholePercentagesOfTheBar) {
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 333/600/1000\nTARGET 10/1\nWORDS CATS\n");
    auto* bar = ProgressBarScript::Instance();
    ASSERT_NE(bar, nullptr);
    const float w = bar->gameObject().GetComponent<RectTransform>()->width;
    // Star positions are shares of the highest threshold: 333 of 1000 is 33.3, taken as 33
    // percent, and 600 is 60. Half the width is subtracted because positions are measured from the
    // bar's middle, so a bar 100 wide has its first star at -17 and its second at 10.
    EXPECT_FLOAT_EQ(bar->stars[0]->localPosition.x, w * 33 / 100 - w * 0.5f);
    EXPECT_FLOAT_EQ(bar->stars[1]->localPosition.x, w * 60 / 100 - w * 0.5f);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(bar->isLit(k));
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0);

    // Thresholds of 0 divide nothing.
    playLevel(2, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 0/0/0\nTARGET 10/1\nWORDS CATS\n");
    EXPECT_TRUE(board().levelLoaded());
}

// The loader itself trusts nothing either: arbitrary text straight into it never crashes.
TEST_F(BoardTest, ArbitraryLevelTextNeverCrashesTheLoader) {
    // A good level first, so that there is a built board for the random texts to be loaded into.
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 rng(4242);
    // Whole keywords mixed with fragments: keywords lacking their space, a number too large for a
    // 32-bit int, negative and fractional numbers, a two-byte UTF-8 letter and a byte that is
    // never valid UTF-8.
    const std::vector<std::string> pieces = {"MODE ", "POS ", "WORDS ", "TARGET ", "SIZE ", "LIMIT", "STARS", "COLOR LIMIT",
                                             "0", "1", "2", "3", "4", "9", "-", "/", " ", "\n", "\r", "A", "z", "&",
                                             "99999999999", "-7", "1.5", "\xC3\xA9", "\xFF"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        for (int n = static_cast<int>(rng() % 40); n > 0; --n) text += pieces[rng() % pieces.size()];
        // The text goes straight to the loader, past the file on disk. The same board takes all
        // 300 texts, so what one round leaves behind is there for the next, and the frame after it
        // runs the scene in that state.
        board().ProcessGameDataFromString(text);
        frames(1);
    }
    EXPECT_LE(board().xSize * board().ySize, 64 * 64);
}

TEST(ScreenControllerTest, TallScreensGetAWiderView) {
    struct Case {
        int width, height;
        float size;
    };
    // The result follows the shape of the screen, not its pixels: 1080x1920 and 540x960 are both
    // 9:16 and give 7.2, as does the slightly wider 1200x1920. At 3:4, 1536x2048 keeps the 8
    // passed in.
    for (const Case& c : {Case{1080, 1920, 7.2f}, Case{1200, 1920, 7.2f}, Case{1536, 2048, 8.f}, Case{540, 960, 7.2f}})
        EXPECT_FLOAT_EQ(ScreenController::fittedSize(c.width, c.height, 8.f), c.size) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace lg
