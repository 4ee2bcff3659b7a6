// The daily puzzle: one board for everyone on a date, whatever the seed, the save folder or what
// was played before; its first result counts, a streak counts the dates won in a row, and the
// result to share shows no letters of the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/store/Store.h"
#include "formats/LevelFile.h"
#include "formats/PlayerData.h"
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
    void pressPlay() {
        if (UIController::instance()->menuPlayPanel->activeSelf()) UIController::instance()->PlayMenuPlayPanel();
    }
    // CAT spelled on the three lowest cells of the first columns, and the refill it brings.
    void playCat() {
        pressPlay();
        setLetters({{0, 0, 'C'}, {1, 0, 'A'}, {2, 0, 'T'}});
        spell({{0, 0}, {1, 0}, {2, 0}});
        finishRefill();
    }
    void playToTheEnd() {
        pressPlay();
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
        {"2026-12-25", 7, 7, 22, "1", 730, "..ZKZ...OPMES.PSAMLOOSILIPHSCSAPNMI.OPMAF...ISA.."},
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
    ASSERT_TRUE(GameController::playing().dailyRecord());
    EXPECT_EQ(GameController::playing().dailyRecord()->text(), "2027-01-01");
    // An ordinary level opened after it is itself again.
    openLevel(1);
    EXPECT_EQ(GameController::playing().dailyRecord(), nullptr);
}

TEST_F(DailyTest, TheFirstResultOfADateCountsAndReplaysArePractice) {
    openDaily("2027-01-01");
    playToTheEnd();
    const auto first = dailyResult(engine->prefs(), *Date::parse("2027-01-01"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->won);
    EXPECT_EQ(first->score, GUIManager::instance()->Score());
    EXPECT_FALSE(engine->prefs().HasKey("Level.000.StarsCount")) << "the map is not touched";
    EXPECT_FALSE(engine->prefs().HasKey("PendingLevelEnd")) << "a daily pays nothing";
    // A replay of the date, played otherwise (a word found, a score made): the record stays.
    openDaily("2027-01-01");
    playCat();
    playToTheEnd();
    ASSERT_NE(GUIManager::instance()->Score(), first->score) << "the replay must end otherwise to show anything";
    const auto after = dailyResult(engine->prefs(), *Date::parse("2027-01-01"));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->score, first->score);
    EXPECT_EQ(after->words, first->words);
    EXPECT_EQ(after->longest, first->longest);
}

// "Again" opens the level the scene played once more: after a daily, the same date's board, whose
// result goes to the date's record (the first play's stays, and the result panel says so), never
// to level 0's keys or the purse.
TEST_F(DailyTest, AgainReplaysTheDailyAndItsResultStillGoesToTheDatesRecord) {
    openDaily("2027-01-01");
    const std::string board = cells();
    playToTheEnd();
    const auto first = dailyResult(engine->prefs(), *Date::parse("2027-01-01"));
    ASSERT_TRUE(first);
    const int nuts = engine->prefs().GetInt(keys::NutCount, 0);
    UIController::instance()->LoadGameAgain();
    frames(2);
    EXPECT_EQ(cells(), board);
    playCat();
    playToTheEnd();
    const UIController& ui = *UIController::instance();
    const Label* line = ui.menuFailedPanel->activeSelf() ? ui.menuFailedBestScore : ui.menuCompleteBestScore;
    EXPECT_EQ(line->text, "The day's result: " + std::to_string(first->score) + " (replays are practice)");
    EXPECT_EQ(dailyResult(engine->prefs(), *Date::parse("2027-01-01"))->score, first->score);
    for (const std::string& key : {keys::HighScore(0), keys::levelStars(0), std::string("PendingLevelEnd")})
        EXPECT_FALSE(engine->prefs().HasKey(key)) << key;
    EXPECT_EQ(engine->prefs().GetInt(keys::NutCount, 0), nuts);
}

