// Playing a level: touches, the word check, the refill, powers, score, stars, level end, rewards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "ads/AdmobController.h"
#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/render/DrawList.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/store/Store.h"
#include "level/LevelFlow.h"
#include "progress/GUIManager.h"
#include "progress/LevelRewards.h"
#include "progress/ProgressBarScript.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/GameFixture.h"
#include "ui/UIController.h"

namespace lg {
namespace {

// Plays levels by simulated touches and frames, then checks the board, score, stored values,
// sounds and drawn images. A level is text made by level() and loaded with playLevel; setLetters
// replaces the dealt letters with known ones, and spell or touch sends a word. An accepted word
// starts a refill that runs over later frames, so a test must let it finish before it reads the
// total score or sends the next word. The tests of saved data play in a child process, kill it,
// and open its store again from the parent.
constexpr double kFrame = 1.0 / 60.0;

// Writes the level in the line order of a level file: level("0", "100/1", 20, "100/200/300") gives
// MODE 0, SIZE 5/5, LIMIT 0/20, STARS, TARGET and WORDS. The alphabet twice is 52 letters, enough
// for the 25 cells of a 5 x 5 board, and the tests then set the letters they care about. The grid
// comes last and brings its own line ends; in it 0 closes a cell and 2 puts a power tile of kind 1
// there. Rows left out are open.
std::string level(const std::string& mode, const std::string& target, int moves, const std::string& stars,
                  const std::string& size = "5/5", const std::string& grid = "") {
    return "MODE " + mode + "\nSIZE " + size + "\nLIMIT 0/" + std::to_string(moves) + "\nSTARS " + stars + "\nTARGET " +
           target + "\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n" + grid;
}

class PlayTest : public test::GameFixture {
protected:
    // Every test here begins on a 5 x 5 score level with 20 moves. A test that needs other rules
    // calls playLevel again, which deals a new board and resets moves and score.
    void SetUp() override { playLevel(1, level("0", "100/1", 20, "100/200/300")); }
    GUIManager& gui() { return *GUIManager::instance(); }
    LevelFlow& flow() { return *engine->Find("LevelFlow")->GetComponent<LevelFlow>(); }
    Store& prefs() { return engine->prefs(); }
    // Counts log lines, not occurrences: a line that holds the fragment twice adds 1. The log goes
    // on growing during a test, so a test that plays several levels takes the count beforehand and
    // compares the difference.
    int count(const std::string& fragment) {
        int n = 0;
        for (const auto& l : log->lines()) n += l.find(fragment) != std::string::npos;
        return n;
    }
    // A board of Zs and the word CAT, whose refill brings only this word list's letters.
    void dealADryBoard(const char* refill) {
        // This is the supply the refill draws from, changed in place after the level was dealt.
        // With a five-letter refill the 60 entries put 300 letters ahead of CAT, far more than
        // these tests use up.
        auto& list = GameController::tileWordList();
        list.assign(60, refill);
        list.push_back("CAT");  // a short word to judge by, out of the supply's reach
        // Both positions go back to the start, or the refill would go on from where dealing the
        // first board had left them and the letters would not be the ones arranged here.
        GameController::listStartPosition() = GameController::charStartPosition() = 0;
        // Z goes everywhere first and the three letters of CAT after it, so the order matters. 25
        // cells less 3 leaves 22 Zs, the number FreshLettersKeepTheLetterALevelCollects counts at
        // its end.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) setLetters({{x, y, 'Z'}});
        setLetters({{0, 0, 'C'}, {2, 2, 'A'}, {4, 4, 'T'}});
    }
    // Lists the open cells that have no letter, x first and then y. A closed cell has an empty
    // letter as well, so the activeSelf test is what keeps it out of the list.
    std::vector<std::pair<int, int>> emptyCells() {
        std::vector<std::pair<int, int>> out;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y)
                if (tile(x, y).gameObject().activeSelf() && tile(x, y).letter().empty()) out.emplace_back(x, y);
        return out;
    }
};

TEST_F(PlayTest, ShortSelectionIsRefusedWithoutAskingTheDictionary) {
    setLetters({{0, 0, 'A'}, {4, 4, 'T'}});
    touch(0, 0);
    touch(4, 4);
    EXPECT_EQ(BoardManager::word(), "AT");
    EXPECT_TRUE(tile(0, 0).isSelected);
    EXPECT_FALSE(tile(0, 0).render->enabled) << "the grey letter image shows instead";
    EXPECT_EQ(tile(0, 0).letterRenderer()->color.r, 0.5f);
    EXPECT_EQ(board().choosenLetter.size(), 2u);
    // A touch on a tile that is already picked sends the word instead of picking again. AT has two
    // letters, so it is refused before any lookup, yet the move is spent: 20 becomes 19. The
    // sending touch makes no Select sound, which is why only two are heard.
    touch(4, 4);
    EXPECT_EQ(count("Last Word:"), 0);
    EXPECT_EQ(BoardManager::word(), "");
    EXPECT_FALSE(tile(0, 0).isSelected);
    EXPECT_TRUE(tile(0, 0).render->enabled);
    EXPECT_EQ(tile(0, 0).letter(), "A") << "a refused word keeps its letters";
    EXPECT_EQ(gui().MoveCounter(), 19);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Select", "Select", "WrongMatch"}));
    // The tiles and the word are reset inside the touch; the letters in the word row are given a
    // frame to go before they are checked.
    frames(1);
    EXPECT_TRUE(board().choosenLetter.empty());
}

// A picked tile is lit: drawn over its greyed letter image in warm light, larger, with a shadow
// below it, and its letter stays dark on the light tile.
TEST_F(PlayTest, APickedTileIsLitLargerAndCastsAShadow) {
    setLetters({{2, 2, 'Q'}, {1, 1, 'Z'}});
    touch(2, 2);
    frames(1);
    Tile& picked = tile(2, 2);
    ASSERT_TRUE(picked.isSelected);
    EXPECT_FALSE(picked.render->enabled);
    EXPECT_EQ(picked.letterRenderer()->color.r, Tile::selectedColor.r);
    EXPECT_TRUE(picked.characterEffects[0]->activeInHierarchy());

    // The list is built straight from the world, so no window is needed. Its items are in drawing
    // order, and the search for the top item and for the shadow below depends on that.
    const DrawList list = buildDrawList(engine->world(), engine->sprites());
    // Finds the first item with this sprite and this red and blue, or -1, hence the signed result.
    // The sprite alone is not enough, because a picked tile draws its letter's sprite more than
    // once: greyed, and lit on top.
    const auto itemOf = [&](const Sprite* sprite, Color color) -> std::ptrdiff_t {
        for (std::size_t i = 0; i < list.items.size(); ++i)
            if (list.items[i].sprite == sprite && list.items[i].color.r == color.r && list.items[i].color.b == color.b)
                return static_cast<std::ptrdiff_t>(i);
        return -1;
    };
    const Sprite* q = picked.letterRenderer()->sprite;
    const std::ptrdiff_t grey = itemOf(q, Tile::selectedColor);
    const std::ptrdiff_t plain = itemOf(tile(1, 1).render->sprite, Color::white());
    ASSERT_GE(grey, 0);
    ASSERT_GE(plain, 0);
    const Rect at = list.items[static_cast<std::size_t>(grey)].dest;
    // What is drawn last over the tile's centre is the lit tile.
    const DrawItem* top = nullptr;
    std::size_t topIndex = 0;
    // Later items cover earlier ones, so the loop runs to the end and keeps the last sprite over
    // the tile's centre. Its index is kept too, as the upper limit of the search for the shadow.
    for (std::size_t i = 0; i < list.items.size(); ++i)
        if (list.items[i].kind == DrawItem::Kind::Sprite && list.items[i].dest.contains(at.center)) top = &list.items[i], topIndex = i;
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->sprite, q) << "the letter itself, lit";
    // An item's colour tints its sprite by multiplication, so the colour seen is the product of
    // both, channel by channel. The face and the letter are judged by that product and not by the
    // sprite's own colours.
    const auto lit = [&](Color c) { return Color{c.r * top->color.r, c.g * top->color.g, c.b * top->color.b, 1}; };
    const Color face = lit(q->fill), ink = lit(q->glyphColor);
    // Relative luminance from 0 for black to 1 for white: each sRGB channel is made linear, then
    // weighted, green the most. The contrast below is (lighter + 0.05) / (darker + 0.05); white on
    // black would give 1.05 / 0.05 = 21, and 4.5 is the usual minimum for readable text.
    const auto luminance = [](Color c) {
        const auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    EXPECT_GT(luminance(face), 0.5f) << "a light tile";
    EXPECT_GT(face.r - face.b, 0.25f) << "in warm light";
    EXPECT_GE((luminance(face) + 0.05f) / (luminance(ink) + 0.05f), 4.5f) << "its letter dark on it";
    EXPECT_GT(top->dest.size.x, list.items[static_cast<std::size_t>(plain)].dest.size.x * 1.08f) << "a little larger";
    // A shadow under it: darker than what it falls on, lower on the screen, drawn before it.
    bool shadow = false;
    // Only items drawn after the grey letter image and before the lit tile can be a shadow lying
    // between them. Opacity is the sprite's alpha times the item's, and a larger y is lower on the
    // screen.
    for (std::size_t i = static_cast<std::size_t>(grey) + 1; i < topIndex; ++i) {
        const DrawItem& d = list.items[i];
        if (d.kind == DrawItem::Kind::Sprite && d.sprite && d.sprite->fill.a * d.color.a > 0.2f &&
            luminance(d.sprite->fill) < 0.05f && d.dest.center.y > at.center.y && d.dest.contains(at.center))
            shadow = true;
    }
    EXPECT_TRUE(shadow);
}

// The word check answers with its verdict, and the flow acts on it: ClearMatch empties an accepted
// word's tiles and starts nothing; ClearWordMatches starts the refill for an accepted word only;
// neither charges a move (the touch that sends the word does).
TEST_F(PlayTest, TheWordCheckGivesItsVerdictAndOnlyAnAcceptedWordStartsTheRefill) {
    using Kind = LevelFlow::WordVerdict::Kind;
    // One word, laid out along row 0, with the verdict and the word the check should report. A
    // refused word reports an empty string. For &AT several words would fit, CAT among them, and
    // the check is held to BAT.
    struct Case {
        const char* letters;
        Kind kind;
        const char* word;
    };
    const Case cases[] = {
        {"AT", Kind::TooShort, ""}, {"ZQX", Kind::NotAWord, ""}, {"CAT", Kind::Accepted, "CAT"}, {"&AT", Kind::Accepted, "BAT"}};
    for (const Case& c : cases) {
        // Each word goes both ways: ClearMatch alone, to see the verdict with nothing started, and
        // ClearWordMatches, which acts on it. The level is loaded anew for each run because an
        // accepted word empties tiles.
        for (const bool send : {false, true}) {
            SCOPED_TRACE(std::string(c.letters) + (send ? " sent" : " checked"));
            playLevel(1, level("0", "100/1", 20, "100/200/300"));
            const std::string letters = c.letters;
            for (std::size_t i = 0; i < letters.size(); ++i) setLetters({{static_cast<int>(i), 0, letters[i]}});
            for (std::size_t i = 0; i < letters.size(); ++i) touch(static_cast<int>(i), 0);
            const bool accepted = c.kind == Kind::Accepted;
            // The count before the check is kept because earlier runs have logged lookups of their
            // own. AT must then add no line, and ZQX, CAT and &AT one each.
            const int asked = count("Last Word:");
            if (send) {
                // The flow is called directly, without the touch that normally sends a word, so
                // the counter stays at 20 for accepted and refused words alike. Of the 30 points
                // for CAT only the first 10 are there on return; the others come with later refill
                // steps.
                flow().ClearWordMatches(tile(0, 0));
                EXPECT_EQ(board().IsShifting(), accepted);
                EXPECT_EQ(gui().Score(), accepted ? 10 : 0) << "the refill's first step runs at once";
            } else {
                const LevelFlow::WordVerdict verdict = flow().ClearMatch();
                EXPECT_EQ(verdict.kind, c.kind);
                EXPECT_EQ(verdict.word, c.word);
                EXPECT_FALSE(board().IsShifting());
                EXPECT_EQ(tile(0, 0).letter().empty(), accepted) << "an accepted word's tiles are emptied";
            }
            EXPECT_EQ(count("Last Word:") - asked, letters.size() >= 3 ? 1 : 0) << "the dictionary is asked for three letters or more";
            EXPECT_TRUE(board().selectedTiles.empty());
            EXPECT_FALSE(tile(0, 0).isSelected);
            EXPECT_EQ(gui().MoveCounter(), 20);
        }
    }
}

TEST_F(PlayTest, FarApartTilesMakeAWordAndRefillInColumnOrderForTenPointsEach) {
    // The letters are picked in the order (4,0), (0,4), (2,2), which is not the order of the
    // columns. The refill order checked at the end can therefore not be the touch order by
    // accident.
    setLetters({{4, 0, 'C'}, {0, 4, 'A'}, {2, 2, 'T'}});
    touch(4, 0);
    touch(0, 4);
    touch(2, 2);
    // The word row: the first letter at -3 + w, the next w apart, at y -4.6.
    const float w = board().choosen->GetComponent<SpriteRenderer>()->bounds().size.x;
    ASSERT_EQ(board().choosenLetter.size(), 3u);
    EXPECT_FLOAT_EQ(board().choosenLetter[0]->position().x, -3 + w);
    EXPECT_FLOAT_EQ(board().choosenLetter[2]->position().x, -3 + 3 * w);
    EXPECT_FLOAT_EQ(board().choosenLetter[1]->position().y, -4.6f);
    touch(0, 4);  // the first-selected tile submits too
    EXPECT_EQ(count("Last Word:CAT"), 1);
    EXPECT_TRUE(board().IsShifting());
    EXPECT_EQ(gui().Score(), 10) << "the first cell's points come inside the touch";
    EXPECT_EQ(gui().MoveCounter(), 19);
    EXPECT_EQ(emptyCells().size(), 3u);

    std::vector<std::pair<int, int>> order;
    std::vector<int> scores;
    // Compares the empty cells before and after one frame; a cell that has left the list was
    // refilled in that frame. This gives the refill order without looking into the refill itself.
    while (board().IsShifting()) {
        const auto before = emptyCells();
        frames(1);
        const auto after = emptyCells();
        for (const auto& c : before)
            if (std::find(after.begin(), after.end(), c) == after.end()) {
                order.push_back(c);
                scores.push_back(gui().Score());
            }
        // The check is repeated because the frame just run may have ended the refill, and from
        // then on a touch would rightly pick the tile.
        if (board().IsShifting()) {
            touch(1, 1);  // ignored while the refill runs
            EXPECT_FALSE(tile(1, 1).isSelected);
        }
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 4}, {2, 2}, {4, 0}})) << "column by column, bottom up";
    EXPECT_EQ(gui().Score(), 30);
    EXPECT_EQ(BoardManager::word(), "");
    EXPECT_TRUE(emptyCells().empty());
    EXPECT_EQ(tile(0, 4).letterRenderer()->sprite, tile(0, 4).render->sprite);
    const auto played = sounds();
    EXPECT_NE(std::find(played.begin(), played.end(), "Clear"), played.end());
    touch(1, 1);
    EXPECT_TRUE(tile(1, 1).isSelected) << "the first touch after the refill is taken";
}

