// The daily puzzle: one board for everyone on a date, whatever the seed, the save folder or what
// was played before; its first result counts, a streak counts the dates won in a row, and the
// result to share shows no letters of the board.
#include <gtest/gtest.h>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/store/Store.h"
#include "level/Daily.h"
#include "progress/GUIManager.h"
#include "tests/support/GameFixture.h"
#include "ui/UIController.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

class DailyTest : public test::GameFixture {
protected:
    DailyTest() {
        for (int level = kDailyFirstTemplate; level <= kDailyLastTemplate; ++level)
            fs::copy_file(fs::path(LG_TEST_DATA_DIR) / "Levels" / (std::to_string(level) + ".txt"),
                          data / "Levels" / (std::to_string(level) + ".txt"));
    }
    void openDaily(const char* date) {
        start();
        session->makeCurrent();
        ASSERT_TRUE(lg::openDaily(*engine, *Date::parse(date)));
        frames(2);
    }
    // The board as a row of letters ('.' for a closed or empty cell), column by column.
    std::string cells() {
        std::string out;
        for (int x = 0; x < board().xSize; ++x)
            for (int y = 0; y < board().ySize; ++y) {
                const Tile* t = board().tileAt(x, y);
                const std::string l = t && t->gameObject().activeSelf() ? t->letter() : "";
                out += l.empty() ? "." : l;
            }
        return out;
    }
    void playToTheEnd() {
        if (UIController::instance()->menuPlayPanel->activeSelf()) UIController::instance()->PlayMenuPlayPanel();
        // Every move a letter sent alone (refused), to the result.
        Tile* any = nullptr;
        for (int x = 0; x < board().xSize && !any; ++x)
            for (int y = 0; y < board().ySize && !any; ++y)
                if (Tile* t = board().tileAt(x, y); t && t->gameObject().activeSelf() && !t->letter().empty()) any = t;
        ASSERT_TRUE(any);
        for (int move = 0; move < 60 && !GUIManager::instance()->result().known; ++move) {
            touch(any->xIndex, any->yIndex);
            touch(any->xIndex, any->yIndex);
            frames(30);
        }
        frames(120);
        ASSERT_TRUE(GUIManager::instance()->result().known);
    }
};