// The daily is named as a player says it, in the order of the player's locale, on every panel
// that names the level: never "12-25", which reads as a range of levels.
TEST_F(DailyTest, TheDailyIsNamedByItsDayInThePlayersOrder) {
    for (const bool monthFirst : {false, true}) {
        SCOPED_TRACE(monthFirst ? "month first" : "day first");
        start();
        engine->application().setMonthFirst(monthFirst);
        session->makeCurrent();
        ASSERT_TRUE(lg::openDaily(*engine, *Date::parse("2026-12-25")));
        frames(2);
        const UIController& ui = *UIController::instance();
        const char* day = monthFirst ? "Dec 25" : "25 Dec";
        EXPECT_EQ(ui.playLevelText->text, day);
        const auto caption = [](const Label* value) {
            const GameObject* card = value->gameObject().parent();
            for (std::size_t i = 0; i < card->childCount(); ++i)
                if (card->child(i)->name == "LevelTitle") return card->child(i)->GetComponent<Label>()->text;
            return std::string("(none)");
        };
        EXPECT_EQ(caption(ui.playLevelText), "Daily");
        EXPECT_EQ(engine->Find("LevelNumber")->GetComponent<Label>()->text, std::string("Daily \u00B7 ") + day);
        playToTheEnd();
        const Label* result = ui.menuFailedPanel->activeSelf() ? ui.menuFailedLevel : ui.menuCompleteLevel;
        EXPECT_EQ(result->text, day);
        EXPECT_EQ(caption(result), "Daily");
        stop();
    }
}

