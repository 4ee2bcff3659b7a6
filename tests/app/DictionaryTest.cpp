// The dictionary service: the first-launch copy, look-ups with "&", faults, and the same answers
// as a plain LIKE scan of the whole table.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "app/DatabaseController1.h"
#include "app/WordLookup.h"
#include "engine/core/GameObject.h"
#include "engine/io/FileChecksum.h"
#include "engine/store/Sqlite.h"
#include "engine/store/Store.h"
#include "tests/support/FakeArrivals.h"
#include "tests/support/GameFixture.h"
#include "tests/support/LookupPatterns.h"
#include "ui/NoticeBoard.h"

namespace lg {
namespace {

namespace fs = std::filesystem;

// The look-up as a plain scan: the pattern spliced into the query text, as trusted test input,
// with "_" its only wildcard ("%" and "\\" escaped).
bool scanLookup(sql::Database& db, const std::string& pattern) {
    std::string escaped;
    for (char c : pattern) {
        if (c == '%' || c == '\\') escaped += '\\';
        escaped += c;
    }
    sql::Statement s = db.prepare("SELECT WORD FROM entries WHERE upper(word) like '" + escaped + "' ESCAPE '\\'");
    return s.step();
}

std::vector<std::string> logLinesWith(const LogCapture& log, std::string_view fragment) {
    std::vector<std::string> out;
    for (const auto& line : log.lines())
        if (line.find(fragment) != std::string::npos) out.push_back(line);
    return out;
}

class DictionaryTest : public test::GameFixture {
protected:
    DatabaseController1& service() {
        DatabaseController1* s = DatabaseController1::service(*engine);
        EXPECT_NE(s, nullptr);
        return *s;
    }
    std::string workingCopy() { return (save / DatabaseController1::kDatabaseName).string(); }
    // The game stopped, with neither the packaged dictionary nor a working copy left.
    void stopWithoutDictionaries() {
        stop();
        fs::remove(save / DatabaseController1::kDatabaseName);
        fs::remove(data / DatabaseController1::kDatabaseName);
    }
    // A working copy planted by the test passes for one made from this version's dictionary.
    void recordMadeFromThePackagedOne() {
        std::ofstream(workingCopy() + DatabaseController1::kSourceSuffix)
            << checksumOf(data / DatabaseController1::kDatabaseName)->text() << "\n";
    }
    bool noticeShown() {
        bool shown = false;
        engine->forEachRoot([&](GameObject& o) { shown |= o.name == "Notice" && o.activeSelf(); });
        return shown;
    }
};

TEST_F(DictionaryTest, FirstLaunchCopiesTheDictionaryAndLaterLaunchesOnlyOpenIt) {
    start();
    const std::vector<std::string> first = {"Database not in Persistent path", "Database written",
                                            "Final PATH: " + workingCopy()};
    std::vector<std::string> seen;
    for (const auto& line : log->lines())
        if (line.find("Database") != std::string::npos || line.find("Final PATH") != std::string::npos) seen.push_back(line);
    EXPECT_EQ(seen, first);
    EXPECT_TRUE(fs::exists(workingCopy()));
    EXPECT_FALSE(fs::exists(workingCopy() + ".partial"));

    // A second service object opens nothing, logs nothing, and steps aside.
    const std::size_t before = log->lines().size();
    playLevel(1, "MODE 0\nSIZE 2/2\nLIMIT 0/5\nSTARS 10/20/30\nTARGET 10/1\nWORDS CATS\n");
    EXPECT_EQ(logLinesWith(*log, "Final PATH").size(), 1u);
    (void)before;
    EXPECT_NE(service().dbCon, nullptr) << "the look-up reaches the instance with the connection";

    // The next launch finds the working copy.
    stop();
    start();
    std::vector<std::string> again;
    for (const auto& line : log->lines())
        if (line.find("Database") != std::string::npos || line.find("Final PATH") != std::string::npos) again.push_back(line);
    EXPECT_EQ(again, std::vector<std::string>{"Final PATH: " + workingCopy()});
}

TEST_F(DictionaryTest, WordsAndQuestionMarkPatterns) {
    start();
    struct Case {
        const char* word;
        bool found;
    };
    // clang-format off

    const Case cases[] = {
        {"CAT", true},     {"CATS", true},     {"COLOURS", true}, {"COLORS", true},  {"XQZ", false},
        {"C&T", true},     {"&AT", true},      {"CA&", true},     {"&&&", true},     {"&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", false},
        {"&&&Q", false},   {"Q&&&&", true},    {"&ZZZ", false},   {"ABCDEFG&", false}, {"&UESTION", true},
        {"QUESTIO&", true}, {"QU&STION", true}, {"&&&&&&&&&&&&", true}, {"cat", true},
        // Only "&" stands for a letter: "%" and "_" are no wildcards, and no word holds them.
        {"%", false},      {"A%", false},      {"%%%", false},    {"C%T", false},    {"CAT%", false},
        {"_", false},      {"C_T", false},     {"___", false},    {"&_&", false},    {"C&%", false},
        {"C T", false},    {"CA'T", false},    {"", false},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(service().isWordExists(c.word), c.found) << c.word;
        // The word matched: the pattern's letters where it has them, a letter for each question mark.
        const auto matched = service().matchedWord(c.word);
        ASSERT_EQ(matched.has_value(), c.found) << c.word;
        if (!matched) continue;
        const std::string pattern = c.word;
        ASSERT_EQ(matched->size(), pattern.size()) << *matched;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == '&') EXPECT_TRUE((*matched)[i] >= 'A' && (*matched)[i] <= 'Z') << *matched;
            else EXPECT_EQ((*matched)[i], std::toupper(static_cast<unsigned char>(pattern[i]))) << *matched;
        }
        EXPECT_TRUE(service().isWordExists(*matched)) << *matched << " is itself a word";
    }
    EXPECT_EQ(service().matchedWord("&EGIS"), "AEGIS");
    EXPECT_EQ(service().matchedWord("cat"), "CAT") << "in upper case";
    EXPECT_TRUE(log->contains("Last Word:C_T"));
}