// These boards are what every player gets on these dates: a change to the generator, to the
// levels it is made from or to the board's draws would give players other boards, and shows here.
TEST_F(DailyTest, ADateGivesEveryoneTheSameBoard) {
    const struct {
        const char* date;
        int columns, rows, moves;
        const char* mode;
        int star1;
        const char* cells;
    } cases[] = {
        {"2026-12-25", 7, 7, 22, "1", 730, "..MDE...LWPOI.MSAOMZLOELEOSSIWLZTIY.TZAFP...SMM.."},
        {"2027-01-01", 6, 6, 16, "0", 530, "IUDETESGALEOBA..SLCW..HUHMNSGSIGGATO"},
        {"2027-07-04", 5, 6, 18, "2", 560, "CISMRNL.AE.ENTUSREN.GE.EAULKSI"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        openDaily(c.date);
        EXPECT_EQ(board().xSize, c.columns);
        EXPECT_EQ(board().ySize, c.rows);
        EXPECT_EQ(GUIManager::instance()->MoveCounter(), c.moves);
        EXPECT_EQ(GameController::instance()->GAME_MODE, c.mode);
        EXPECT_EQ(board().star1, c.star1);
        EXPECT_EQ(cells(), c.cells);
    }
    // After an ordinary level and a word played, the date still deals the same board.
    playLevel(1, "MODE 0\nSIZE 5/5\nLIMIT 0/9\nSTARS 10/20/30\nTARGET 10/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n");
    setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
    spell({{0, 0}, {1, 0}, {2, 0}});
    finishRefill();
    openDaily("2027-01-01");
    EXPECT_EQ(cells(), "IUDETESGALEOBA..SLCW..HUHMNSGSIGGATO");
    EXPECT_EQ(GameController::daily()->date, "2027-01-01");
    // An ordinary level opened after it is itself again.
    openLevel(1);
    EXPECT_EQ(GameController::daily(), nullptr);
}

TEST_F(DailyTest, TheFirstResultOfADateCountsAndReplaysArePractice) {
    openDaily("2026-12-25");
    playToTheEnd();
    const auto first = dailyResult(engine->prefs(), *Date::parse("2026-12-25"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->won);
    EXPECT_EQ(first->score, GUIManager::instance()->Score());
    EXPECT_FALSE(engine->prefs().HasKey("Level.000.StarsCount")) << "the map is not touched";
    EXPECT_FALSE(engine->prefs().HasKey("PendingLevelEnd")) << "a daily pays nothing";
    // A replay of the date, played otherwise: the record stays.
    openDaily("2026-12-25");
    playToTheEnd();
    const auto after = dailyResult(engine->prefs(), *Date::parse("2026-12-25"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->score, first->score);
    EXPECT_EQ(after->words, first->words);
}

// A word played through a question mark is recorded with the date as the word it matched.
TEST_F(DailyTest, TheRecordKeepsTheWordAQuestionMarkMatched) {
    openDaily("2027-01-01");
    UIController::instance()->PlayMenuPlayPanel();
    setLetters({{0, 0, '&'}, {0, 1, 'E'}, {0, 2, 'G'}, {0, 3, 'I'}, {0, 4, 'S'}});
    spell({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    ASSERT_TRUE(board().IsShifting()) << "accepted";
    finishRefill();
    playToTheEnd();
    const auto record = dailyResult(engine->prefs(), *Date::parse("2027-01-01"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->longest, "AEGIS");
}

TEST(DailyRecordTest, StreaksCountDatesWonInARowAndTheShareTextShowsNoLetters) {
    test::TempDir dir;
    Log log;
    log.setStderr(false);
    Store store(dir / "prefs.db", log);
    const Date d = *Date::parse("2027-02-27");
    const auto won = [](int score) { return DailyResult{true, 2, score, 5, "PLANETS"}; };
    EXPECT_TRUE(recordDailyResult(store, d, won(900)));
    EXPECT_FALSE(recordDailyResult(store, d, won(5000))) << "a replay changes nothing";
    EXPECT_EQ(dailyResult(store, d)->score, 900);
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(1), won(800)));  // 28 February
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(2), won(700)));  // 1 March
    EXPECT_EQ(d.plusDays(2).text(), "2027-03-01");
    const struct {
        int daysAfter;
        int current, best;
    } cases[] = {
        {2, 3, 3},  // today won: three in a row
        {3, 3, 3},  // today not yet played: the run up to yesterday holds
        {4, 0, 3},  // a date skipped: it is broken
    };
    for (const auto& c : cases) {
        const DailyStreaks s = dailyStreaks(store, d.plusDays(c.daysAfter));
        EXPECT_EQ(s.current, c.current) << c.daysAfter;
        EXPECT_EQ(s.best, c.best) << c.daysAfter;
    }
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(3), DailyResult{false, 0, 100, 2, "CAT"}));
    EXPECT_EQ(dailyStreaks(store, d.plusDays(3)).current, 0) << "a lost date ends the run";

    const std::string share = dailyShareText(d, won(900), 3);
    for (const char* part : {"Lettergrove", "2027-02-27", "\u2605\u2605\u2606", "900", "Streak 3"})
        EXPECT_NE(share.find(part), std::string::npos) << part << " in\n" << share;
    EXPECT_EQ(share.find("PLANETS"), std::string::npos) << "no word of the board";
}

TEST(DailyRecordTest, OnlyRealDatesAreRead) {
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-00-10", "1969-12-31", "2026-1-01", "2026/01/01", "", "2026-01-01x"})
        EXPECT_FALSE(Date::parse(bad)) << bad;
    EXPECT_TRUE(Date::parse("2028-02-29"));
    const Date d = *Date::parse("2026-12-31");
    EXPECT_EQ(Date::fromDayNumber(d.dayNumber()), d);
    EXPECT_EQ(d.plusDays(1).text(), "2027-01-01");
    EXPECT_EQ(Date::parse("1970-01-01")->dayNumber(), 0);
}

}  // namespace
}  // namespace lg
