// The level file format on its own: lines, keys, fields, and the rules the checker enforces.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "board/GameController.h"
#include "board/GameUtils.h"
#include "formats/LevelChecker.h"
#include "formats/ScreenFit.h"

namespace lg {
namespace {

// Kept valid so that tests can count on no faults. TREE-LAKE-IT brings 4 + 4 + 2 = 10 letters, and
// the three grid rows of the 4 x 3 board leave 2 + 4 + 4 = 10 cells open. Closing or opening
// cells, or shortening a word, must keep at least one letter for each open cell.
const char* kWorkedExample =
    "MODE 1\nPOS -1.6 -1.2\nSIZE 4/3\nLIMIT 0/15\nSTARS 200/400/600\nTARGET 4-E/2\nWORDS TREE-LAKE-IT\n"
    "0 1 1 0\n1 1 3 1\n1 1 1 1\n";

// Puts a carriage return before each line feed. The input must have bare line feeds: a text that
// already ends its lines with CR LF would come out with two carriage returns per line.
std::string withCrLf(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

TEST(LevelFileTest, WorkedExampleCutsIntoKeysAndFields) {
    const auto lines = parseLevelText(kWorkedExample);
    // Seven keyed lines and three grid rows. The count is asserted rather than expected because
    // the checks below index into the vector.
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].key, LevelKey::Mode);
    EXPECT_EQ(lines[0].value, "1");
    // The separator depends on the key: POS is cut at blanks, so its minus signs survive, SIZE and
    // LIMIT at slashes, and WORDS at hyphens. TARGET is cut at the slash alone here, which leaves
    // 4-E whole as its goal.
    EXPECT_EQ(lines[1].fields, (std::vector<std::string>{"-1.6", "-1.2"}));
    EXPECT_EQ(lines[2].fields, (std::vector<std::string>{"4", "3"}));
    EXPECT_EQ(lines[3].fields, (std::vector<std::string>{"0", "15"}));
    EXPECT_EQ(lines[5].fields, (std::vector<std::string>{"4-E", "2"}));
    EXPECT_EQ(lines[6].fields, (std::vector<std::string>{"TREE", "LAKE", "IT"}));
    EXPECT_EQ(lines[7].key, LevelKey::GridRow);
    EXPECT_EQ(lines[8].fields, (std::vector<std::string>{"1", "1", "3", "1"}));
    EXPECT_TRUE(checkLevelText(kWorkedExample).empty());
}

// A TARGET line is read once, for the board, the panels, the checker and the report alike; the
// level keeps its last one.
TEST(LevelFileTest, TargetLinesAreReadOnceAsAGoalAndItsPieces) {
    struct Case {
        const char* line;
        const char* goal;
        std::vector<std::string> parts;
        int countValue, secondValue;
    };
    // The goal is the text before the slash, and its pieces are what lies between the hyphens. For
    // -2--H- the cut gives an empty piece, 2, an empty piece, H and an empty piece; dropping the
    // empty ones leaves 2 and H, so the count is 2 and not -2. A piece that is no number, such as
    // x, has the value 0.
    const Case cases[] = {
        {"TARGET 4-E/2", "4-E", {"4", "E"}, 4, 0},
        {"TARGET 3-5/1", "3-5", {"3", "5"}, 3, 5},
        {"TARGET 500/3", "500", {"500"}, 500, 0},
        {"TARGET -2--H-/1", "-2--H-", {"2", "H"}, 2, 0},  // empty pieces are dropped
        {"TARGET x-y", "x-y", {"x", "y"}, 0, 0},
        {"TARGET ", "", {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const LevelData level = parseLevel(std::string("MODE 1\n") + c.line + "\n");
        // The TARGET line is the last one in each text, so back() finds it even when its value is
        // empty.
        const LevelTarget& t = level.lines.back().target;
        EXPECT_EQ(t.goal, c.goal);
        EXPECT_EQ(t.goalParts, c.parts);
        // A missing piece reads as an empty string, so callers can use count and second without
        // looking at the number of pieces first.
        EXPECT_EQ(t.count, c.parts.size() > 0 ? c.parts[0] : "");
        EXPECT_EQ(t.second, c.parts.size() > 1 ? c.parts[1] : "");
        EXPECT_EQ(t.countValue, c.countValue);
        EXPECT_EQ(t.secondValue, c.secondValue);
        EXPECT_EQ(level.target.fields, t.fields);
    }
    // Two TARGET lines: the line at index 1 must still hold its own 4-E/2 after the later one has
    // replaced the level's target with 6-K/3.
    const LevelData twice = parseLevel("MODE 1\nTARGET 4-E/2\nTARGET 6-K/3\n");
    EXPECT_EQ(twice.lines[1].target.second, "E");
    EXPECT_EQ(twice.target.fields, (std::vector<std::string>{"6-K", "3"}));
}

TEST(LevelFileTest, CarriageReturnsStayInLinesButEveryValueReadsTheSame) {
    const auto lf = parseLevelText(kWorkedExample);
    const auto crlf = parseLevelText(withCrLf(kWorkedExample));
    ASSERT_EQ(lf.size(), crlf.size());
    for (std::size_t i = 0; i < lf.size(); ++i) {
        EXPECT_EQ(lf[i].key, crlf[i].key);
        // Grid rows are compared apart, because with CR LF their last field keeps the carriage
        // return: "1" against "1\r". Their cell code comes from the first character alone, so that
        // is what has to agree.
        if (lf[i].key != LevelKey::GridRow) {
            EXPECT_EQ(lf[i].fields, crlf[i].fields) << "line " << i;
        }
        // Equal field counts are asserted first, since the loop below uses one index for both
        // lists.
        ASSERT_EQ(lf[i].fields.size(), crlf[i].fields.size());
        for (std::size_t f = 0; f < lf[i].fields.size(); ++f) EXPECT_EQ(lf[i].fields[f][0], crlf[i].fields[f][0]);
    }
    EXPECT_TRUE(checkLevelText(withCrLf(kWorkedExample)).empty());
}

// A blank line is skipped whatever it holds: read as a grid row, it would move every grid row
// after it one row up, and the top row of a full grid off the board.
TEST(LevelFileTest, BlankLinesAreSkippedWhateverTheLineEndOrSpacesTheyHold) {
    const std::string head =
        "MODE 1\nPOS -1.900 -1.750\nSIZE 5/5\nLIMIT 0/14\nSTARS 440/570/700\nTARGET 5-E/1\n"
        "WORDS CHATTED-PAYED-SNOUTS-RITE-HARDLY\n";
    // The rows differ on purpose: the 2 stands only in the second row and the zeros only in the
    // fifth. With rows all alike, a grid shifted by a blank line would look the same as the right
    // one.
    const std::string rows = "1 1 1 1 1\n1 1 2 1 1\n1 1 1 1 1\n1 1 1 1 1\n0 1 1 1 0\n";
    const LevelData plain = parseLevel(head + rows);
    // The level without blank lines has to pass the checker by itself, or a fault in a case below
    // could not be blamed on its blank line.
    ASSERT_TRUE(checkLevelText(head + rows).empty()) << describeFaults("plain", checkLevelText(head + rows));
    ASSERT_EQ(plain.grid.size(), 5u);
    struct Case {
        const char* name;
        std::string text;
        int firstGridLine;  // the blank lines still count in the line numbers
    };
    const Case cases[] = {
        {"empty line, LF", head + "\n" + rows, 9},
        {"empty line, CR LF", withCrLf(head + "\n" + rows), 9},
        {"spaces, LF", head + "   \n" + rows, 9},
        {"spaces, CR LF", withCrLf(head + "  \n" + rows), 9},
        {"tab and spaces", head + " \t \n" + rows, 9},
        {"two blank lines after SIZE",
         "MODE 1\nPOS -1.900 -1.750\nSIZE 5/5\n \n\r\nLIMIT 0/14\nSTARS 440/570/700\n"
         "TARGET 5-E/1\nWORDS CHATTED-PAYED-SNOUTS-RITE-HARDLY\n" +
             rows,
         10},
        {"between grid rows", head + "1 1 1 1 1\n  \n1 1 2 1 1\n\r\n1 1 1 1 1\n1 1 1 1 1\n0 1 1 1 0\n", 8},
        {"at the end", withCrLf(head + rows + "\n  \n"), 8},
    };
    for (const auto& c : cases) {
        const LevelData level = parseLevel(c.text);
        EXPECT_EQ(level.grid, plain.grid) << c.name;
        // A blank line leaves no entry in the parsed lines, yet it advances the line number, so
        // faults still point at the place an editor shows.
        EXPECT_EQ(level.lines.size(), plain.lines.size()) << c.name;
        const auto firstRow = std::find_if(level.lines.begin(), level.lines.end(),
                                           [](const LevelLine& l) { return l.key == LevelKey::GridRow; });
        ASSERT_NE(firstRow, level.lines.end()) << c.name;
        EXPECT_EQ(firstRow->lineNumber, c.firstGridLine) << c.name;
        // Cells are addressed by column, then row, both from 0, and row 0 is the first grid row in
        // the text. So (0, 4) is the first piece of the fifth row and (2, 1) the third piece of
        // the second row.
        EXPECT_EQ(level.cell(0, 4), CellCode::Closed) << c.name;
        EXPECT_EQ(level.cell(2, 1), CellCode::Power1) << c.name;
        const auto faults = checkLevelText(c.text);
        EXPECT_TRUE(faults.empty()) << c.name << "\n"
                                    << describeFaults("case", faults);
    }
}

TEST(LevelFileTest, KeysArePrefixesTestedInOrderAndTheirWordIsRemovedEverywhere) {
    struct Case {
        const char* line;
        LevelKey key;
        std::vector<std::string> fields;
    };
    // The key match is case-sensitive, and a line that matches no key becomes a grid row instead
    // of being refused: "pos 1 2" and "SIZE5/5" both end up there. Removing the key word
    // everywhere turns "WORDS SWORDS-ANT" into S and ANT, while the lower-case swords stays whole.
    // "MODES 2" starts with MODE, so what remains is the single field "S 2".
    const Case cases[] = {
        {"WORDS SWORDS-ANT", LevelKey::Words, {"S", "ANT"}},
        {"WORDS swords-ant", LevelKey::Words, {"swords", "ant"}},
        {"LIMIT 1/25", LevelKey::Limit, {"1", "25"}},
        {"LIMIT 0/25", LevelKey::Limit, {"0", "25"}},
        {"COLOR LIMIT 3", LevelKey::ColorLimit, {}},
        {"COLLECT COUNT 4", LevelKey::CollectCount, {}},
        {"COLLECT ITEMS 4", LevelKey::CollectItems, {}},
        {"MODES 2", LevelKey::Mode, {"S 2"}},
        {"TARGET 12--E/1", LevelKey::Target, {"12--E", "1"}},
        {"POS  1.5   -2 ", LevelKey::Pos, {"1.5", "-2"}},
        {"pos 1 2", LevelKey::GridRow, {"pos", "1", "2"}},
        {"SIZE5/5", LevelKey::GridRow, {"SIZE5/5"}},
        {"STARS 1//2/3", LevelKey::Stars, {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        // Each case is one line without a line feed, so this also holds the parser to keeping an
        // unterminated last line.
        const auto lines = parseLevelText(c.line);
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].key, c.key) << c.line;
        EXPECT_EQ(lines[0].fields, c.fields) << c.line;
    }
}

TEST(LevelFileTest, CheckerReportsEachBrokenRuleWithItsLine) {
    const std::string base = "MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n";
    struct Case {
        std::string text;
        int line;
        const char* fragment;
        // A blocking fault keeps the level from being used; the others are warnings, and a level
        // with only warnings still loads.
        bool blocking;
    };
    const Case cases[] = {
        {"MODE 0\n1 1\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "grid row before the SIZE line", true},
        {base + "1 1 0\n", 7, "outside the 2x2 board", true},
        {base + "1\n1\n2\n", 9, "outside the 2x2 board", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 3, "LIMIT needs 2 fields", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/1x\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 3, "not a whole number: '1x'", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200\nTARGET 100/1\nWORDS CATS\n", 4, "STARS needs 3 fields", true},
        {"MODE 0\nPOS 1,5 2\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "POS value is not a number", true},
        {"MODE 0\nPOS nan nan\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "POS value is not a number: 'nan'", true},
        {"MODE 0\nPOS 1 -inf\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "not a number: '-inf'", true},
        {"MODE 0\nPOS 1e39 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "not a number: '1e39'", true},
        {base + std::string(70 * 1024, '1') + "\n", 1, "a level file may hold at most 65536", true},
        {"TARGET 4-E/1\nMODE 1\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nWORDS CATS\n", 1, "TARGET comes before MODE", true},
        {"MODE 1\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 4/1\nWORDS CATS\n", 5, "count-letter", true},
        {"MODE 1\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 4-e/1\nWORDS CATS\n", 5, "one capital letter", true},
        {"MODE 2\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 4-x/1\nWORDS CATS\n", 5, "TARGET word length is not a whole number", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CAT\n", 6, "3 letters for 4 open cells", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CAT-S1\n", 6, "not a letter A to Z", true},
        {"MODE 0\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 5, "no SIZE line", true},
        {base + "SIZE 2/2\n", 7, "a second SIZE line", true},
        {"MODE 0\nSIZE 0/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 2, "at least 1x1", true},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/0\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 3, "at least one move", false},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 300/200/100\nTARGET 100/1\nWORDS CATS\n", 4, "ascending", false},
        {"MODE 0\nSIZE 2/2\nLIMIT 0/1\nSTARS 100/200/3000\nTARGET 100/1\nWORDS CATS\n", 4, "more than 1 moves can bring", false},
        {"MODE 3\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATS\n", 1, "MODE must be 0, 1 or 2", false},
        {"MODE 0\nSIZE 13/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATSCATSCATSCATSCATSCATSCATS\n", 2, "does not fit the screen", false},
    };
    for (const auto& c : cases) {
        const auto faults = checkLevelText(c.text);
        // Looked up by a fragment of the message, since a broken text may bring more than one
        // fault and their order does not matter here.
        const auto hit = std::find_if(faults.begin(), faults.end(), [&](const LevelFault& f) {
            return f.message.find(c.fragment) != std::string::npos;
        });
        ASSERT_NE(hit, faults.end()) << c.fragment << "\n"
                                     << describeFaults("case", faults);
        EXPECT_EQ(hit->lineNumber, c.line) << c.fragment;
        EXPECT_EQ(hit->blocking, c.blocking) << c.fragment;
        // Checked over the whole list: for a warning case it proves that the text has no second
        // fault that would block the level.
        EXPECT_EQ(hasBlockingFault(faults), c.blocking) << c.fragment << "\n"
                                                        << describeFaults("case", faults);
    }
    // Grid pieces: only the first character counts, so 10 is open and 05 is closed; closed cells need no letter.
    EXPECT_TRUE(checkLevelText(base + "10 05\n").empty()) << describeFaults("case", checkLevelText(base + "10 05\n"));
    // One closed cell leaves three open, so CAT is enough here, while the same word is refused
    // above for four open cells. The second row is not given and counts as open.
    EXPECT_TRUE(checkLevelText("MODE 0\nSIZE 2/2\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CAT\n0 1\n").empty());
    // Each fault ends with its own line feed, and only those that do not block carry the word
    // "warning".
    EXPECT_EQ(describeFaults("Levels/3.txt", {{4, "bad", true}, {5, "odd", false}}),
              "Levels/3.txt:4: bad\nLevels/3.txt:5: warning: odd\n");
}

// Fields that are refused: reported once, with nothing of them kept, so nothing that follows from
// them (a board of that size, a sum that overflows) is checked or built.
TEST(LevelFileTest, RefusedFieldsAreReportedOnceAndKeepNothing) {
    const std::string rest = "LIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATSCATSCATSCATSCATSCATSCATS\n";
    // Nine rows, the first with nine pieces: they would fit a 9 x 9 board but overrun a 2 x 2 one,
    // so the faults they raise tell which size the checker kept.
    const std::string nineClosedRows = "0 0 0 0 0 0 0 0 0\n0\n0\n0\n0\n0\n0\n0\n0\n";
    struct Case {
        std::string text;
        const char* fragment;
    };
    // In the SIZE cases the grid row must raise no fault of its own, neither for standing outside
    // the board nor for a missing SIZE. The embedded zero byte needs the explicit length 2: built
    // from the bare literal, the string would end at the 5 and give a valid 5/5.
    const Case cases[] = {
        {"MODE 0\nSIZE 5/5x\n" + rest + "0 1 0\n", "SIZE rows is not a whole number: '5x'"},
        {"MODE 0\nSIZE 5/6.0\n" + rest + "0\n", "SIZE rows is not a whole number: '6.0'"},
        {"MODE 0\nSIZE 5/6;\n" + rest + "0\n", "SIZE rows is not a whole number: '6;'"},
        {"MODE 0\nSIZE 4/3E\n" + rest + "0\n", "SIZE rows is not a whole number: '3E'"},
        {"MODE 0\nSIZE 5.0/6\n" + rest + "0\n", "SIZE columns is not a whole number: '5.0'"},
        {"MODE 0\nSIZE 5/" + std::string("5\0", 2) + "\n" + rest + "0\n", "SIZE rows is not a whole number"},
        // What a level may ask for is bounded, so its arithmetic cannot overflow.
        {"MODE 0\nSIZE 2/2\nWORDS CATS\nLIMIT 0/2000000\nSTARS 100/200/300\nTARGET 100/1\n", "LIMIT moves must be at most 999, not 2000000"},
        {"MODE 0\nSIZE 2/2\nWORDS CATS\nLIMIT 0/1491309\nSTARS 100/200/300\nTARGET 100/1\n", "LIMIT moves must be at most 999"},
        {"MODE 0\nSIZE 2/2\nWORDS CATS\nLIMIT 0/10\nSTARS 100/200/2147483647\nTARGET 100/1\n", "STARS threshold must be at most 10000000"},
        {"MODE 0\nSIZE 2/2\nWORDS CATS\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 99999999/1\n", "TARGET score must be at most 10000000"},
        {"MODE 1\nSIZE 2/2\nWORDS CATS\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 123456-E/1\n", "TARGET count must be at most 9999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fragment);
        const auto faults = checkLevelText(c.text);
        // Exactly one fault: a refused value must not feed a later rule, such as the one that
        // weighs the STARS against what the moves can bring.
        ASSERT_EQ(faults.size(), 1u) << c.fragment << "\n"
                                     << describeFaults("case", faults);
        EXPECT_NE(faults[0].message.find(c.fragment), std::string::npos) << describeFaults("case", faults);
        EXPECT_TRUE(faults[0].blocking);
    }
    // A second, broken SIZE line leaves the first board as it was (nothing of 9x9 is kept).
    const auto second = checkLevelText("MODE 0\nSIZE 2/2\nSIZE 9/9x\n" + rest + nineClosedRows);
    EXPECT_TRUE(hasBlockingFault(second));
    EXPECT_NE(describeFaults("c", second).find("a second SIZE line"), std::string::npos);
    // This message can only come up if the first SIZE is still in force; had 9 x 9 been taken
    // over, none of the rows would lie outside.
    EXPECT_NE(describeFaults("c", second).find("outside the 2x2 board"), std::string::npos);
}

TEST(LevelFileTest, BoardsMustHaveAnOpenCellAndFitTheScreen) {
    // Forty letters, enough for the largest board here, 10 x 4, so that too few letters never add
    // a fault.
    const std::string rest = "LIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS CATSCATSCATSCATSCATSCATSCATSCATSCATSCATS\n";
    const auto closed = checkLevelText("MODE 0\nSIZE 2/2\n" + rest + "0 0\n0 0\n");
    ASSERT_TRUE(hasBlockingFault(closed));
    EXPECT_NE(describeFaults("c", closed).find("every cell of the board is closed"), std::string::npos);

    // A 9:16 phone shows eight cells across; ten columns are cut off at both edges.
    EXPECT_EQ(screenfit::kMaxColumns, 8);
    const auto wide = checkLevelText("MODE 0\nPOS -4.3 -1.4\nSIZE 10/4\n" + rest);
    // A board too wide for the screen is only warned about; one without an open cell, above,
    // blocks the level.
    EXPECT_FALSE(hasBlockingFault(wide));
    EXPECT_NE(describeFaults("c", wide).find("does not fit the screen"), std::string::npos) << describeFaults("c", wide);
    // A board that would fit but stands where the screen cuts it off.
    const auto offside = checkLevelText("MODE 0\nPOS 1.5 0\nSIZE 6/2\n" + rest);
    EXPECT_NE(describeFaults("c", offside).find("cut off at the screen's edges"), std::string::npos) << describeFaults("c", offside);
    EXPECT_TRUE(checkLevelText("MODE 0\nPOS -3.325 -1\nSIZE 8/2\n" + rest).empty()) << "eight columns centred fit";
}

// The first board is the level's own letters, dealt once: a level whose letters cannot put a
// common word of 3 or 4 letters on it, however they are dealt, is warned about on its WORDS line.
TEST(LevelFileTest, AFirstBoardThatCanHoldNoShortCommonWordIsWarnedAbout) {
    auto level = [](const std::string& size, const std::string& words, const std::string& grid = "") {
        return "MODE 0\nSIZE " + size + "\nLIMIT 0/10\nSTARS 100/200/300\nTARGET 100/1\nWORDS " + words + "\n" + grid;
    };
    // Only CAT and DOGS can count: zebra and don't have too many characters, and ok too few.
    const std::vector<std::string> common = {"CAT", "DOGS", "zebra", "ok", "don't"};
    const struct {
        std::string text;
        std::vector<std::string> words;
        bool warned;
    } cases[] = {
        {level("2/2", "CATS-DOGS"), common, false},              // some deals hold CAT or DOGS
        {level("2/2", "BCDF-GHJK"), common, true},               // none can
        {level("2/2", "DOGSXXXX"), common, false},               // only one deal in many holds DOGS: enough
        {level("3/1", "DOGS"), common, true},                    // DOGS needs a fourth cell; ZEBRA and OK do not count
        {level("3/1", "DOGS"), {"dog", "DOGS"}, false},          // a word list in lower case counts
        {level("2/2", "CTAXX", "0 1\n"), common, false},         // three open cells: CAT
        {level("2/2", "BCDF-GHJK"), {}, false},                  // no word lists: not judged
        {level("2/2", "BCDF-GHJK"), {"ZEBRA", "don't"}, false},  // no short word to judge by
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + " with the words " + ::testing::PrintToString(c.words));
        // The word list is an optional argument. Other tests leave it out, and like an empty list
        // that switches this rule off.
        const auto faults = checkLevelText(c.text, c.words);
        const auto hit = std::find_if(faults.begin(), faults.end(), [](const LevelFault& f) {
            return f.message.find("holds no common word of 3 or 4 letters") != std::string::npos;
        });
        EXPECT_EQ(hit != faults.end(), c.warned) << c.text << describeFaults("case", faults);
        // No warning was found, so there is nothing to dereference below.
        if (hit == faults.end()) continue;
        EXPECT_FALSE(hit->blocking) << "the level still loads and plays";
        EXPECT_EQ(hit->lineNumber, 6) << "on its WORDS line";
    }
}

TEST(LevelFileTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // Left in place, the three bytes would keep the first line from starting with MODE. It would
    // be read as a grid row, and the level would have no mode.
    const std::string text = std::string("\xEF\xBB\xBF") + kWorkedExample;
    const LevelData level = parseLevel(text);
    EXPECT_EQ(level.mode, "1");
    EXPECT_TRUE(level.hasMode);
    EXPECT_TRUE(checkLevelText(text).empty()) << describeFaults("bom", checkLevelText(text));
}

TEST(WordListTest, EntriesAreCutAtCrLfAndSpecialCharactersAreSkipped) {
    // Empty entries are dropped, and an entry with a special character is dropped whole, not
    // stripped of it: don't does not become dont. Blanks and accented letters are allowed, and the
    // last entry needs no line end.
    EXPECT_EQ(wordListEntries("CAT\r\n\r\nDOG\r\nZebra\r\ndon't\r\nA-B\r\nPRICE\xE2\x82\xAC\r\nNA\xC3\xAFVE\r\nTWO WORDS"),
              (std::vector<std::string>{"CAT", "DOG", "Zebra", "NA\xC3\xAFVE", "TWO WORDS"}));
    EXPECT_EQ(wordListEntries("CAT\nDOG\n"), (std::vector<std::string>{"CAT\nDOG\n"})) << "line feeds alone: one entry";
    for (const char* special : {"\\", "|", "!", "#", "$", "%", "&", "/", "(", ")", "=", "?", "\xC2\xBB", "\xC2\xAB", "@",
                                "\xC2\xA3", "\xC2\xA7", "\xE2\x82\xAC", "{", "}", ".", "-", ";", "'", "<", ">", "_", ","})
        EXPECT_TRUE(GameUtils::hasSpecialChar(std::string("AB") + special + "C")) << special;
    // The accented letter takes two bytes in UTF-8, as some of the special characters above do, so
    // bytes beyond ASCII must not be refused as such.
    for (const char* plain : {"ABC", "A B", "A1", "\xC3\xA9t\xC3\xA9", "+", "*"}) EXPECT_FALSE(GameUtils::hasSpecialChar(plain)) << plain;
}

TEST(GameUtilsTest, LevelKeysNumbersAndShuffle) {
    // Padded with zeros to three digits; a longer number is kept whole, not cut.
    EXPECT_EQ(GameUtils::GetLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(GameUtils::GetLevelKey(1234), "Level.1234.StarsCount");
    EXPECT_TRUE(GameUtils::isNumeric("-2.5"));
    EXPECT_TRUE(GameUtils::isNumeric(" 3 "));
    EXPECT_FALSE(GameUtils::isNumeric("3,5"));
    EXPECT_FALSE(GameUtils::isNumeric(""));

    // A fixed seed makes each run draw the same numbers, so a failure can be repeated.
    Random random(std::uint64_t{5});
    std::vector<int> two{1, 2};
    // Two elements always keep their order, because the swaps stop before position 1 and a list of
    // two has no position beyond it.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GameUtils::Shuffle(two, random), (std::vector<int>{1, 2}));
    // Three elements: one swap of position 2 with a position from 0 to 2, so any element can reach position 2.
    std::set<int> atTwo;
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 300; ++i) {
        // A fresh list for each round: shuffling the same one again would chain the swaps, and
        // then all six orders could turn up. Shuffle works in place, so its result is read from
        // this list.
        std::vector<int> three{0, 1, 2};
        GameUtils::Shuffle(three, random);
        atTwo.insert(three[2]);
        orders.insert(three);
    }
    EXPECT_EQ(atTwo, (std::set<int>{0, 1, 2}));
    // Without the last step only three orders of six can come out: (0 1 2), (2 1 0), (0 2 1).
    EXPECT_EQ(orders, (std::set<std::vector<int>>{{0, 1, 2}, {2, 1, 0}, {0, 2, 1}}));
}

// Arbitrary bytes never crash the parsers or the checker (run under the sanitizers in CI).
TEST(LevelFileTest, ArbitraryBytesAreParsedAndCheckedWithoutFaults) {
    // The standard fixes the sequence of this generator for a given seed, so a round that fails
    // here fails again on any platform.
    std::mt19937 rng(12345);
    const std::string alphabet = "MODE POS WORDS TARGET SIZE LIMIT STARS COLLECT COUNT ITEMS 0123456789-/.\r\n &";
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 199, so empty texts are tried too.
        std::string text(rng() % 200, '\0');
        for (char& c : text)
            c = (rng() % 4 == 0) ? static_cast<char>(rng() % 256) : alphabet[rng() % alphabet.size()];
        // About one byte in four can have any value, zero and those above 127 included. The rest
        // come from the characters of keys, digits and separators, so that the texts also reach
        // the code that cuts lines and fields.
        const auto lines = parseLevelText(text);
        const auto faults = checkLevelText(text);
        (void)describeFaults("fuzz", faults);
        (void)wordListEntries(text);
        // Line numbers count from 1, whatever the text holds.
        for (const auto& l : lines) EXPECT_GE(l.lineNumber, 1);
    }
}

}  // namespace
}  // namespace lg