// An emptied cell, the word's own or one its power empties, keeps showing its old letter until
// its own refill step gives both its renderers the new one.
TEST_F(PlayTest, AnEmptiedCellShowsItsOldLetterUntilItsRefillStep) {
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 1, 'T'}});
    tile(2, 1).CharacterPower = 3;  // a cross: column 2 and row 1 as well
    // The sprites are noted before the word is sent: afterwards an emptied tile's own renderer has
    // none, and only its letter image still shows the old letter.
    std::map<std::pair<int, int>, const Sprite*> old;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) old[{x, y}] = tile(x, y).render->sprite;
    // T at (2,1) fires the cross: 5 cells of column 2 and 5 of row 1, with (2,1) in both, make 9.
    // C and A lie in row 0 outside it, so 11 cells are emptied.
    spell({{0, 0}, {1, 0}, {2, 1}});
    ASSERT_TRUE(board().IsShifting());
    std::set<std::pair<int, int>> emptied;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (tile(x, y).letter().empty()) emptied.insert({x, y});
    EXPECT_EQ(emptied.size(), 11u) << "the word's three cells and the cross's eight";
    std::set<std::pair<int, int>> refilled;
    // The check comes before the frame, so the state left by the touch itself is looked at too. A
    // null sprite on the tile's own renderer marks a cell that is still waiting; one that has a
    // sprite must show the same one on both renderers.
    for (int frame = 0; frame < 60 && board().IsShifting(); ++frame) {
        for (const auto& cell : emptied) {
            const Tile& t = tile(cell.first, cell.second);
            if (t.render->sprite) {
                EXPECT_EQ(t.letterRenderer()->sprite, t.render->sprite) << cell.first << "," << cell.second << ": refilled, both";
                refilled.insert(cell);
            } else {
                EXPECT_EQ(t.letterRenderer()->sprite, old[cell]) << cell.first << "," << cell.second << ": still its old letter";
            }
        }
        frames(1);
    }
    finishRefill();
    // At least one cell must have been seen refilled while others could still be waiting, or the
    // check for matching sprites would never have run.
    EXPECT_GE(refilled.size(), 1u);
    for (const auto& cell : emptied) EXPECT_EQ(tile(cell.first, cell.second).letterRenderer()->sprite, tile(cell.first, cell.second).render->sprite);
}