TEST(DailyRecordTest, DatesReadAsPlayersSayThem) {
    struct Case {
        const char* date;
        bool monthFirst;
        const char* shortForm;
        const char* longForm;
    };
    for (const Case& c : {Case{"2026-12-25", false, "25 Dec", "Friday 25 December"}, Case{"2026-12-25", true, "Dec 25", "Friday, December 25"},
                          Case{"2027-01-01", false, "1 Jan", "Friday 1 January"}, Case{"2028-02-29", true, "Feb 29", "Tuesday, February 29"},
                          Case{"1970-01-01", false, "1 Jan", "Thursday 1 January"}}) {
        SCOPED_TRACE(c.date);
        const Date d = *Date::parse(c.date);
        EXPECT_EQ(shortDate(d, c.monthFirst), c.shortForm);
        EXPECT_EQ(longDate(d, c.monthFirst), c.longForm);
    }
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

// A year of dates, a board each: no two dates share one (a date's day, month or year left out of
// its draws would give some dates the same board).
TEST_F(DailyTest, AYearOfDatesGivesAYearOfBoards) {
    std::set<std::string> boards;
    const Date first = *Date::parse("2027-01-01");
    for (int day = 0; day < 365; ++day) {
        openDaily(first.plusDays(day).text().c_str());
        boards.insert(cells());
    }
    EXPECT_EQ(boards.size(), 365u);
}

// A daily that collects a letter starts with at least as many of it on its board as the level it
// is made from holds in its words (all of them, when the board has room).
TEST_F(DailyTest, ALetterDailyStartsWithItsLettersOnTheBoard) {
    start();
    std::map<std::string, std::size_t> wanted;  // by a template's STARS line, which tells it apart
    for (int level = kDailyFirstTemplate; level <= kDailyLastTemplate; ++level) {
        const auto text = engine->resources().LoadText("Levels/" + std::to_string(level));
        ASSERT_TRUE(text);
        const LevelData source = parseLevel(*text);
        if (source.gameMode() != GameMode::Letter) continue;
        const char letter = source.target.fields.at(0).back();
        const auto held = static_cast<std::size_t>(std::count(source.letters.begin(), source.letters.end(), letter));
        wanted[std::to_string(source.stars[0]) + "/" + std::to_string(source.stars[1])] = std::min<std::size_t>(held, source.openCells());
    }
    ASSERT_GE(wanted.size(), 5u);
    int letterDailies = 0;
    const Date first = *Date::parse("2027-01-01");
    for (int day = 0; day < 365; ++day) {
        const Date date = first.plusDays(day);
        const LevelData daily = parseLevel(dailyLevelFor(*engine, date).text);
        if (daily.gameMode() != GameMode::Letter) continue;
        ++letterDailies;
        openDaily(date.text().c_str());
        const std::string shown = cells();
        const auto held = static_cast<std::size_t>(std::count(shown.begin(), shown.end(), board().targetLetter.at(0)));
        const std::size_t want = wanted.at(std::to_string(daily.stars[0]) + "/" + std::to_string(daily.stars[1]));
        EXPECT_GE(held, want) << date.text() << ": " << shown << "\n"
                              << dailyLevelFor(*engine, date).text;
    }
    EXPECT_GT(letterDailies, 50);
}

// A damaged word list is left out of the daily as it is out of the board's supply: one reader,
// one log line, and the daily plays on with the other lists.
TEST_F(DailyTest, TheDailyPlaysOnWithoutADamagedWordList) {
    {
        std::ifstream in(data / "Words/5.txt", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::erase(text, '\r');  // cut at line feeds only
        std::ofstream(data / "Words/5.txt", std::ios::binary) << text;
    }
    openDaily("2027-01-01");
    ASSERT_TRUE(board().levelLoaded()) << "the daily is played";
    EXPECT_FALSE(UIController::instance()->levelFaultPanel->activeSelf());
    const std::string fault = "Words/5.txt: has lines that end in a line feed alone";
    int faults = 0;
    for (const auto& line : log->lines()) faults += line.find(fault) != std::string::npos;
    EXPECT_EQ(faults, 1) << "read and reported once, for the daily and the supply alike";
    for (const std::string& w : board().levelWordList) EXPECT_LE(w.size(), 7u) << w;
    for (const std::string& w : GameController::tileWordList()) ASSERT_NE(w.size(), 5u) << "nothing of the damaged list: " << w;
    playCat();
    EXPECT_EQ(GUIManager::instance()->MoveCounter(), 15) << "a word played";
}

// A value no play wrote (a damaged save, a hand edit) is no result: the page says the date is
// unplayed, and the first play of it is recorded in its place, with the old value in the log.
TEST_F(DailyTest, AnUnreadableResultIsReplacedByThePlayOfItsDate) {
    start();
    const Date date = *Date::parse("2027-01-01");
    const std::string key = dailyResultKey(date);
    EXPECT_EQ(key, "Daily.2027-01-01");
    const struct {
        const char* text;  // nullptr: the int below
        int number;
    } cases[] = {{"abc", 0}, {nullptr, 5}, {"1 3 500", 0}, {"1 3 99999999999 1 W", 0}, {"", 0}, {"2 3 900 6 PLANETS", 0}, {"1 4 900 6 PLANETS", 0}, {"1 3 -900 6 PLANETS", 0}, {"1 3 900 -6 PLANETS", 0}, {"1 3 900 6 PLANETS GARDEN", 0}};
    for (const auto& c : cases) {
        const std::string shown = c.text ? c.text : std::to_string(c.number);
        SCOPED_TRACE(shown);
        Store& store = engine->prefs();
        if (c.text) store.SetString(key, c.text);
        else store.SetInt(key, c.number);
        EXPECT_FALSE(dailyResult(store, date)) << "read as unplayed";
        EXPECT_EQ(dailyStreaks(store, date).best, 0);
        const DailyRecording r = recordDailyResult(store, date, DailyResult{true, 2, 800, 5, "GARDEN"});
        EXPECT_TRUE(r.recorded);
        EXPECT_EQ(r.replaced, shown);
        ASSERT_TRUE(dailyResult(store, date));
        EXPECT_EQ(dailyResult(store, date)->score, 800);
        EXPECT_EQ(dailyStreaks(store, date).current, 1);
        store.DeleteKey(key);
    }
    // Through a played daily: recorded, and the log names the key and what it held.
    engine->prefs().SetString(key, "1 3 500");
    openDaily("2027-01-01");
    playToTheEnd();
    const auto recorded = dailyResult(engine->prefs(), date);
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->score, GUIManager::instance()->Score());
    EXPECT_TRUE(log->contains("Daily.2027-01-01: unreadable value \"1 3 500\"")) << "in the log";
}

// The regular levels keep their own deal: the shared list, its cursor and the random numbers go
// on after a daily exactly as they would have without it.
TEST_F(DailyTest, ADailyLeavesTheRegularLevelsDealAsItFoundIt) {
    const std::string level = "MODE 0\nSIZE 5/5\nLIMIT 0/9\nSTARS 10/20/30\nTARGET 10/1\nWORDS ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ\n";
    struct Deal {
        std::vector<std::string> list;
        int word = 0, letter = 0;
        std::string cells;
    };
    const auto nextLevel = [&] {
        openLevel(7);
        return Deal{GameController::tileWordList(), GameController::listStartPosition(), GameController::charStartPosition(), cells()};
    };
    writeLevel(7, level);
    const Deal firstLevel = nextLevel();
    for (int word = 0; word < 3; ++word) playCat();
    const Deal without = nextLevel();
    ASSERT_NE(without.letter + without.word, 0) << "the refill moved the cursor";
    stop();

    // The same run with the daily played in between (a word of it too).
    playLevel(7);
    for (int word = 0; word < 3; ++word) playCat();
    openDaily("2027-01-01");
    playCat();
    ASSERT_TRUE(GameController::tileWordList() != without.list) << "the daily deals its own list";
    ASSERT_NE(GameController::listStartPosition(), without.word) << "the daily's cursor is elsewhere";
    ASSERT_NE(GameController::charStartPosition(), without.letter) << "the daily's cursor is elsewhere";
    const Deal with = nextLevel();
    EXPECT_EQ(with.word, without.word);
    EXPECT_EQ(with.letter, without.letter);
    EXPECT_EQ(with.list, without.list) << "the shared list as the level left it";
    EXPECT_EQ(with.cells, without.cells) << "the same random numbers deal the same board";
    stop();

    // A run that begins with the daily: its first level is dealt as the first of any run.
    openDaily("2027-01-01");
    playCat();
    const Deal afterADaily = nextLevel();
    EXPECT_EQ(afterADaily.word, 0);
    EXPECT_EQ(afterADaily.letter, 0);
    EXPECT_EQ(afterADaily.list, firstLevel.list);
    EXPECT_EQ(afterADaily.cells, firstLevel.cells);
}

TEST(DailyRecordTest, StreaksCountDatesWonInARowUpToToday) {
    test::TempDir dir;
    Log log;
    log.setStderr(false);
    Store store(dir / "prefs.db", log);
    const Date d = *Date::parse("2027-02-27");
    const auto won = [](int score) { return DailyResult{true, 2, score, 5, "PLANETS"}; };
    EXPECT_TRUE(recordDailyResult(store, d, won(900)).recorded);
    EXPECT_FALSE(recordDailyResult(store, d, won(5000)).recorded) << "a replay changes nothing";
    EXPECT_EQ(dailyResult(store, d)->score, 900);
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(1), won(800)).recorded);  // 28 February
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(2), won(700)).recorded);  // 1 March
    EXPECT_EQ(d.plusDays(2).text(), "2027-03-01");
    // Thirty dates won after a gap, all later than the days asked about below: not played yet.
    for (int day = 10; day < 40; ++day) store.SetString(dailyResultKey(d.plusDays(day)), "1 3 900 6 PLANETS");
    const struct {
        int daysAfter;
        int current, best;
    } cases[] = {
        {-1, 0, 0},    // before any of them
        {0, 1, 1},     // the first date won
        {2, 3, 3},     // today won: three in a row
        {3, 3, 3},     // today not yet played: the run up to yesterday holds
        {4, 0, 3},     // a date skipped: it is broken
        {24, 15, 15},  // half of the thirty later dates are past
        {39, 30, 30},  // all of them
    };
    for (const auto& c : cases) {
        const DailyStreaks s = dailyStreaks(store, d.plusDays(c.daysAfter));
        EXPECT_EQ(s.current, c.current) << c.daysAfter;
        EXPECT_EQ(s.best, c.best) << c.daysAfter;
    }
    EXPECT_TRUE(recordDailyResult(store, d.plusDays(3), DailyResult{false, 0, 100, 2, "CAT"}).recorded);
    EXPECT_EQ(dailyStreaks(store, d.plusDays(3)).current, 0) << "a lost date ends the run";
}

// The share text tells the date, the stars, the score, the longest word's length and the streak,
// and nothing of the board: two results whose longest words share only their length give the
// same text, so no letter of a word (its first, a prefix, any) shows.
TEST(DailyRecordTest, TheShareTextShowsNoLetterOfTheBoard) {
    const Date d = *Date::parse("2027-02-27");
    const DailyResult planets{true, 2, 900, 5, "PLANETS"}, quizzed{true, 2, 900, 5, "QUIZZED"};
    const std::string share = dailyShareText(d, planets, 3);
    for (const char* part : {"Lettergrove", "2027-02-27", "\u2605\u2605\u2606", "900", "7 letters", "Streak 3"})
        EXPECT_NE(share.find(part), std::string::npos) << part << " in\n"
                                                       << share;
    EXPECT_EQ(dailyShareText(d, quizzed, 3), share);
    EXPECT_EQ(dailyShareText(d, DailyResult{false, 0, 40, 1, "CAT"}, 0), dailyShareText(d, DailyResult{false, 0, 40, 1, "ZAX"}, 0));
    EXPECT_NE(dailyShareText(d, DailyResult{true, 2, 900, 5, "PLANET"}, 3), share) << "the length shows";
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
