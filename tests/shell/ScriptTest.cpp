// The script driver against the real scenes, in process and through the game binary.
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <random>
#include <set>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <tuple>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/GameManager.h"
#include "formats/Daily.h"
#include "shell/GameScript.h"
#include "board/GameController.h"
#include "engine/runtime/Engine.h"
#include "engine/headless/ScriptDriver.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/store/Store.h"
#include "map/MapLayout.h"
#include "session/GameSession.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// The outcome of one script: the driver's exit status, 0 when it ran through and 2 when a line was
// refused, and the JSON printed up to that point, in order.
struct ScriptRun {
    int status;
    std::vector<nlohmann::json> documents;
};

// A game at its menu, with a script driver that prints into a buffer.
struct ScriptedGame {
    // dataDir: a folder laid over the game's data (a few level files, say); empty: the game's own.
    ScriptedGame(const std::filesystem::path& save, std::uint64_t seed, const std::filesystem::path& dataDir = {})
        : session(SessionSettings{.engine = EngineConfig{.dataDir = dataDir.empty() ? LG_TEST_DATA_DIR : dataDir.string(),
                                                         .baseDataDir = dataDir.empty() ? "" : LG_TEST_DATA_DIR,
                                                         .saveDir = save.string(),
                                                         .seed = seed}}),
          engine(session.engine()),
          driver(engine, out) {
        // The game's own commands are added to the driver before any script runs, and they print
        // to the same buffer as the driver, so run() gets all documents in script order.
        engine.log().setStderr(false);
        addGameCommands(driver, engine, out);
        session.start();
    }
    // Runs a script; the exit status and every JSON line it printed.
    ScriptRun run(const std::string& script) {
        // A test may hold several games at once and switch between them, as the daily test does,
        // so each run first makes its own session the current one.
        session.makeCurrent();
        // Drops what earlier scripts printed. Document 0 is then the first one of this script,
        // though the game itself plays on from where the last script left it.
        out.str("");
        std::istringstream in(script);
        ScriptRun result{driver.run(in, "test.script"), {}};
        std::istringstream lines(out.str());
        // The parser throws on text that is not JSON, so a stray or broken line in the output
        // fails the test here rather than being skipped.
        for (std::string line; std::getline(lines, line);) result.documents.push_back(nlohmann::json::parse(line));
        return result;
    }
    // Runs a script that must succeed; every JSON line it printed.
    std::vector<nlohmann::json> documents(const std::string& script) {
        // The check is not fatal: the documents are returned even after a refused line, and a
        // caller that asks at() for one that was not printed gets an exception.
        ScriptRun r = run(script);
        EXPECT_EQ(r.status, 0) << script;
        return r.documents;
    }
    // The order of these members matters. The engine reference comes from the session, and the
    // driver is built on both the engine and the buffer, so it must be built last and destroyed
    // first.
    GameSession session;
    Engine& engine;
    std::ostringstream out;
    ScriptDriver driver;
};

// Each call of run() here builds a new game with seed 1 on the test's one save folder and destroys
// it afterwards. Tests that need the same level to go on from script to script hold a ScriptedGame
// instead.
class ScriptTest : public ::testing::Test {
protected:
    test::TempDir save;

    ScriptRun run(const std::string& script) { return ScriptedGame(save.path(), 1).run(script); }
};

// Names of the scene's top objects only. Children are not visited, and objects kept across scene
// loads are listed apart, under "kept".
std::vector<std::string> rootNames(const nlohmann::json& tree) {
    std::vector<std::string> names;
    for (const auto& o : tree["objects"]) names.push_back(o["name"]);
    return names;
}

// Searches depth first, an object before its children, and gives the first match or null. The
// pointer leads into the document passed in, so that document must outlive it.
const nlohmann::json* findObject(const nlohmann::json& list, const std::string& name) {
    for (const auto& o : list) {
        if (o["name"] == name) return &o;
        if (const auto* found = findObject(o["children"], name)) return found;
    }
    return nullptr;
}