TEST_F(PlayTest, QuestionMarkStandsForAnyLetter) {
    setLetters({{0, 0, 'C'}, {1, 0, '&'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    // The question mark goes into the lookup as an underscore, which fits any one letter. C_T
    // finds a word; Q_Z below finds none and is refused.
    EXPECT_EQ(count("Last Word:C_T"), 1);
    EXPECT_TRUE(board().IsShifting()) << "C&T is accepted";
    finishRefill();
    setLetters({{0, 1, 'Q'}, {1, 1, '&'}, {2, 1, 'Z'}});
    spell({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_FALSE(board().IsShifting()) << "no word matches Q&Z";
}

TEST_F(PlayTest, ComboCountsLongWordsAfterTheFirstAndAwardsAQuestionMark) {
    struct Case {
        std::vector<std::string> words;
        int combo;
        bool questionMark;
    };
    // HOUSE and WORLD count as long, CAT and DOG do not. In the third case HOUSE makes 1, DOG puts
    // it back to 0 and WORLD makes 1 again; in the fourth the refused QZX does the same. In the
    // second, WORLD brings the count to 2, which is paid with a question mark and starts again
    // from 0.
    const Case cases[] = {
        {{"CAT", "HOUSE"}, 1, false},
        {{"CAT", "HOUSE", "WORLD"}, 0, true},  // two in a row: a question mark, and the count starts again
        {{"CAT", "HOUSE", "DOG", "WORLD"}, 1, false},
        {{"CAT", "HOUSE", "QZX", "WORLD"}, 1, false},
        {{"HOUSE", "WORLD"}, 1, false},  // the first word only fills previousWord
    };
    for (const auto& c : cases) {
        playLevel(1, level("0", "100/1", 20, "100/200/300"));
        int row = 0;
        for (const auto& word : c.words) {
            std::vector<std::pair<int, int>> cells;
            for (std::size_t i = 0; i < word.size(); ++i) {
                setLetters({{static_cast<int>(i), row, word[i]}});
                cells.emplace_back(static_cast<int>(i), row);
            }
            spell(cells);
            finishRefill();
            // Each word gets a row of its own, and no case has more than four words, so no row is
            // used twice. Where a question mark is awarded it is by the last word, so no later
            // letters are written over it.
            row = (row + 1) % 4;
        }
        SCOPED_TRACE(c.words.back());
        EXPECT_EQ(board().comboCount, c.combo);
        int marks = 0;
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) marks += tile(x, y).letter() == "&";
        EXPECT_EQ(marks > 0, c.questionMark);
    }
}

// A long word leaves a power tile on the board, its kind by the word's length: 6 and 7 letters
// a block, 8 to 10 a line, 11 or more a cross; 5 letters none.
TEST_F(PlayTest, LongWordsEarnPowerTilesByTheirLength) {
    struct Case {
        const char* word;
        int power;
    };
    const Case cases[] = {{"HOUSE", 0}, {"PLANET", 1}, {"GARDENS", 1}, {"ELEPHANT", 2}, {"BASKETBALL", 2}, {"MOUNTAINEER", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        playLevel(1, level("0", "100/1", 20, "100/200/300"));
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; c.word[i]; ++i) {
            // Words longer than the board is wide go on in the next row: the 11 letters of
            // MOUNTAINEER fill rows 0 and 1 and the cell (0,2).
            setLetters({{i % 5, i / 5, c.word[i]}});
            cells.emplace_back(i % 5, i / 5);
        }
        spell(cells);
        ASSERT_TRUE(board().IsShifting()) << "accepted";
        finishRefill();
        // Counts the tiles by power, with the clamp keeping the index inside the array. For HOUSE,
        // whose expected power is 0, all three kinds must be absent; for the others exactly one
        // tile of their own kind is there.
        int powers[4] = {0, 0, 0, 0};
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) ++powers[std::clamp(tile(x, y).CharacterPower, 0, 3)];
        for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(powers[kind], kind == c.power ? 1 : 0) << "power " << kind;
    }
}

// Between the last refill's end and the level end the board takes no touch: the moves are spent.
TEST_F(PlayTest, NoTouchIsTakenOnceTheMovesAreSpent) {
    playLevel(1, level("0", "100/1", 1, "100/200/300"));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {4, 4, 'E'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    finishRefill();
    // Makes sure the touch below falls in the gap after the refill and before the level end. Once
    // the level end has run, a refused touch would show nothing about the spent moves.
    ASSERT_FALSE(gui().result().known) << "the level end is still 0.25 s away";
    touch(4, 4);
    EXPECT_FALSE(tile(4, 4).isSelected);
    EXPECT_EQ(BoardManager::word(), "");
    EXPECT_TRUE(board().choosenLetter.empty());
}

TEST_F(PlayTest, PowerAreasStopAtEdgesSkipClosedCellsAndOtherPowers) {
    // The 0 in the second grid row closes (1,1). Only two of the four rows are given; the others
    // are open.
    playLevel(1, level("0", "100/1", 20, "100/200/300", "4/4", "1 1 1 1\n1 0 1 1\n"));
    tile(3, 3).CharacterPower = 2;  // another power inside the area keeps its letter
    struct Case {
        int power, x, y;
        std::vector<std::pair<int, int>> emptied;
    };
    // The block is 3 x 3 around its tile, cut at the edges: at (0,0) four cells remain, less the
    // closed one. The cross at (1,0) takes row 0 and column 1; a closed cell is passed over and
    // does not stop it, so (1,2) and (1,3) are emptied beyond (1,1).
    const Case cases[] = {
        {1, 0, 0, {{0, 0}, {0, 1}, {1, 0}}},  // the corner's 2x2 block; (1,1) is closed
        {1, 3, 3, {{2, 2}, {2, 3}, {3, 2}}},  // (3,3) itself is a power tile and stays
        {3, 1, 0, {{0, 0}, {1, 0}, {1, 2}, {1, 3}, {2, 0}, {3, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "power " << c.power << " at " << c.x << "," << c.y);
        // Open cells get their letters back before each power, so emptyCells shows the work of
        // that power alone. The closed cell is left out because it must still have no letter
        // afterwards.
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (tile(x, y).gameObject().activeSelf()) setLetters({{x, y, 'E'}});
        if (c.power == 1) tile(c.x, c.y).Power1(c.x, c.y);
        else tile(c.x, c.y).Power3(c.x, c.y);
        auto got = emptyCells();
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.emptied) << "power " << c.power << " at " << c.x << "," << c.y;
        EXPECT_EQ(tile(1, 1).letter(), "") << "closed";
        EXPECT_FALSE(tile(1, 1).gameObject().activeSelf());
    }
    // The line power takes its whole row or its whole column, drawn each time: over 40 draws, both.
    std::set<std::string> shapes;
    // The shape is drawn at random, so one call proves nothing. If row and column are equally
    // likely, 40 draws miss one of them about twice in a million million runs.
    for (int i = 0; i < 40; ++i) {
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y)
                if (tile(x, y).gameObject().activeSelf()) setLetters({{x, y, 'E'}});
        tile(2, 0).Power2(2, 0);
        auto got = emptyCells();
        std::sort(got.begin(), got.end());
        if (got == std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}}) shapes.insert("row");
        else if (got == std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}) shapes.insert("column");
        else ADD_FAILURE() << "neither row 0 nor column 2: " << got.size() << " cells";
    }
    EXPECT_EQ(shapes, (std::set<std::string>{"column", "row"}));
}

TEST_F(PlayTest, TwoPowersInOneWordFireInTouchOrderAndTheirEffectsGo) {
    playLevel(1, level("0", "100/1", 20, "100/200/300", "5/5", "1 1 1 1 1\n1 1 1 1 1\n1 1 1 1 2\n"));
    ASSERT_EQ(tile(4, 2).CharacterPower, 1);
    setLetters({{0, 0, 'C'}, {4, 2, 'A'}, {2, 4, 'T'}});
    tile(2, 4).CharacterPower = 3;
    // Setting CharacterPower by hand only marks the tile, so its effect is spawned separately to
    // give the test one to see removed. The tile at (4,2) has its power from the grid.
    tile(2, 4).EffectSpawn(3);
    spell({{0, 0}, {4, 2}, {2, 4}});
    EXPECT_EQ(tile(4, 2).CharacterPower, 0);
    EXPECT_EQ(tile(2, 4).CharacterPower, 0);
    EXPECT_EQ(tile(4, 2).effectObject(), nullptr);
    EXPECT_EQ(tile(2, 4).effectObject(), nullptr);
    const int emptied = static_cast<int>(emptyCells().size());
    // The block around (4,2) is cut by the right edge to columns 3 and 4, rows 1 to 3: 6 cells.
    // The cross takes column 2 and row 4: 5 + 5 - 1 = 9. None of them overlap and C lies outside
    // both, so 16 cells are emptied and the score is 160.
    EXPECT_EQ(emptied, 1 + 6 + 9) << "C, the block at the edge (6 cells with A), the cross through T (9)";
    finishRefill();
    EXPECT_EQ(gui().Score(), 10 * emptied) << "every refilled cell, powers' cells included, earns 10";
}

TEST_F(PlayTest, CollectCountersNeverGoBelowZero) {
    playLevel(1, level("1", "1-E/1", 20, "10/20/30"));
    setLetters({{0, 0, 'E'}, {1, 0, 'Y'}, {2, 0, 'E'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(board().targetLetterCount, 0) << "EYE has two E but one was needed";
    finishRefill();
    EXPECT_EQ(UIController::instance()->targetLetterText->text, "0");

    // Powers lower the count without a floor; the refill's end raises it back to 0.
    playLevel(2, level("1", "1-E/1", 20, "10/20/30", "5/5", "1 1 2 1 1\n"));
    // The grid puts a block power at (2,0), which reaches columns 1 to 3 of rows 0 and 1. T
    // replaces the E at its centre, leaving five Es in the block against a count of 1. CAT itself
    // has no E, so the power alone takes the count below zero.
    for (int x = 0; x < 5; ++x) setLetters({{x, 1, 'E'}, {x, 0, 'E'}});
    setLetters({{0, 4, 'C'}, {1, 4, 'A'}, {2, 0, 'T'}});
    spell({{0, 4}, {1, 4}, {2, 0}});
    EXPECT_LT(board().targetLetterCount, 0);
    finishRefill();
    EXPECT_EQ(board().targetLetterCount, 0);

    // Words of exactly the target length count down while above 0: longer ones do not count.
    playLevel(3, level("2", "2-3/1", 20, "10/20/30"));
    setLetters({{0, 2, 'C'}, {1, 2, 'A'}, {2, 2, 'T'}, {3, 2, 'S'}});
    spell({{0, 2}, {1, 2}, {2, 2}, {3, 2}});
    finishRefill();
    EXPECT_EQ(board().targetWordCount, 2) << "CATS has four letters, not three";
    // Both words are laid out before the first is played. A refill fills cells in place and
    // nothing falls, so DOG in row 1 is still there after CAT's cells are refilled.
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {0, 1, 'D'}, {1, 1, 'O'}, {2, 1, 'G'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    finishRefill();
    EXPECT_EQ(board().targetWordCount, 1);
    spell({{0, 1}, {1, 1}, {2, 1}});
    finishRefill();
    EXPECT_EQ(board().targetWordCount, 0);
    EXPECT_EQ(UIController::instance()->targetWordCountText->text, "0");
}

TEST_F(PlayTest, StarsAndVerdictPerMode) {
    struct Case {
        const char* mode;
        const char* target;
        int score, letters, words;
        int stars;
        bool won;
    };
    // Winning needs both the mode's own goal and the stars asked for after the slash. With star
    // limits of 300, 600 and 900, a score of 550 meets 500/2 on points but has one star, and 450
    // has the star for 500/1 but not the points. Modes 1 and 2 are won only with nothing left to
    // collect. Mode 3 is no known mode, and even three stars do not win it.
    const Case cases[] = {
        {"0", "500/2", 700, 0, 0, 2, true},
        {"0", "500/2", 550, 0, 0, 1, false},
        {"0", "500/2", 299, 0, 0, 0, false},
        {"0", "500/1", 450, 0, 0, 1, false},
        {"0", "100/3", 900, 0, 0, 3, true},
        {"1", "5-E/3", 700, 0, 0, 2, false},
        {"1", "5-E/2", 700, 0, 0, 2, true},
        {"1", "5-E/2", 700, 1, 0, 2, false},
        {"2", "2-4/1", 300, 0, 0, 1, true},
        {"2", "2-4/1", 300, 0, 1, 1, false},
        {"3", "100/1", 900, 0, 0, 3, false},
    };
    for (const auto& c : cases) {
        playLevel(1, level(c.mode, c.target, 20, "300/600/900"));
        // The two counters hold what is still to be collected, so 0 means the goal is met. They
        // are set directly so that each verdict can be asked for without playing a word.
        board().targetLetterCount = c.letters;
        board().targetWordCount = c.words;
        gui().Score(c.score);
        SCOPED_TRACE(std::string(c.mode) + " " + c.target + " " + std::to_string(c.score));
        EXPECT_EQ(starsFor(c.score, {board().star1, board().star2, board().star3}), c.stars);
        EXPECT_EQ(flow().ControlLevelComplete(c.stars), c.won);
    }
}

// The moves' write itself ends the level, whoever writes it: -3 stores and shows 0 and starts
// the level end, with moves still left before it.
TEST_F(PlayTest, AWriteOfNoMovesLeftStoresZeroAndStartsTheLevelEnd) {
    playLevel(7, level("0", "20/1", 1, "10/20/30", "5/5", "1 1 1 1 2\n"));
    ASSERT_GT(gui().MoveCounter(), 0) << "moves left";
    gui().MoveCounter(-3);
    EXPECT_EQ(gui().MoveCounter(), 0);
    EXPECT_EQ(gui().moveCounterTxt->text, "0");
    // Waits for the panel at most 300 frames, 5 seconds of game time, so a level end that never
    // starts fails the checks below instead of hanging.
    for (int i = 0; i < 300 && UIController::instance()->openPanel().empty(); ++i) frames(1);
    EXPECT_TRUE(gui().result().known) << "the level end ran";
    EXPECT_EQ(UIController::instance()->openPanel(), "menuFailedPanel") << "no score: lost";
}

TEST_F(PlayTest, LevelEndTimelineRecordsTheMapBestScoreAndRewardsOnceThenOpensThePanel) {
    playLevel(7, level("0", "20/1", 1, "10/20/30", "5/5", "1 1 1 1 2\n"));
    prefs().SetInt("Level.006.StarsCount", 1);  // level 7 is unlocked
    // The question mark at (3,3) and the power tile that the grid puts at (4,0) are not part of
    // the word. They stay on the board to the end, and the rewards pay for both.
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {3, 3, '&'}});
    const double start = engine->time().time;
    spell({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(gui().MoveCounter(), 0) << "the move reaches 0 during the touch";
    touch(3, 3);
    EXPECT_FALSE(tile(3, 3).isSelected) << "no more words once the moves are spent";
    gui().MoveCounter(0);  // a second write of 0 must not run the level end again
    EXPECT_EQ(UIController::instance()->openPanel(), "");

    // -1 means not seen yet, and each moment is noted once, at the first frame that shows it. If
    // one never comes, the 5 second limit ends the loop and the comparisons below fail.
    double refillDone = -1, stars = -1, saved = -1, panel = -1;
    while (panel < 0 && engine->time().time - start < 5) {
        frames(1);
        const double t = engine->time().time - start;
        if (refillDone < 0 && !board().IsShifting()) refillDone = t;
        if (stars < 0 && gui().result().known) stars = t;
        if (saved < 0 && prefs().GetInt("NutCount", 0) > 0) saved = t;
        if (panel < 0 && !UIController::instance()->openPanel().empty()) panel = t;
    }
    // The level end runs in stages after the refill: 0.25 s to the verdict, 1 s more to the
    // payment, 0.2 s more to the panel. A stage is only noticed when a frame has ended, so two
    // frames of tolerance are allowed.
    EXPECT_NEAR(stars - refillDone, 0.25 + kFrame, 2 * kFrame);
    EXPECT_NEAR(saved - stars, 1.0, 2 * kFrame);
    EXPECT_NEAR(panel - saved, 0.2, 2 * kFrame);
    EXPECT_TRUE(gui().result().won);
    EXPECT_EQ(UIController::instance()->openPanel(), "menuCompletePanel");
    EXPECT_TRUE(board().IsPanelActive);
    EXPECT_EQ(prefs().GetInt("Level.007.StarsCount", 0), 3);
    EXPECT_EQ(prefs().GetInt("HighScore_7", 0), gui().Score());
    EXPECT_EQ(UIController::instance()->menuCompleteBestScore->text, "Highest Score is " + std::to_string(gui().Score()));
    EXPECT_EQ(UIController::instance()->menuCompleteLevel->text, "7");
    EXPECT_TRUE(UIController::instance()->completeStar3->activeSelf());
    EXPECT_TRUE(adStatus().interstitialShowing) << "the result panel asks for an interstitial";

    // Five more seconds of frames, in which a second payment would show as 10 nuts.
    frames(300);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5) << "the rewards are paid once";
    EXPECT_EQ(prefs().GetInt("Effect1Count", 0), 1) << "the power tile left on the board";
    EXPECT_EQ(prefs().GetInt("QuestionCount", 0), 1) << "the question mark left on the board";
    // Once the rewards are settled and nothing is owed any more, a second "no moves left" still
    // runs nothing: no second win sound, no second payment.
    gui().MoveCounter(0);
    frames(180);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 5);
    EXPECT_EQ(prefs().GetInt("Effect1Count", 0), 1);
    const auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "LevelComplete"), 1);
    UIController::instance()->NextMenuCompletePanel();
    frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), "MapMenu");
}