TEST_F(DictionaryTest, CaseOfStoredWordsDoesNotMatterAndLookupsUseTheIndex) {
    test::TempDir dir;
    sql::Database db(dir / "small.db", 6);
    db.exec(
        "CREATE TABLE entries (word TEXT); INSERT INTO entries VALUES ('cat'), ('Dog'), ('EMU'), ('na\xC3\xAFve'), (NULL), (123), "
        "('5%'), ('a\\b')");
    db.exec(WordLookup::kIndexSql);
    WordLookup lookup(db);
    for (const char* p : {"CAT", "DOG", "EMU", "_AT", "D_G", "__U", "NA_VE", "_A_VE", "___", "_____", "NA_V_", "1_3", "%", "C%", "5%",
                          "_%", "%T", "A\\B", "A\\_", "A%B"})
        EXPECT_EQ(lookup.matches(p), scanLookup(db, p)) << p;
    // "%" stands for itself, never for any run of characters.
    const std::pair<const char*, bool> literal[] = {{"%", false}, {"C%", false}, {"%T", false}, {"A%", false}, {"5%", true}, {"_%", true}, {"A%B", false}, {"A\\B", true}, {"A\\_", true}};  // "\\" escapes nothing
    for (const auto& [p, found] : literal) EXPECT_EQ(lookup.matches(p), found) << p;
    EXPECT_TRUE(lookup.matches("NA_VE")) << "one character, not one byte";
    EXPECT_FALSE(lookup.matches("NA__VE"));
    EXPECT_FALSE(lookup.matches("CA__")) << "a pattern never matches a word of another length";
    EXPECT_NE(lookup.prefixQueryPlan().find(WordLookup::kIndexName), std::string::npos) << lookup.prefixQueryPlan();
}