TEST_F(ScriptTest, PlayButtonOpensTheMapAndTheBackKeyWalksBackAndQuits) {
    // Each tree shows one stop of the trip: the menu, the map, the menu again. The second back key
    // is pressed on the menu and quits the game, so the fourth tree prints nothing, yet the status
    // is still 0.
    const ScriptRun r = run(
        "# a player's round trip\n"
        "tree\n"
        "tap Play\n"
        "frames 1\n"
        "tree\n"
        "key back\n"
        "wait 1\n"  // the faded change: half a second to dark, the switch, half a second back
        "tree\n"
        "key back\n"
        "tree\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.documents.size(), 3u) << "the last tree is never reached: the game quit";
    EXPECT_EQ(r.documents[0]["scene"], "Menu");
    EXPECT_EQ(r.documents[1]["scene"], "MapMenu");
    EXPECT_EQ(r.documents[2]["scene"], "Menu");
    // All three trees are checked because the menu is loaded twice: a second copy of a kept object
    // would appear after the return, not in the first tree.
    for (const auto& tree : r.documents) {
        std::vector<std::string> kept;
        for (const auto& o : tree["kept"]) kept.push_back(o["name"]);
        EXPECT_EQ(kept, (std::vector<std::string>{"GameManager", "AdmobController", "DatabaseController"}))
            << "one scene manager, one ads controller and one dictionary service, kept across loads";
        const auto names = rootNames(tree);
        EXPECT_EQ(std::count(names.begin(), names.end(), "GameManager"), 0) << "later copies are gone";
        EXPECT_EQ(std::count(names.begin(), names.end(), "DatabaseController"), 0) << "later copies are gone";
    }
    const auto* play = findObject(r.documents[0]["objects"], "Play");
    ASSERT_NE(play, nullptr);
    // Components are read by position, here and for the label below, so adding or reordering
    // components on these objects changes the indexes.
    EXPECT_EQ(play->at("components")[2]["pressable"], true);
    const auto* text = findObject(play->at("children"), "Text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->at("components")[1]["text"], "Play");
}

TEST_F(ScriptTest, ScenesLoadByNameAndPositionAndBackFromGameGoesToTheMap) {
    // The scene is named once by position, where 2 is Game, and once by name. The wait after the
    // back key lets the faded change to the map finish before the tree is printed.
    const ScriptRun r = run("scene 2\ntree\nkey back\nwait 1\ntree\nscene Menu\ntree\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.documents.size(), 3u);
    EXPECT_EQ(r.documents[0]["scene"], "Game");
    EXPECT_EQ(r.documents[1]["scene"], "MapMenu");
    EXPECT_EQ(r.documents[2]["scene"], "Menu");
}

TEST_F(ScriptTest, TheMapReportsItsNodesCharacterAndCameraAndOnlyWhatIsInViewCanBeTapped) {
    // The stars are stored before the map opens, so the map is built from them: level 2 is open,
    // level 3 locked, and the character stands at 2. Each drag then moves the finger 1400 pixels
    // down, which carries the view up the map. The tap on Level1 is refused, so the last state is
    // never printed.
    const ScriptRun r = run(
        "set-pref Level.001.StarsCount 2\ntap Play\nframes 2\nstate\n"
        "drag 540 300 540 1700 0.5\ndrag 540 300 540 1700 0.5\nstate\n"
        "tap Level1\nstate\n");
    EXPECT_EQ(r.status, 2) << "Level1 has scrolled out of view";
    ASSERT_EQ(r.documents.size(), 2u);
    const auto& before = r.documents[0];
    const auto layout = readFile(std::string(LG_TEST_DATA_DIR) + "/Map/layout.txt");
    ASSERT_TRUE(layout);
    // The expected count is read from the same layout file the game uses, so the test holds when
    // levels are added to the map.
    ASSERT_EQ(before["nodes"].size(), readMapLayout(*layout).layout.value().nodes.size()) << "a node for every level of the layout";
    EXPECT_EQ(before["nodes"][0], (nlohmann::json{{"name", "Level1"}, {"Number", 1}, {"IsLocked", false}, {"lockShown", false}, {"stars", 2}}));
    EXPECT_EQ(before["nodes"][1]["IsLocked"], false);
    EXPECT_EQ(before["nodes"][2]["IsLocked"], true);
    EXPECT_EQ(before["nodes"][2]["lockShown"], true);
    EXPECT_EQ(before["CharacterLevel"], 2);
    EXPECT_EQ(before["character"]["walking"], false);
    EXPECT_GT(r.documents[1]["camera"]["y"].get<float>(), before["camera"]["y"].get<float>() + 10) << "dragged up the map";
}

TEST_F(ScriptTest, PrefsPrintsTheStore) {
    const ScriptRun r = run("prefs\n");
    ASSERT_EQ(r.documents.size(), 1u);
    EXPECT_TRUE(r.documents[0].is_object());
}

// A level played through the script commands: taps on named tiles go through the input path.
// The taps that spell a word of three letters on the board `state` shows, then send it; the word
// (lower case) in `word`, empty when the board holds none.
std::string tapsForAWord(const nlohmann::json& state, std::string& word) {
    // Only three-letter words are loaded, as the search below tries nothing longer or shorter.
    std::set<std::string> dictionary;
    std::ifstream words(std::string(LG_TEST_DATA_DIR) + "/dictionary/words.txt");
    for (std::string w; std::getline(words, w);)
        if (w.size() == 3) dictionary.insert(w);
    std::vector<nlohmann::json> cells(state["cells"].begin(), state["cells"].end());
    std::string script;
    word.clear();
    // Tries ordered triples of cells until the first word, so the answer is the same for the same
    // board. On 25 cells that is at most 25 * 24 * 23 = 13,800 triples. When none fits, both the
    // word and the script stay empty.
    for (std::size_t a = 0; a < cells.size() && word.empty(); ++a)
        for (std::size_t b = 0; b < cells.size() && word.empty(); ++b)
            for (std::size_t c = 0; c < cells.size() && word.empty(); ++c) {
                // A tile gives its letter once. Choosing it again means something else to the
                // game: a tap on the first tile sends the selection.
                if (a == b || b == c || a == c) continue;
                std::string w = std::string(cells[a]["letter"]) + std::string(cells[b]["letter"]) + std::string(cells[c]["letter"]);
                for (char& ch : w) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                if (!dictionary.count(w)) continue;
                word = w;
                // The fourth tap is on the first tile again and sends the word. For cells at
                // (0,0), (1,0) and (2,0) the taps are Tile(0,0), Tile(1,0), Tile(2,0), Tile(0,0).
                for (std::size_t i : {a, b, c, a})
                    script += "tap Tile(" + std::to_string(int(cells[i]["x"])) + "," + std::to_string(int(cells[i]["y"])) + ")\n";
            }
    return script;
}

TEST_F(ScriptTest, LevelIsPlayedWithTapsAndReportedByStateAndPrefs) {
    ScriptedGame game(save.path(), 3);
    // Hides the fixture's run(), which would start a new game each time; here the scripts go on
    // with one level.
    auto run = [&](const std::string& script) { return game.documents(script); };
    auto state = run("level 1\ntap PlayMenuPlayPanel\nstate\n").at(0);
    EXPECT_EQ(state["scene"], "Game");
    EXPECT_EQ(state["levelNumber"], 1);
    EXPECT_EQ(state["GAME_MODE"], "0");
    EXPECT_EQ(state["cells"].size(), 25u);
    const int moves = state["movesLeft"];

    std::string word;
    const std::string script = tapsForAWord(state, word);
    ASSERT_FALSE(word.empty());
    // State is read with no wait after the last tap, while the tiles are still shifting: the move
    // is already spent but the score is only 10. After the one-second wait below it is 30 and the
    // shifting is over.
    auto during = run(script + "state\n").at(0);
    EXPECT_EQ(during["movesLeft"], moves - 1);
    EXPECT_TRUE(during["IsShifting"]);
    EXPECT_EQ(during["score"], 10);
    auto after = run("wait 1\nstate\nprefs\n");
    EXPECT_EQ(after.at(0)["score"], 30);
    EXPECT_FALSE(after.at(0)["IsShifting"]);
    EXPECT_EQ(after.at(0)["previousWord"], [&] { std::string w = word; for (char& ch : w) ch = char(std::toupper(ch)); return w; }());
    EXPECT_EQ(after.at(0)["openPanel"], "");
    EXPECT_TRUE(after.at(0)["result"].is_null());
    EXPECT_EQ(after.at(0)["litStars"].size(), 3u);
    EXPECT_EQ(after.at(1)["Sound"], 1);

    // A letter sent alone: refused, and reported as such, with nothing on the word row.
    const std::string any = "tap Tile(" + std::to_string(int(state["cells"][0]["x"])) + "," + std::to_string(int(state["cells"][0]["y"])) + ")\n";
    // The first tap selects the tile and the second, on the same tile, sends that single letter. A
    // refused selection costs a move too, so the two sent so far leave moves - 2.
    const auto refused = run(any + any + "state\n").at(0);
    ASSERT_TRUE(refused["feedback"].is_object());
    EXPECT_EQ(refused["feedback"]["refused"], "too short");
    EXPECT_EQ(refused["feedback"]["text"], "");
    EXPECT_EQ(refused["movesLeft"], moves - 2);
}

// `define` answers for words of letters only: a "%" or "_" is no wildcard, and "&" (the question
// mark's letter) is none either.
TEST_F(ScriptTest, DefineTakesOnlyLettersForAWord) {
    ScriptedGame game(save.path(), 1);
    const std::pair<const char*, bool> cases[] = {
        {"%", false},
        {"a%", false},
        {"_", false},
        {"c_t", false},
        {"___", false},
        {"%%%", false},
        {"c&t", false},
        {"cat%", false},
        {"cat", true},
        {"CAT", true},
        {"house", true},
        {"qzxq", false},
    };
    std::string script;
    // All the words go into one script, which also shows that a word that is not valid is an
    // answer, not an error: the script runs on and ends with status 0.
    for (const auto& [word, valid] : cases) script += std::string("define ") + word + "\n";
    const auto cards = game.documents(script);
    // One card for each line, or the loop below would compare cards with the wrong words.
    ASSERT_EQ(cards.size(), std::size(cases));
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const auto& [word, valid] = cases[i];
        SCOPED_TRACE(word);
        EXPECT_EQ(cards[i]["valid"], valid) << cards[i];
        if (!valid) {
            EXPECT_EQ(cards[i]["status"], "not a word") << cards[i];
            EXPECT_EQ(cards[i]["text"], "Not a word");
        } else {
            EXPECT_EQ(cards[i]["status"], "defined") << cards[i];
        }
    }
}

// A word's card: from the word row just after the word, from the result panel's list of words,
// and as `define` prints it; the level's words and the stats in `state` and `stats`.
TEST_F(ScriptTest, WordCardsOpenFromTheWordRowAndTheResultPanelsWordList) {
    ScriptedGame game(save.path(), 3);
    auto run = [&](const std::string& script) { return game.documents(script); };
    const auto state = run("level 1\ntap PlayMenuPlayPanel\nstate\n").at(0);
    std::string word;
    const std::string taps = tapsForAWord(state, word);
    ASSERT_FALSE(word.empty());
    std::string upper = word;
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const int moves = state["movesLeft"];

    // Thirty frames on, the accepted word still stands on the row and can be tapped. The later tap
    // comes after a wait of five seconds, when it has faded.
    auto row = run(taps + "frames 30\ntap WordRow\nstate\n").at(0);
    EXPECT_EQ(row["wordPanels"]["card"], upper) << "the word row opens the word just accepted";
    EXPECT_EQ(row["movesLeft"], moves - 1) << "the touch on the row costs no move";
    EXPECT_EQ(row["wordsFound"].at(0)["word"], upper);
    auto closed = run("tap CloseCard\nwait 5\ntap WordRow\nstate\n").at(0);
    EXPECT_TRUE(closed["wordPanels"]["card"].is_null()) << "once the row has faded, it opens nothing";

    const auto card = run("define " + word + "\n").at(0);
    EXPECT_EQ(card["word"], word);
    EXPECT_EQ(card["valid"], true);
    // The word came from the word list, so it is valid, but which word it is depends on the board.
    // It may have no definition, and then the status is "none".
    EXPECT_TRUE(card["status"] == "defined" || card["status"] == "none") << card;
    EXPECT_EQ(run("define qzxq\n").at(0)["status"], "not a word");

    // Every other move refused (a letter sent alone), to the result.
    const std::string any = "tap Tile(" + std::to_string(int(state["cells"][0]["x"])) + "," + std::to_string(int(state["cells"][0]["y"])) + ")\n";
    std::string refusals;
    // Starts at 1 because the word above used one move: with 20 moves, 19 refusals follow. Each is
    // a select and a send on the same tile, with frames between them for the game to take each
    // tap.
    for (int i = 1; i < moves; ++i) refusals += any + "frames 2\n" + any + "frames 30\n";
    auto end = run(refusals + "wait 4\nstate\n").at(0);
    ASSERT_FALSE(end["result"].is_null()) << end["movesLeft"];
    EXPECT_EQ(end["wordsFound"].size(), 1u);
    ASSERT_FALSE(end["bestMissed"].is_null());
    EXPECT_NE(end["bestMissed"]["word"], upper);
    // The won and the lost panel each have their own button for the word list. Whether the score
    // reached the target is not fixed here, so the result decides which one to tap.
    const std::string panelButton = end["result"]["won"] ? "WordsMenuCompletePanel" : "WordsMenuFailedPanel";
    // Prints three states and then the stats, so indexes 0 to 2 are states and 3 is the stats. The
    // first card is closed before the missed word is tapped.
    auto list = run("tap " + panelButton + "\nstate\ntap Word1\nstate\ntap CloseCard\ntap BestMissedWord\nstate\nstats\n");
    EXPECT_TRUE(list.at(0)["wordPanels"]["words"]);
    EXPECT_EQ(list.at(1)["wordPanels"]["card"], upper);
    EXPECT_EQ(list.at(2)["wordPanels"]["card"], end["bestMissed"]["word"]);
    // The refused letters add nothing to the stats: one word was accepted, and it is also the
    // longest.
    EXPECT_EQ(list.at(3)["wordsFound"], 1);
    EXPECT_EQ(list.at(3)["longestWord"], upper);
}

// The daily puzzle: the same cells for a date whatever the seed and the save folder, its first
// result kept, and the result shared from its page.
TEST_F(ScriptTest, TheDailyIsTheSameForEveryoneAndItsFirstResultIsShared) {
    test::TempDir otherSave;
    // Both games are alive together, with different seeds and save folders, so equal boards can
    // come from the date alone.
    ScriptedGame one(save.path(), 3), other(otherSave.path(), 77);
    // Puts a board into one string to compare: each letter in the order state lists the cells,
    // with "#" after a closed one. An open C, a closed A and an open T give "CA#T".
    const auto cellsOf = [](const nlohmann::json& state) {
        std::string letters;
        for (const auto& c : state["cells"]) letters += std::string(c["letter"]) + (c["closed"] ? "#" : "");
        return letters;
    };
    // Dates of our own choosing (a year of them: DailyTest), then today's, which the page shares.
    for (const char* date : {"2027-03-30", "2027-03-31", "2028-02-29"}) {
        const auto mine = one.documents(std::string("daily ") + date + "\nstate\n").at(0);
        const auto theirs = other.documents(std::string("daily ") + date + "\nstate\n").at(0);
        EXPECT_EQ(cellsOf(mine), cellsOf(theirs)) << date;
        EXPECT_EQ(mine["movesLeft"], theirs["movesLeft"]) << date;
        EXPECT_EQ(mine["daily"]["date"], date);
    }
    // Two dates must also give two boards, or a puzzle that ignored its date would pass the
    // comparisons above.
    EXPECT_NE(cellsOf(one.documents("daily 2027-03-30\nstate\n").at(0)), cellsOf(one.documents("daily 2027-03-31\nstate\n").at(0)));
    // Read once and used for both games and the shared text, so these all speak of the same date.
    const std::string today = Date::today().text();
    const auto a = one.documents("daily " + today + "\nstate\n").at(0);
    EXPECT_EQ(cellsOf(a), cellsOf(other.documents("daily " + today + "\nstate\n").at(0)));
    EXPECT_EQ(a["daily"]["date"], today);
    EXPECT_TRUE(a["daily"]["playing"]);
    EXPECT_EQ(a["daily"]["status"], "not played");

    // Played to its end with refused letters, then replayed: the first result stays.
    const auto refuseAll = [&](ScriptedGame& game, const nlohmann::json& state) {
        nlohmann::json open;
        for (const auto& c : state["cells"])
            if (!c["closed"] && open.is_null()) open = c;
        const std::string any = "tap Tile(" + std::to_string(int(open["x"])) + "," + std::to_string(int(open["y"])) + ")\n";
        std::string script = "tap PlayMenuPlayPanel\n";
        for (int i = 0; i < int(state["movesLeft"]); ++i) script += any + "frames 2\n" + any + "frames 30\n";
        return game.documents(script + "wait 4\nstate\n").at(0);
    };
    const auto ended = refuseAll(one, a);
    ASSERT_FALSE(ended["result"].is_null());
    EXPECT_EQ(ended["daily"]["status"], ended["result"]["won"] ? "won" : "lost");
    const std::string share = ended["daily"]["share"];
    EXPECT_NE(share.find(today), std::string::npos) << share;
    EXPECT_NE(share.find("Score " + std::to_string(int(ended["score"]))), std::string::npos) << share;
    const auto replay = one.documents("daily " + today + "\nstate\n").at(0);
    // Opening today's puzzle again leaves the stored score as it was when the first play ended.
    EXPECT_EQ(replay["daily"]["score"], ended["score"]);

    const auto page = one.documents("scene Menu\nframes 2\ntap ShowDailyPanel\ntap ShareDaily\nstate\n").at(0);
    // The text shared from the menu's page is the very one state showed when the level ended,
    // though another scene has been loaded since.
    EXPECT_EQ(page["lastShared"], share);
    // Streaks as a script sees them, date by date: two won dates in a row, then one skipped.
    test::TempDir thirdSave;
    ScriptedGame third(thirdSave.path(), 5);
    // Results are written straight into the store, so the streak can be tested on fixed dates
    // without playing them. A value with spaces in it is kept whole, as text.
    third.documents("set-pref Daily.2027-05-01 1 3 900 6 PLANETS\nset-pref Daily.2027-05-02 1 2 800 5 GARDEN\n");
    EXPECT_EQ(third.documents("daily 2027-05-02\nstate\n").at(0)["daily"]["streak"], 2);
    EXPECT_EQ(third.documents("daily 2027-05-03\nstate\n").at(0)["daily"]["streak"], 2) << "while the date is unplayed";
    // May 3 has no result, so on May 4 the run of May 1 and 2 is broken and the streak is 0, while
    // the best streak stays 2.
    const auto skipped = third.documents("daily 2027-05-04\nstate\n").at(0)["daily"];
    EXPECT_EQ(skipped["streak"], 0) << "a date skipped";
    EXPECT_EQ(skipped["bestStreak"], 2);
}

TEST_F(ScriptTest, BadLinesStopWithStatusTwo) {
    for (const char* script : {"frobnicate\n", "tap Nobody\n", "wait soon\n", "frames -3\n", "scene 9\n",
                               "scene Nowhere\n", "key home\n", "drag 1 2 3\n", "tap-at 10\n", "state extra\n", "level\n", "level x\n",
                               // values past what a run can do are refused, not run for ever or not at all
                               "wait 1e20\n", "wait 1e12\n", "wait -1\n", "frames 9223372036854775807\n",
                               "frames 99999999999999999999\n", "drag 1 2 3 4 1e30\n"}) {
        // Each bad line stands between two tree commands. The first prints its document and the
        // second must not, so one document proves that the script got as far as the bad line and
        // no further.
        EXPECT_EQ(run(std::string("tree\n") + script + "tree\n").status, 2) << script;
        EXPECT_EQ(run(std::string("tree\n") + script + "tree\n").documents.size(), 1u) << script << ": stops at the bad line";
    }
}

// Any progress to start from, and what the player sees of the shop and the panels in state.
TEST_F(ScriptTest, SetPrefWritesTheStoreAndStateShowsTheShopAndThePanels) {
    // Followed through: 4 nuts, the second booster is bought and 1 nut is left, so it cost 3. The
    // first booster starts at 2 and its button, tapped in the level, leaves 1. The documents are
    // the prefs and then five states: the shop before and after buying, the level's start panel,
    // the booster panel, and after the booster's tap.
    const ScriptRun r = run(
        "set-pref NutCount 4\nset-pref Effect1Count 2\nset-pref Sprite a bird\nprefs\n"
        "tap Play\nframes 1\ntap ShowMarketPanel\nstate\ntap buyE2\nstate\n"
        "level 1\nstate\ntap PlayMenuPlayPanel\ntap ShowEffectPanel\nstate\ntap effect1Button\nstate\n");
    ASSERT_EQ(r.status, 0);
    ASSERT_EQ(r.documents.size(), 6u);
    EXPECT_EQ(r.documents[0]["NutCount"], 4);
    EXPECT_EQ(r.documents[0]["Sprite"], "a bird") << "text when the value is not a number";
    const auto& shop = r.documents[1]["market"];
    EXPECT_TRUE(shop["open"]);
    EXPECT_EQ(shop["nutCountText"], "4");
    EXPECT_EQ(shop["buyE2"], true);
    EXPECT_EQ(shop["buyE3"], false);
    EXPECT_EQ(r.documents[2]["market"]["nutCountText"], "1");
    EXPECT_EQ(r.documents[2]["nutCount"], 1);
    EXPECT_EQ(r.documents[2]["currentScene"], "MapMenu");
    // A level opens with its start panel up, so the script has to tap PlayMenuPlayPanel before it
    // can reach the booster panel.
    EXPECT_EQ(r.documents[3]["openPanels"], nlohmann::json::array({"menuPlayPanel"}));
    EXPECT_EQ(r.documents[3]["moveCounter"], r.documents[3]["movesLeft"]);
    EXPECT_EQ(r.documents[4]["openPanel"], "effectPanel");
    EXPECT_EQ(r.documents[4]["boosterCounts"]["effect1CountText"], "2");
    EXPECT_EQ(r.documents[4]["boosterButtons"]["effect2Button"], true) << "the line booster just bought";
    EXPECT_EQ(r.documents[4]["boosterButtons"]["effect3Button"], false);
    EXPECT_EQ(r.documents[5]["boosterCounts"]["effect1CountText"], "1");
    EXPECT_EQ(r.documents[5]["faderAlpha"], 0.0);
    EXPECT_EQ(r.documents[5]["isReturning"], false);
    EXPECT_EQ(r.documents[5]["music"]["playing"], true);
}

// Whatever bytes the game's texts hold (a level line, a refused level's panel, a stored value),
// state, tree and prefs print valid JSON.
TEST_F(ScriptTest, OutputStaysValidJsonWhateverTheBytes) {
    test::TempDir data;
    std::filesystem::create_directories(data / "Levels");
    // Level 1 has a stray byte in a line but still opens; level 2 has its size broken and is
    // refused. State and tree are printed for both, so the bytes can reach the output by either
    // way.
    std::ofstream(data / "Levels/1.txt") << "MODE 0\xFF\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n";
    std::ofstream(data / "Levels/2.txt") << "MODE 0\nSIZE 2/\xFF\xFE\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n";
    {
        // The store is written in a scope of its own, so it is closed before the game below opens
        // the same file.
        Log quiet;
        quiet.setStderr(false);
        Store(save / "prefs.db", quiet).SetString("Sprite", "\xFF\xC3");
    }
    // The temporary folder is laid over the game's data: these two level files are used from it,
    // and the rest comes from the test data.
    ScriptedGame game(save.path(), 1, data.path());
    const ScriptRun r = game.run("level 1\nstate\ntree\nlevel 2\nstate\ntree\nprefs\n");
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(r.documents.size(), 5u) << "every line parsed as JSON";
    // Neither byte is valid alone: 0xFF never occurs in UTF-8, and 0xC3 opens a pair whose second
    // byte is missing. Each becomes one U+FFFD, which is the three bytes EF BF BD.
    EXPECT_EQ(r.documents[4]["Sprite"], "\xEF\xBF\xBD\xEF\xBF\xBD") << "broken sequences become U+FFFD";
}

// Random scripts never crash the game: every run ends with status 0 or 2.
TEST_F(ScriptTest, RandomScriptsEndWithAStatusNeverACrash) {
    // A fixed seed, so the generator gives the same numbers in each run, and a script that fails
    // is printed with the check and can be run again by itself.
    std::mt19937 rng(2024);
    const std::vector<std::string> names = {"Play", "Level1", "Level2", "Tile(0,0)", "Tile(2,3)", "NextMenuCompletePanel",
                                            "BackToMap", "PlayAgain", "CloseNotice", "Nobody", "Bar"};
    auto pick = [&](const std::vector<std::string>& from) { return from[rng() % from.size()]; };
    // From -100 to 1099, so some taps and drags fall outside the screen.
    auto number = [&] { return std::to_string(static_cast<int>(rng() % 1200) - 100); };
    for (int round = 0; round < 40; ++round) {
        std::string script;
        for (int n = 0; n < 12; ++n) {
            switch (rng() % 11) {
            case 0: script += "tap " + pick(names); break;
            case 1: script += "tap-at " + number() + " " + number(); break;
            case 2: script += "drag " + number() + " " + number() + " " + number() + " " + number() + " 0.1"; break;
            case 3: script += "wait 0." + std::to_string(rng() % 9); break;
            case 4: script += "frames " + std::to_string(rng() % 30); break;
            case 5: script += "level " + std::to_string(rng() % 20); break;
            case 6: script += "scene " + pick({"Menu", "MapMenu", "Game", "0", "2"}); break;
            case 7: script += "key back"; break;
            case 8: script += pick({"state", "tree", "prefs"}); break;
            // Lines that must be refused. They end a script with status 2, which is why both 0 and
            // 2 are accepted below.
            case 9: script += pick({"frames x", "wait", "tap", "zzz"}); break;
            default: script += "# nothing"; break;
            }
            script += "\n";
        }
        // All 40 rounds share one save folder, so progress from one script carries into the next,
        // and the round's number seeds its game.
        const int status = ScriptedGame(save.path(), static_cast<std::uint64_t>(round)).run(script).status;
        EXPECT_TRUE(status == 0 || status == 2) << script;
    }
}

// Runs the game binary on a script; returns the exit status and what it printed.
std::pair<int, std::string> runBinary(const std::string& args, const std::string& script) {
    // Gives the run a folder of its own for the script, the save and the errors, so it shares no
    // saved data with other runs.
    test::TempDir dir;
    { std::ofstream(dir / "script.txt") << script; }
    // The pipe carries standard output alone, so the errors go to a file and are joined on
    // afterwards. The extra arguments come last, after the ones set here.
    const std::string command = std::string(LG_GAME_BINARY) + " --headless --save " + (dir / "save").string() + " --script " +
                                (dir / "script.txt").string() + " " + args + " 2>" + (dir / "err.txt").string();
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, ""};
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = pclose(pipe);
    std::ifstream err(dir / "err.txt");
    std::string errors((std::istreambuf_iterator<char>(err)), {});
    // Unpacks the exit code from the wait status. The errors follow all of the normal output, so
    // places in the text do not show which was printed first.
    return {WEXITSTATUS(status), out + errors};
}

TEST(GameBinaryTest, ReportsTheBadScriptLineAndExitsWithTwo) {
    auto [status, output] = runBinary("", "tree\n\nwait 0.1\ntap Nobody\n");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("script.txt:4: no active object named Nobody"), std::string::npos) << output;
    EXPECT_NE(output.find("\"scene\":\"Menu\""), std::string::npos) << output;
}