TEST_F(PlayTest, LostLevelKeepsRewardsBackButRaisesTheBestScoreAndShowsUnmetMarks) {
    prefs().SetInt("HighScore_1", 5);
    playLevel(1, level("0", "500/1", 1, "100/200/300"));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    // 200 frames are about 3.3 s, enough for the refill and the stages of the level end up to the
    // panel.
    frames(200);
    EXPECT_EQ(UIController::instance()->openPanel(), "menuFailedPanel");
    EXPECT_FALSE(gui().result().won);
    EXPECT_EQ(prefs().GetInt("HighScore_1", 0), 30);
    EXPECT_EQ(prefs().GetInt("NutCount", 0), 0);
    EXPECT_FALSE(prefs().HasKey("Level.001.StarsCount")) << "no star: the map is not told";
    EXPECT_TRUE(UIController::instance()->targetUnCheck1->activeSelf());
    EXPECT_FALSE(UIController::instance()->targetCheck2->activeSelf());
    EXPECT_EQ(UIController::instance()->menuFailedTargetDesc1->text, "Collect 500 points");
    EXPECT_EQ(UIController::instance()->menuFailedBestScore->text, "Highest Score is 30");

    // A lower score later leaves the best score alone.
    playLevel(1, level("0", "500/1", 1, "100/200/300"));
    // CA is too short and scores nothing, but it uses the only move and so ends the level with 0
    // points, below the 30 already stored.
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}});
    spell({{0, 0}, {1, 0}});
    frames(200);
    EXPECT_EQ(prefs().GetInt("HighScore_1", 0), 30);
    EXPECT_EQ(UIController::instance()->menuFailedBestScore->text, "Highest Score is 30");
}