// The words players trust: the shipped dictionary, through the game's own look-up, takes the
// everyday words and refuses slurs and abbreviations; the refill lists hold only common,
// inoffensive words, each one a word the dictionary takes.
TEST(WordListsTest, EverydayWordsAreInAndSlursAbbreviationsAndOddFormsAreOut) {
    const fs::path shipped = LG_TEST_DATA_DIR;
    sql::Database db(shipped / DatabaseController1::kDatabaseName, 1);
    WordLookup lookup(db);
    for (const char* word : {"APP", "APPS", "ZEN", "DONUT", "DONUTS", "EBOOK", "ADMIN", "WIFI", "BOT", "EMOJI", "HOUSE", "RHYTHM",
                             "HMM", "SHH", "NTH", "KILL", "ERR"})
        EXPECT_TRUE(lookup.matches(word)) << word << " must be accepted";
    for (const char* word : {"WOP", "GYP", "WOG", "YID", "FAG", "KIKE", "DKL", "CSC", "HHD", "CSCH", "KB", "MPH"})
        EXPECT_FALSE(lookup.matches(word)) << word << " must be refused";

    std::set<std::string> supply;
    for (int n = 3; n <= 7; ++n) {
        std::ifstream in(shipped / ("Words/" + std::to_string(n) + ".txt"), std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) continue;
            supply.insert(line);
            EXPECT_EQ(line.size(), static_cast<std::size_t>(n)) << line;
        }
    }
    ASSERT_GT(supply.size(), 15000u);
    for (const char* word : {"YOUS", "HIMS", "DRYS", "WEER", "CUMS", "BANI", "HES", "PIS", "KILL", "WOP", "QUA", "APTER", "DONUT"})
        EXPECT_FALSE(supply.count(word)) << word << " must not be placed on the board";
    for (const char* word : {"CAT", "HOUSE", "GARDEN", "PLANETS"}) EXPECT_TRUE(supply.count(word)) << word;
    int refused = 0;
    for (const std::string& word : supply) refused += lookup.matches(word) ? 0 : 1;
    EXPECT_EQ(refused, 0) << "every word placed on the board is one the dictionary takes";
}

// Thousands of words and patterns from the shipped dictionary: the fast look-up answers exactly
// as the plain scan does, with "&" in every position and with lengths the dictionary lacks.
TEST_F(DictionaryTest, AnswersMatchAFullScanOfTheShippedDictionary) {
    sql::Database db(fs::path(LG_TEST_DATA_DIR) / DatabaseController1::kDatabaseName, 1);
    WordLookup lookup(db);
    std::vector<std::string> words;
    sql::Statement all = db.prepare("SELECT word FROM entries WHERE rowid % 131 = 0");
    while (all.step()) words.push_back(all.columnText(0));
    ASSERT_GT(words.size(), 800u);
    std::mt19937 rng(99);
    int checked = 0, found = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string p = test::patternFromWord(words[i], i, rng);
        const bool expected = scanLookup(db, p);
        ASSERT_EQ(lookup.matches(p), expected) << p;
        found += expected;
        ++checked;
    }
    EXPECT_GT(found, checked / 2);
    EXPECT_LT(found, checked);
}

// A small table with mixed case, accents, digits and blanks, and several thousand patterns over it.
TEST_F(DictionaryTest, AnswersMatchAFullScanOnOddEntries) {
    test::TempDir dir;
    sql::Database db(dir / "odd.db", 6);
    db.exec("CREATE TABLE entries (word TEXT)");
    db.exec(WordLookup::kIndexSql);
    std::mt19937 rng(7);
    const std::vector<std::string> pieces = {"a", "b", "C", "d", "E", "z", "Z", "\xC3\xA9", "1", " ", "q"};
    sql::Statement insert = db.prepare("INSERT INTO entries VALUES (?1)");
    for (int i = 0; i < 3000; ++i) {
        std::string w;
        for (int n = 1 + static_cast<int>(rng() % 6); n > 0; --n) w += pieces[rng() % pieces.size()];
        insert.reset();
        insert.bind(1, std::string_view(w));
        insert.step();
    }
    WordLookup lookup(db);
    const std::string letters = "ABCDEZQ_";
    for (int i = 0; i < 4000; ++i) {
        std::string p;
        for (int n = 1 + static_cast<int>(rng() % 6); n > 0; --n) p += letters[rng() % letters.size()];
        ASSERT_EQ(lookup.matches(p), scanLookup(db, p)) << p;
    }
}