TEST(GameBinaryTest, ARunStopsAtItsFrameLimitAndAFailedScreenshotIsAnError) {
    auto [status, output] = runBinary("--max-frames 100", "frames 50\nwait 0.5\nframes 30\ntree\n");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("script.txt:3: this would run 30 more frames, past the run's limit of 100 frames"), std::string::npos)
        << output;
    // On Linux, /dev/full can be opened but fails each write as if the disk were full, so the
    // screenshot fails without filling a real one.
    std::tie(status, output) = runBinary("", "screenshot /dev/full\n");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("script.txt:1: screenshot failed: cannot write /dev/full"), std::string::npos) << output;
}

// One game per save folder: a second one says so and stops, and the first plays on unharmed.
TEST(GameBinaryTest, ASecondGameOnTheSameSaveFolderSaysSoAndStops) {
    test::TempDir dir;
    const std::string first = std::string(LG_GAME_BINARY) + " --headless --script - --save " + (dir / "save").string() +
                              " 2>" + (dir / "first.txt").string() + " >/dev/null";
    FILE* running = popen(first.c_str(), "w");  // waits on its standard input: holds the folder
    ASSERT_NE(running, nullptr);
    std::string log;
    // Waits up to 500 * 10 ms = 5 seconds for the first game to log its "Data: " line. Starting
    // the second game sooner could let it take the folder first.
    for (int i = 0; i < 500 && log.find("Data: ") == std::string::npos; ++i) {
        usleep(10000);
        std::ifstream in(dir / "first.txt");
        log.assign((std::istreambuf_iterator<char>(in)), {});
    }
    ASSERT_NE(log.find("Data: "), std::string::npos) << log;
    // An empty script would end at once if the second game were let in, so the exit status 1 shows
    // that it was stopped at the folder and not by a script line, which gives 2.
    const std::string second = std::string(LG_GAME_BINARY) + " --headless --script /dev/null --save " + (dir / "save").string() +
                               " 2>" + (dir / "second.txt").string();
    const int status = std::system(second.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(dir / "second.txt");
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("Another Lettergrove is already running with the saved data in"), std::string::npos) << said;
    // The first game has been waiting for its script all this time. It must still run frames and
    // quit with 0 after the second one was turned away; pclose closes its input and waits for it.
    fputs("frames 2\nquit\n", running);
    EXPECT_EQ(WEXITSTATUS(pclose(running)), 0);
}