// A tick beside a target only when it was met, whatever the stars of a lost level.
TEST_F(PlayTest, LostPanelTicksOnlyTheTargetsThatWereMet) {
    struct Case {
        const char* target;
        const char* stars;
        bool goalMet, starsMet;
        int recorded;  // the stars put on the map although the level is lost
    };
    // The word CAT scores 30.
    const Case cases[] = {
        {"500/1", "10/20/30", false, true, 3},     // 3 stars, far from the score
        {"20/3", "10/20/300", true, false, 2},     // the score, but 2 stars of 3
        {"500/3", "10/100/300", false, false, 1},  // 1 star
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.target) + " " + c.stars);
        // The stars of the case before are removed, so the number read at the end can only come
        // from this case's level.
        prefs().DeleteKey("Level.001.StarsCount");
        playLevel(1, level("0", c.target, 1, c.stars));
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        frames(200);
        ASSERT_EQ(UIController::instance()->openPanel(), "menuFailedPanel");
        EXPECT_EQ(UIController::instance()->targetCheck1->activeSelf(), c.goalMet);
        EXPECT_EQ(UIController::instance()->targetUnCheck1->activeSelf(), !c.goalMet);
        EXPECT_EQ(UIController::instance()->targetCheck2->activeSelf(), c.starsMet);
        EXPECT_EQ(UIController::instance()->targetUnCheck2->activeSelf(), !c.starsMet);
        EXPECT_FALSE(gui().result().won);
        EXPECT_EQ(prefs().GetInt("Level.001.StarsCount", 0), c.recorded) << "a lost level's stars go on the map";
    }
}

// A word begun on one board is not carried to the next, whether the level was left while
// letters were picked or while an accepted word's refill ran.
TEST_F(PlayTest, ANewBoardStartsWithAnEmptyWord) {
    for (bool duringRefill : {false, true}) {
        SCOPED_TRACE(duringRefill ? "left during a refill" : "left with two letters picked");
        playLevel(1, level("0", "100/1", 20, "100/200/300"));
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
        if (duringRefill) {
            spell({{0, 0}, {1, 0}, {2, 0}});
            ASSERT_TRUE(board().IsShifting());
        } else {
            touch(0, 0);
            touch(1, 0);
        }
        // The board is left by a change of scene, with no word sent and no refill finished. The
        // word is read without a board object, so it can outlive the board it was begun on and has
        // to be emptied for the next one.
        engine->scenes().LoadScene("MapMenu");
        frames(1);
        playLevel(1);
        EXPECT_EQ(BoardManager::word(), "");
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        EXPECT_TRUE(log->contains("Last Word:CAT"));
        EXPECT_FALSE(log->contains("Last Word:CACAT"));
        EXPECT_EQ(gui().MoveCounter(), 19);
        finishRefill();
        EXPECT_EQ(gui().Score(), 30) << "the word was accepted";
    }
}