TEST_F(DictionaryTest, UnreadablePackageOrBrokenDatabaseIsReportedAndLookupsAnswerFalse) {
    struct Case {
        const char* name;
        std::string packaged;  // "" removes the packaged file
        const char* logFragment;
    };
    const Case cases[] = {
        {"missing package", "", "the packaged file cannot be read"},
        {"not a database", std::string(4096, 'x'), "packaged dictionary is unusable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stopWithoutDictionaries();
        if (!c.packaged.empty()) std::ofstream(data / DatabaseController1::kDatabaseName, std::ios::binary) << c.packaged;
        start();
        EXPECT_TRUE(log->contains(c.logFragment)) << c.logFragment;
        EXPECT_TRUE(noticeShown()) << "the player learns why no word is accepted";
        EXPECT_FALSE(service().isWordExists("CAT"));
        EXPECT_FALSE(fs::exists(workingCopy() + ".partial"));
    }
    // A table without entries: the same.
    stopWithoutDictionaries();
    {
        sql::Database other(data / DatabaseController1::kDatabaseName, 6);
        other.exec("CREATE TABLE words (w TEXT)");
    }
    start();
    EXPECT_TRUE(log->contains("no such table"));
    EXPECT_FALSE(service().isWordExists("CAT"));
}

// A data folder with the word list in place of the database (the web build's): the working
// copy is built from it on first launch; a list with a line that is no word is reported by line.
TEST_F(DictionaryTest, WithOnlyTheWordListTheWorkingCopyIsBuiltFromIt) {
    struct Case {
        const char* name;
        const char* words;
        const char* logFragment;
        bool built;
    };
    const Case cases[] = {
        {"a good list", "cat\r\ndog\nhouse\n", "Dictionary built from", true},
        {"a line that is no word", "cat\nd0g\n", "words.txt:2: 'd0g' is not a word", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stopWithoutDictionaries();
        fs::create_directories(data / "dictionary");
        std::ofstream(data / "dictionary" / "words.txt", std::ios::binary) << c.words;
        start();
        for (int i = 0; i < 600 && !service().built(); ++i) frames(1);
        EXPECT_TRUE(log->contains(c.logFragment)) << c.logFragment;
        EXPECT_EQ(service().isWordExists("CAT"), c.built);
        EXPECT_EQ(service().isWordExists("HOUSE"), c.built);
        EXPECT_FALSE(service().isWordExists("XYZ"));
        EXPECT_EQ(noticeShown(), !c.built);
        EXPECT_FALSE(fs::exists(workingCopy() + ".partial"));
    }
}

TEST_F(DictionaryTest, DamagedWorkingCopyIsSetAsideAndCopiedAgain) {
    std::ofstream(save / DatabaseController1::kDatabaseName, std::ios::binary) << std::string(8192, '\x01');
    recordMadeFromThePackagedOne();
    start();
    EXPECT_TRUE(log->contains("; copying the packaged one again"));
    EXPECT_TRUE(service().isWordExists("CAT"));
    bool setAside = false;
    for (const auto& e : fs::directory_iterator(save.path()))
        setAside |= e.path().filename().string().starts_with("dictionary_english.db.damaged-");
    EXPECT_TRUE(setAside);
    EXPECT_FALSE(noticeShown());
}

// A working copy that opens but cannot answer (damaged pages refuse real words; no words at
// all) is found at start, set aside and copied again, without troubling the player.
TEST_F(DictionaryTest, AWorkingCopyThatOpensButIsDamagedOrEmptyIsCopiedAgain) {
    struct Case {
        const char* name;
        const char* logFragment;
    };
    const Case cases[] = {
        {"damaged pages", "integrity check failed"},
        {"an empty entries table", "it holds no words"},
        {"entries is a view", "entries is a view, not a table"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        for (const auto& e : fs::directory_iterator(save.path())) fs::remove_all(e.path());
        const std::string name = c.name;
        if (name == "damaged pages") {
            fs::copy_file(data / DatabaseController1::kDatabaseName, workingCopy());
            const auto size = fs::file_size(workingCopy());
            std::fstream f(workingCopy(), std::ios::in | std::ios::out | std::ios::binary);
            std::mt19937 rng(7);
            for (std::uintmax_t page = size / 4096 / 2; page < size / 4096 / 2 + 4; ++page) {
                f.seekp(static_cast<std::streamoff>(page * 4096));
                for (int i = 0; i < 4096; ++i) f.put(static_cast<char>(rng()));
            }
        } else {
            sql::Database db(workingCopy(), 6);
            db.exec(name == "an empty entries table" ? "CREATE TABLE entries (word TEXT)"
                                                     : "CREATE TABLE t (word TEXT); INSERT INTO t VALUES ('cat');"
                                                       "CREATE VIEW entries AS SELECT word FROM t");
        }
        recordMadeFromThePackagedOne();
        start();
        EXPECT_TRUE(log->contains(c.logFragment)) << c.logFragment;
        EXPECT_TRUE(log->contains("; copying the packaged one again"));
        EXPECT_TRUE(service().isWordExists("CONGEAL"));
        EXPECT_FALSE(noticeShown());
        EXPECT_TRUE(log->contains("Dictionary checked and read: "));
    }
}

// A packaged dictionary that is itself unusable is reported every launch, but only the newest
// damaged copy is kept beside the working one.
// Damage SQLite's own checks let through: the working copy's bytes no longer match the record made
// when it was copied, so it is set aside and copied again, and the player is not troubled. A copy
// an earlier version made (with no record) is copied again too, without being called damaged.
TEST_F(DictionaryTest, AWorkingCopyWhoseBytesChangedSinceItWasCopiedIsCopiedAgain) {
    struct Case {
        const char* name;
        const char* logFragment;
        bool setAside;
    };
    const Case cases[] = {
        {"one byte of the index", "damaged (its contents changed since it was copied)", true},
        {"a dictionary of three words", "damaged (its contents changed since it was copied)", true},
        {"no record", "no record of its contents; copying the packaged one again", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        for (const auto& e : fs::directory_iterator(save.path())) fs::remove_all(e.path());
        start();  // the first launch: the copy and its record
        ASSERT_TRUE(service().isWordExists("CAT"));
        stop();
        const std::string name = c.name;
        if (name == "one byte of the index") {
            // The index holds each word after its length: "cat" as 0x03 c a t. Its 'a' becomes an 'o'.
            std::fstream f(workingCopy(), std::ios::in | std::ios::out | std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(f)), {});
            const auto at = bytes.find(std::string(
                "\x03"
                "cat"));
            ASSERT_NE(at, std::string::npos);
            f.seekp(static_cast<std::streamoff>(at + 2));
            f.put('o');
        } else if (name == "a dictionary of three words") {
            fs::remove(workingCopy());
            sql::Database db(workingCopy(), 6);
            db.exec("CREATE TABLE entries (word TEXT NOT NULL); INSERT INTO entries VALUES ('dog'), ('sun'), ('sea')");
        } else {
            fs::remove(workingCopy() + DatabaseController1::kChecksumSuffix);
        }
        start();
        EXPECT_TRUE(log->contains(c.logFragment)) << c.logFragment;
        EXPECT_EQ(log->contains("set aside as"), c.setAside);
        EXPECT_TRUE(service().isWordExists("CAT")) << "the fresh copy answers";
        EXPECT_TRUE(service().isWordExists("CONGEAL"));
        EXPECT_FALSE(noticeShown());
        EXPECT_TRUE(fs::exists(workingCopy() + DatabaseController1::kChecksumSuffix));
    }
}

// A returning player's working copy is made again when the game's own dictionary has changed (a
// new version's word list adds a word): a packaged database, or the word list a browser builds it
// from, there at start or still on its way. The saves stay as they were, and an unchanged
// dictionary is only opened.
TEST_F(DictionaryTest, ANewVersionsDictionaryReplacesTheWorkingCopyAndTheSavesStay) {
    struct Case {
        const char* name;
        bool wordList;      // the word list in place of the database
        bool listOnItsWay;  // and still coming when the game starts
    };
    const Case cases[] = {
        {"a packaged database", false, false},
        {"a word list there at start", true, false},
        {"a word list still on its way", true, true},
    };
    test::FakeArrivals late;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stop();
        arrivals = nullptr;
        for (const auto& e : fs::directory_iterator(save.path())) fs::remove_all(e.path());
        const fs::path words = data / "dictionary" / "words.txt";
        if (c.wordList) {
            fs::remove(data / DatabaseController1::kDatabaseName);
            fs::create_directories(data / "dictionary");
            std::ofstream(words, std::ios::binary | std::ios::trunc) << "cat\ndog\nhouse\n";
        }
        // The working copy written (the list's words answer a little before).
        const auto whenReady = [&] {
            for (int i = 0; i < 600 && !service().built(); ++i) frames(1);
            EXPECT_TRUE(service().ready());
        };
        start();
        whenReady();
        ASSERT_TRUE(service().isWordExists("CAT"));
        ASSERT_FALSE(service().isWordExists("QUOKKAS"));
        engine->prefs().SetInt("NutCount", 42);
        engine->prefs().SetInt("Level.001.StarsCount", 2);
        stop();

        // The new version: one word more.
        if (c.wordList) {
            std::ofstream(words, std::ios::binary | std::ios::app) << "quokkas\n";
        } else {
            sql::Database db(data / DatabaseController1::kDatabaseName, 6);
            db.exec("INSERT INTO entries (word) VALUES ('quokkas')");
        }
        test::TempDir held;
        if (c.listOnItsWay) {
            fs::rename(words, held / "words.txt");
            late.onTheWay = {words.string()};
            arrivals = &late;
        }
        start();
        if (c.listOnItsWay) {
            frames(5);
            EXPECT_FALSE(service().ready()) << "the working copy waits for the list to be judged against it";
            fs::rename(held / "words.txt", words);
            late.onTheWay.clear();
        }
        whenReady();
        EXPECT_TRUE(log->contains("; making it again from the new one"));
        EXPECT_TRUE(service().isWordExists("QUOKKAS")) << "the new word is accepted";
        EXPECT_TRUE(service().isWordExists("CAT"));
        EXPECT_EQ(engine->prefs().GetInt("NutCount"), 42);
        EXPECT_EQ(engine->prefs().GetInt("Level.001.StarsCount"), 2);
        EXPECT_FALSE(noticeShown());

        // The start after that only opens it.
        stop();
        arrivals = nullptr;
        start();
        whenReady();
        EXPECT_FALSE(log->contains("making it again"));
        EXPECT_FALSE(log->contains("Database written"));
        EXPECT_TRUE(service().isWordExists("QUOKKAS"));
    }
}

TEST_F(DictionaryTest, AnUnusablePackageLeavesOneDamagedCopyHoweverOftenTheGameStarts) {
    std::ofstream(data / DatabaseController1::kDatabaseName, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    for (int launch = 0; launch < 3; ++launch) {
        stop();
        start();
        EXPECT_TRUE(noticeShown());
        int aside = 0;
        for (const auto& e : fs::directory_iterator(save.path()))
            aside += e.path().filename().string().starts_with("dictionary_english.db.damaged-");
        EXPECT_EQ(aside, 1) << "launch " << launch;
    }
}

}  // namespace
}  // namespace lg