// A lock that cannot be taken is never taken as held: the game says why and does not start.
TEST(GameBinaryTest, ASaveFolderWhoseLockCannotBeTakenIsRefused) {
    test::TempDir dir;
    std::filesystem::create_directories(dir / "save" / "lettergrove.lock");  // a folder where the lock file goes
    const std::string command = std::string(LG_GAME_BINARY) + " --headless --script /dev/null --save " + (dir / "save").string() +
                                " 2>" + (dir / "err.txt").string();
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 1);
    std::ifstream in(dir / "err.txt");
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(said.find("cannot be locked for this game: " + (dir / "save" / "lettergrove.lock").string() +
                        " cannot be made or opened (Is a directory)"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(dir / "save" / "prefs.db")) << "nothing was played or saved";
}

// The game as shipped caps its interstitials at one per two minutes of play: of two in a level's
// first eight words only the first shows, and the load that finds none says nothing. `--ads
// cap=0` gives every fourth word its ad, as the ads controller asks.
TEST(GameBinaryTest, TheShippedGameCapsInterstitialsAndCapZeroShowsEveryFourthWordsAd) {
    std::string fourWords;
    // Each round selects two tiles and sends them with a second tap on the first, so four rounds
    // are twelve taps.
    for (int i = 0; i < 4; ++i) fourWords += "tap Tile(0,0)\ntap Tile(1,0)\ntap Tile(0,0)\n";
    // An ad may come after the fourth and the eighth word. The first is closed before the next
    // four words are tapped; nothing closes a second one, so with cap=0 it is still showing when
    // state is printed.
    const std::string script =
        "tap PlayMenuPlayPanel\nwait 2\n" + fourWords + "wait 1\ntap closeAd\nwait 2\n" + fourWords + "wait 1\nstate\n";
    struct Case {
        const char* args;
        int shown;
        bool showing;
    };
    for (const Case& c : {Case{"", 1, false}, Case{"--ads cap=0", 2, true}}) {
        SCOPED_TRACE(c.args);
        auto [status, output] = runBinary(std::string("--level 1 --seed 3 ") + c.args, script);
        ASSERT_EQ(status, 0) << output;
        // The output also holds log lines, so the document is cut out from its opening brace and
        // quote to the end of that line.
        const auto stateAt = output.find("{\"");
        ASSERT_NE(stateAt, std::string::npos) << output;
        const auto state = nlohmann::json::parse(output.substr(stateAt, output.find('\n', stateAt) - stateAt));
        EXPECT_EQ(state["count4Ads"], 8);
        EXPECT_EQ(state["interstitial"]["shown"], c.shown);
        EXPECT_EQ(state["interstitial"]["showing"], c.showing);
        // Counts how often a text occurs, searching again from one character past each hit. The
        // number of log lines must match the number of ads that state reports.
        const auto times = [&text = output](const std::string& line) {
            int n = 0;
            for (auto at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
            return n;
        };
        EXPECT_EQ(times("HandleInterstitialOpened event received"), c.shown);
        EXPECT_EQ(times("HandleInterstitialLoaded event received."), c.shown) << "a capped load logs nothing";
    }
}

TEST(GameBinaryTest, HeadlessNeedsAScriptAndWindowSizeIsChecked) {
    // Without a script a headless run has nothing to do and must fail by itself. runBinary always
    // passes a script, so the command is built here.
    EXPECT_NE(std::system((std::string(LG_GAME_BINARY) + " --headless >/dev/null 2>&1").c_str()), 0);
    auto [status, output] = runBinary("--window 12by5", "quit\n");
    EXPECT_EQ(status, 2);
    EXPECT_NE(output.find("WIDTHxHEIGHT"), std::string::npos) << output;
}

// Values past what a run can do are refused at once with status 2, before they take memory or time.
TEST(GameBinaryTest, RunawayValuesAreRefusedAtOnce) {
    struct Case {
        std::string args, script, said;
    };
    test::TempDir folder;
    // 46341 * 46341 is 2,147,488,281, just more than a signed 32-bit integer holds, so the sides
    // must be checked before they are multiplied. The drag of 86400 seconds is 5,184,000 frames at
    // 60 a second, plus 2 more for the drag itself.
    const Case cases[] = {
        {"--window 46341x46341", "screenshot /dev/null\n", "each side must be from 64 to 8192 pixels, not 46341x46341"},
        {"--window 8193x100", "quit\n", "each side must be from 64 to 8192"},
        {"", "drag 1 2 3 4 86400\n", "script.txt:1: this would run 5184002 more frames, past the run's limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " " + c.script);
        auto [status, output] = runBinary(c.args, c.script);
        EXPECT_EQ(status, 2);
        EXPECT_NE(output.find(c.said), std::string::npos) << output;
    }
    // A folder given as the script runs nothing and says so.
    const std::string command = std::string(LG_GAME_BINARY) + " --headless --save " + (folder / "save").string() + " --script " +
                                folder.path().string() + " 2>" + (folder / "err.txt").string();
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
    std::ifstream err(folder / "err.txt");
    const std::string said((std::istreambuf_iterator<char>(err)), {});
    EXPECT_NE(said.find(folder.path().string() + ": cannot be read (it is a folder)"), std::string::npos) << said;
}

}  // namespace
}  // namespace lg