using LevelStartTest = test::GameFixture;

// The first frame drawn of a level is the level built: its board dealt and its own moves, never
// the scene as it is made (no board, "99" moves).
TEST_F(LevelStartTest, TheFirstDrawnFrameOfALevelShowsItsBoardAndItsMoves) {
    // Stands in for the window: it keeps the scene name and draw list of each frame the engine
    // presents, and gives a fixed frame time. The pump's true lets the loop go on.
    struct Frames : Backend {
        std::vector<std::pair<std::string, DrawList>> drawn;
        bool pump(Engine&) override { return true; }
        double frameSeconds() override { return kFrame; }
        void present(Engine& e) override { drawn.emplace_back(e.activeScene().name(), buildDrawList(e.world(), e.sprites())); }
    } window;
    // The numbers are picked to be told apart: 17 moves cannot be mistaken for the 99 of the
    // unread scene, and 4 x 3 is not the usual board size.
    writeLevel(1, level("0", "100/1", 17, "100/200/300", "4/3"));
    start();
    engine->scenes().LoadScene("MapMenu");
    // A few frames are drawn on the map first, so the level is reached by a change of scene as in
    // play. The recording then holds frames of both scenes, and the first one named Game is the
    // one to judge.
    for (int i = 0; i < 3; ++i) runFrame(*engine, window);
    session->openLevel(1);
    for (int i = 0; i < 3; ++i) runFrame(*engine, window);
    const auto first = std::find_if(window.drawn.begin(), window.drawn.end(), [](const auto& f) { return f.first == "Game"; });
    ASSERT_NE(first, window.drawn.end());
    // A tile is recognised in the draw list by its sprite being one of the board's letter sprites.
    // Both renderers of a cell use one, so 12 cells must give 24 items.
    const std::set<const Sprite*> letters(board().characters.begin(), board().characters.end());
    int tiles = 0;
    std::vector<std::string> texts;
    for (const DrawItem& item : first->second.items) {
        tiles += item.kind == DrawItem::Kind::Sprite && letters.contains(item.sprite);
        if (item.kind == DrawItem::Kind::Text) texts.push_back(item.text);
    }
    EXPECT_EQ(tiles, 2 * 12) << "every cell of the 4x3 board, its tile and its letter image";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "17"), 1) << "the level's moves";
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "99"), 0) << "the moves before the level was read";
}

TEST_F(PlayTest, LevelThatStartsWithNoMovesEndsAtOnce) {
    playLevel(1, level("0", "10/1", 0, "10/20/30"));
    EXPECT_EQ(gui().MoveCounter(), 0);
    // No touch is made before this: reading a limit of 0 moves is enough to start the level end.
    frames(120);
    EXPECT_EQ(UIController::instance()->openPanel(), "menuFailedPanel");
    touch(0, 0);
    EXPECT_FALSE(tile(0, 0).isSelected);
}

TEST_F(PlayTest, SoundOffSilencesEverySound) {
    // The setting is stored before the level loads, so the level is silent from its start. What
    // loading may have played is cleared below, and the list then holds only the sounds of play.
    prefs().SetInt("Sound", 0);
    playLevel(1, level("0", "10/1", 1, "10/20/30"));
    audio->clear();
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    frames(200);
    EXPECT_TRUE(ProgressBarScript::Instance()->isLit(2)) << "the stars light, silently";
    EXPECT_TRUE(sounds().empty());

    prefs().SetInt("Sound", 1);
    playLevel(2, level("0", "10/1", 1, "10/20/30"));
    audio->clear();
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    frames(200);
    // The sound order follows the play: three picks, the accepted word, the three star markers as
    // the score passes 10, 20 and 30, then the win. The touch that sends the word adds no Select.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"Select", "Select", "Select", "Clear", "Star01", "Star02", "Star03",
                                                  "LevelComplete"}));
}

TEST_F(PlayTest, EveryFourthSubmissionAsksForABannerAndAnInterstitial) {
    // A banner may have been made while the level loaded, so only those added since are counted.
    const int bannersAtStart = adStatus().bannersMade;
    for (int i = 1; i <= 9; ++i) {
        // QQ is too short, so each round is one submission with no refill to wait for. Refused
        // words count towards the ads too, and nine of them fit in the 20 moves.
        setLetters({{0, 0, 'Q'}, {1, 0, 'Q'}});
        spell({{0, 0}, {1, 0}});
        frames(1);
        // Whole-number division gives the ads due so far: 0 for the first three submissions, 1
        // from the fourth, 2 from the eighth.
        EXPECT_EQ(adStatus().bannersMade - bannersAtStart, i / 4) << i;
        EXPECT_EQ(adStatus().interstitialsShown, i / 4) << i;
        EXPECT_EQ(adStatus().interstitialShowing, i == 4 || i == 8) << i;
        if (adStatus().interstitialShowing) {
            engine->Find("closeAd")->GetComponent<Button>()->onClick();  // the player closes it: another loads
            frames(2);
        }
    }
    EXPECT_EQ(adStatus().bannersLive, 1) << "each new banner replaces the one before";
    EXPECT_EQ(gui().count4Ads, 9);
}

TEST_F(PlayTest, PlacementsAvoidTheLastColumnAndTopRowAndGiveUpWhenNothingQualifies) {
    // Places are picked at random, so many rounds are needed to reach every cell that qualifies.
    // Columns 0 to 3 and rows 0 to 3 make 16 cells; once those are full, the calls left over must
    // return without placing anything.
    for (int i = 0; i < 200; ++i) {
        board().AddEffect(1);
        board().AddQuestionMark();
    }
    int powers = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) {
            if (x == 4 || y == 4) {
                EXPECT_EQ(tile(x, y).CharacterPower, 0);
                EXPECT_NE(tile(x, y).letter(), "&");
            } else {
                powers += tile(x, y).CharacterPower == 1;
                ASSERT_LE(tile(x, y).gameObject().childCount(), 2u) << "one effect a tile";
            }
        }
    EXPECT_EQ(powers, 16) << "every cell that can take one";
    board().AddEffect(2);  // nothing qualifies: gives up
    EXPECT_TRUE(log->contains("No tile without a power left"));
}

TEST_F(PlayTest, RefillWithAShortSupplyStillFillsAndFinishes) {
    // Two letters of supply for the four cells of CATS: the refill must still fill them all and
    // end, with the usual 10 points a cell. Both positions are reset because the old ones could
    // point past the end of so short a list.
    GameController::tileWordList() = {"AB"};
    GameController::listStartPosition() = GameController::charStartPosition() = 0;
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}, {3, 0, 'S'}, {4, 0, 'E'}});
    spell({{0, 0}, {1, 0}, {2, 0}, {3, 0}});
    finishRefill();
    EXPECT_TRUE(emptyCells().empty());
    EXPECT_EQ(gui().Score(), 40);

    GameController::tileWordList().clear();
    setLetters({{0, 1, 'D'}, {1, 1, 'O'}, {2, 1, 'G'}});
    spell({{0, 1}, {1, 1}, {2, 1}});
    finishRefill();
    EXPECT_TRUE(emptyCells().empty()) << "the level's own letters, when the list is empty";
}

// A board the refill leaves without a short common word gets fresh letters for its plain tiles:
// no move, no points, the power tile kept; a word list that cannot help is given up on.
struct FreshLettersCase {
    const char* name;
    int helpfulWords;  // CAT and DOGS after the first Zs: fresh letters that hold a word
    int rounds;        // rounds of fresh letters expected
};
class FreshLettersTest : public PlayTest, public ::testing::WithParamInterface<FreshLettersCase> {};

TEST_P(FreshLettersTest, ABoardLeftWithoutAShortCommonWordGetsFreshLetters) {
    const FreshLettersCase& c = GetParam();
    auto& list = GameController::tileWordList();
    list.assign(60, "ZZZZZ");
    // The words go in behind the first ZZZZZ. The three cells of the played word take Zs from that
    // entry, so the board is left without a word; the fresh letters then run through the last two
    // Zs into CAT and DOGS, and one round is enough.
    for (int i = 0; i < c.helpfulWords; ++i) list.insert(list.begin() + 1, {"CAT", "DOGS"});
    if (!c.helpfulWords) list.push_back("CAT");  // a short word to judge by, out of the supply's reach
    GameController::listStartPosition() = GameController::charStartPosition() = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) setLetters({{x, y, 'Z'}});
    setLetters({{0, 0, 'C'}, {2, 2, 'A'}, {4, 4, 'T'}});
    // A power tile among the Zs, to show that fresh letters go to plain tiles only. That leaves 24
    // tiles to deal again in a round.
    tile(3, 3).CharacterPower = 2;
    const int movesBefore = gui().MoveCounter();

    spell({{0, 0}, {2, 2}, {4, 4}});
    // Stops at the first frame that has logged a round of fresh letters, while the plain tiles are
    // emptied and not all dealt again. That state is what the loop below looks at.
    for (int i = 0; i < 120 && count("fresh letters for its plain tiles") == 0; ++i) frames(1);
    int showingOld = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y)
            if (!tile(x, y).render->sprite) {
                ASSERT_NE(tile(x, y).letterRenderer()->sprite, nullptr) << x << "," << y << " until it is dealt again";
                showingOld += tile(x, y).letterRenderer()->sprite->name == "Z";
            }
    EXPECT_GT(showingOld, 0) << "the emptied plain tiles show their old letter until dealt again";
    // Waits twice with a frame between, so that a refill which only begins after the first one has
    // ended is waited for as well.
    finishRefill();
    frames(1);
    finishRefill();

    EXPECT_EQ(count("fresh letters for its plain tiles"), c.rounds);
    EXPECT_EQ(gui().MoveCounter(), movesBefore - 1) << "only the word costs a move";
    EXPECT_EQ(gui().Score(), 30) << "only the word's three cells score";
    EXPECT_TRUE(emptyCells().empty());
    EXPECT_EQ(tile(3, 3).CharacterPower, 2);
    EXPECT_EQ(tile(3, 3).letter(), "Z") << "the power tile keeps its letter";
    EXPECT_EQ(board().holdsAShortCommonWord(), c.helpfulWords > 0);
    if (c.helpfulWords) {
        EXPECT_EQ(UIController::instance()->text->text, LevelFlow::kFreshLetters);
    }
    // Whether these three letters make a word does not matter: a board that takes touches charges
    // a move for the sending touch either way.
    spell({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_EQ(gui().MoveCounter(), movesBefore - 2) << "the board takes touches again";
}

// HasWords needs a single round. OnlyZs stays without a word and is given up on after three; with
// the played word that takes 3 + 3 x 24 = 75 letters of the 300 Zs, so CAT at the end of the list
// is not reached.
INSTANTIATE_TEST_SUITE_P(Lists, FreshLettersTest,
                         ::testing::Values(FreshLettersCase{"HasWords", 10, 1}, FreshLettersCase{"OnlyZs", 0, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// The last move is judged at once: the board the player can no longer play is not dealt again,
// so the result comes a quarter of a second after the refill, with no second clearing sound.
TEST_F(PlayTest, AfterTheLastMoveNoFreshLettersAreDealtAndTheResultComesAtOnce) {
    playLevel(1, level("0", "10/1", 1, "10/20/30"));
    dealADryBoard("QQQQQ");
    audio->clear();
    spell({{0, 0}, {2, 2}, {4, 4}});
    finishRefill();
    int frame = 0;
    for (; frame < 300 && !gui().result().known; ++frame) frames(1);
    // 0.25 s are 15 frames of a sixtieth; two more are allowed for the frames in which the stages
    // start. Clearing and dealing the board again would take longer.
    EXPECT_LE(frame, 17) << "0.25 s after the refill, not after a new deal";
    EXPECT_EQ(count("fresh letters for its plain tiles"), 0);
    const auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Clear"), 1);
    EXPECT_EQ(tile(1, 1).letter(), "Z") << "the board stays as the last word left it";
}

// Fresh letters in a level that collects a letter keep the tiles that show it, uncounted.
TEST_F(PlayTest, FreshLettersKeepTheLetterALevelCollects) {
    // The level collects Z, the letter that fills the dry board. The supply holds only Qs, so no
    // new Z can come in and any Z dealt again would show as a count below 22.
    playLevel(1, level("1", "30-Z/1", 20, "10/20/30"));
    dealADryBoard("QQQQQ");
    const int toCollect = board().targetLetterCount;
    spell({{0, 0}, {2, 2}, {4, 4}});
    finishRefill();
    frames(1);
    finishRefill();
    EXPECT_GE(count("fresh letters for its plain tiles"), 1);
    int zs = 0;
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 5; ++y) zs += tile(x, y).letter() == "Z";
    EXPECT_EQ(zs, 22) << "every Z the word left stays on the board";
    EXPECT_EQ(board().targetLetterCount, toCollect);
}

// The first board is the level's own letters, placed once and never dealt again, even when it
// spells no common short word (the level checker warns of a level whose letters never can).
TEST_F(PlayTest, TheFirstBoardKeepsTheLevelsOwnLetters) {
    auto lettersOnTheBoard = [&] {
        std::string letters;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y) letters += tile(x, y).letter();
        return letters;
    };
    // A 2 x 2 board dealt from CATS and DOGS: many deals spell no word of 3 or 4 letters.
    int wordless = 0;
    for (int deal = 0; deal < 20; ++deal) {
        SCOPED_TRACE("deal " + std::to_string(deal));
        playLevel(2, "MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS-DOGS\n");
        const std::string dealt = lettersOnTheBoard();
        ASSERT_EQ(dealt.size(), 4u);
        // Each dealt letter is taken out of the pool, so it may appear only as often as CATS and
        // DOGS hold it together: S twice, the others once.
        std::string pool = "CATSDOGS";
        for (char c : dealt) {
            const auto at = pool.find(c);
            ASSERT_NE(at, std::string::npos) << dealt << ": only the level's own letters";
            pool.erase(at, 1);
        }
        // Deals are random, so words may or may not be found on a single board. Over the 20 deals
        // at least one must hold none, or the test would never have met the case it is about.
        wordless += !board().holdsAShortCommonWord();
        frames(30);
        EXPECT_EQ(lettersOnTheBoard(), dealt) << "never dealt again";
        EXPECT_FALSE(board().IsShifting());
        EXPECT_EQ(UIController::instance()->text->text.find("fresh letters"), std::string::npos);
    }
    EXPECT_GT(wordless, 0) << "some of the deals held no short word, and kept their letters all the same";
    EXPECT_EQ(count("fresh letters for its plain tiles"), 0);

    // Twenty-five consonants: no common word of 3 or 4 letters has none of A E I O U Y.
    playLevel(3, "MODE 0\nSIZE 5/5\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS BCDFGHJKLMNPQRSTVWXZBCDFG\n");
    // The 6 in the warning is the line of the level file that holds WORDS, the last of the six
    // written above.
    EXPECT_EQ(count("Levels/3.txt:6: warning: however its letters are dealt"), 1) << "the level is warned about";
    const std::string dealt = lettersOnTheBoard();
    frames(30);
    EXPECT_EQ(lettersOnTheBoard(), dealt);
    EXPECT_EQ(count("fresh letters for its plain tiles"), 0);
    EXPECT_EQ(gui().MoveCounter(), 10);
}

TEST_F(PlayTest, StarBarFillsAndLightsMarkersOnce) {
    playLevel(1, level("0", "10/1", 20, "20/40/60"));
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    finishRefill();
    auto* bar = ProgressBarScript::Instance();
    // The bar is measured against the third star: 30 of 60 is half. Markers count from 0, so 30
    // points light the one at 20 and not yet the one at 40.
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 0.5f);
    EXPECT_TRUE(bar->isLit(0));
    EXPECT_FALSE(bar->isLit(1));
    setLetters({{0, 1, 'D'}, {1, 1, 'O'}, {2, 1, 'G'}, {3, 1, 'S'}});
    // Cleared after the first word, so a Star01 heard from here on could only be a marker lighting
    // a second time.
    audio->clear();
    spell({{0, 1}, {1, 1}, {2, 1}, {3, 1}});
    finishRefill();
    EXPECT_FLOAT_EQ(bar->slider->fillAmount, 1.f) << "70 of 60: full, never more";
    EXPECT_TRUE(bar->isLit(2));
    const auto played = sounds();
    EXPECT_EQ(std::count(played.begin(), played.end(), "Star01"), 0) << "a lit marker does not light again";
    EXPECT_EQ(std::count(played.begin(), played.end(), "Star02"), 1);
}

// A game stopped at any moment of a won level's end leaves its stars, its rewards and the
// statistics all or none: what the level end owes is noted with the stars, and the next start
// pays it, once.
// (Frames 21 to 80 fall between the stars and the payment.)
TEST(SavedDataTest, AKillAtAnyMomentOfTheLevelEndLeavesStarsAndRewardsAllOrNone) {
    for (int killAfter : {1, 8, 19, 20, 21, 22, 40, 79, 80, 81, 82, 95}) {
        SCOPED_TRACE("killed after frame " + std::to_string(killAfter));
        test::TempDir data;
        // The child plays the level and reports a step after each frame; the parent waits for the
        // wanted number of steps and then kills it. A separate process is needed because only a
        // real kill skips destructors and closing writes.
        test::ChildProcess child([&](test::ChildProcess::Steps& steps) {
            struct Child : test::GameFixture {
                test::ChildProcess::Steps* steps = nullptr;
                std::filesystem::path note;
                void TestBody() override {
                    // The paths are written before play begins, so the parent can find the child's
                    // folders even when it is killed after the first frame. The unnamed stream
                    // closes at the end of the statement, and that puts the text in the file.
                    std::ofstream(note) << save.path().string() << "\n"
                                        << data.path().string();
                    // The grid's 2 makes (1,0) a power tile, and the word goes around it. It is
                    // still there at the end and earns the one Effect1Count; CAT's 30 points reach
                    // all three stars.
                    playLevel(1, level("0", "20/1", 1, "10/20/30", "5/5", "1 2 1 1 1\n"));
                    setLetters({{0, 0, 'C'}, {2, 0, 'A'}, {3, 0, 'T'}});
                    spell({{0, 0}, {2, 0}, {3, 0}});
                    for (int i = 0; i < 600; ++i) {
                        frames(1);
                        steps->say('x');
                    }
                }
            } game;
            game.steps = &steps;
            game.note = data / "save-path.txt";
            game.TestBody();
        });
        // Counts off the child's steps. The loop also ends if the child stops by itself, so the
        // parent cannot wait for ever.
        for (int frame = 0; frame < killAfter && child.next(); ++frame) {
        }
        child.kill();
        std::string savePath, dataPath;
        std::ifstream(data / "save-path.txt") >> savePath >> dataPath;
        ASSERT_FALSE(savePath.empty());
        std::filesystem::remove_all(dataPath);  // the killed child's folders are not removed by it
        Log quiet;
        quiet.setStderr(false);
        for (int start = 0; start < 2; ++start) {  // the next start pays, the one after pays nothing more
            Store store(std::filesystem::path(savePath) / "prefs.db", quiet);
            settleLevelEnd(store);
            // The three stars decide what to expect of the rest: with them, the full rewards, best
            // score and statistics; without them, nothing. The second pass must find the same
            // values, which shows that settling again adds nothing.
            const bool recorded = store.GetInt("Level.001.StarsCount", 0) == 3;
            EXPECT_EQ(store.GetInt("NutCount", 0), recorded ? 5 : 0);
            EXPECT_EQ(store.GetInt("Effect1Count", 0), recorded ? 1 : 0);
            EXPECT_EQ(store.GetInt("HighScore_1", 0), recorded ? 30 : 0);
            EXPECT_FALSE(store.HasKey("PendingLevelEnd"));
            // The statistics are counted with the stars, the nuts earned as they are paid.
            EXPECT_EQ(store.GetInt("Stats.WordsFound", 0), recorded ? 1 : 0);
            EXPECT_EQ(store.GetInt("Stats.LevelsWon", 0), recorded ? 1 : 0);
            EXPECT_EQ(store.GetInt("Stats.NutsEarned", 0), recorded ? 5 : 0);
        }
        std::filesystem::remove_all(savePath);
    }
}

// The next start is where an owed level end is paid: the scene manager's creation.
TEST(SavedDataTest, TheNextStartPaysWhatALevelEndOwes) {
    struct Game : test::GameFixture {
        void TestBody() override {
            {
                Log quiet;
                quiet.setStderr(false);
                // This store is closed at the end of the block, before the game opens the same
                // file.
                Store store(save / "prefs.db", quiet);
                // The stars and the note of what is owed are written in one transaction, so a stop
                // in between cannot leave one without the other. The note says level 2, 55 points,
                // won, and one power tile of kind 1.
                store.transaction([&] {
                    store.SetInt("Level.002.StarsCount", 2);
                    oweLevelEnd(store, {2, 55, true, {0, 1, 0, 0}});
                });
            }
            // The values are read straight after the start, with no frame run and no level opened,
            // so the payment must have been made during the start itself.
            Store& prefs = start().prefs();
            EXPECT_EQ(prefs.GetInt("NutCount", 0), 5);
            EXPECT_EQ(prefs.GetInt("Effect1Count", 0), 1);
            EXPECT_EQ(prefs.GetInt("HighScore_2", 0), 55);
            EXPECT_FALSE(prefs.HasKey("PendingLevelEnd"));
        }
    } game;
    game.TestBody();
}

// A won level's rewards are on disk the moment they are written: the process is killed right
// after and a new run finds every value.
TEST(SavedDataTest, RewardsSurviveAKillRightAfterTheyAreWritten) {
    test::TempDir data, save;
    test::ChildProcess child([&](test::ChildProcess::Steps&) {
        struct Child : test::GameFixture {
            std::filesystem::path note;
            void TestBody() override {
                playLevel(1, level("0", "20/1", 1, "10/20/30", "5/5", "1 2 1 1 1\n"));
                setLetters({{0, 0, 'C'}, {2, 0, 'A'}, {3, 0, 'T'}});
                spell({{0, 0}, {2, 0}, {3, 0}});
                for (int i = 0; i < 600; ++i) {
                    frames(1);
                    if (engine->prefs().GetInt("Effect1Count", 0) > 0) {  // the last reward written
                        // Written only when the rewards are there. The stream is a temporary that
                        // closes before the next statement; a named one would still hold its text
                        // when the kill comes.
                        std::ofstream(note) << save.path().string() << "\n"
                                            << data.path().string();
                        // SIGKILL cannot be caught: no destructor runs and the store is not
                        // closed. What the parent finds afterwards was on disk already.
                        raise(SIGKILL);
                    }
                }
            }
        } game;
        game.note = save / "save-path.txt";
        game.TestBody();
        // Reached only if 600 frames bring no rewards. The child then ends normally, not by a
        // signal, and the parent's check on how it ended fails.
        _exit(3);
    });
    ASSERT_TRUE(WIFSIGNALED(child.wait())) << "the child reached the rewards";
    std::string savePath, dataPath;
    std::ifstream(save / "save-path.txt") >> savePath >> dataPath;
    std::filesystem::remove_all(dataPath);
    Log quiet;
    quiet.setStderr(false);
    Store store(std::filesystem::path(savePath) / "prefs.db", quiet);
    EXPECT_EQ(store.GetInt("NutCount", 0), 5);
    EXPECT_EQ(store.GetInt("Effect1Count", 0), 1);
    EXPECT_EQ(store.GetInt("HighScore_1", 0), 30);
    EXPECT_EQ(store.GetInt("Level.001.StarsCount", 0), 3);
    std::filesystem::remove_all(savePath);
}

}  // namespace
}  // namespace lg
