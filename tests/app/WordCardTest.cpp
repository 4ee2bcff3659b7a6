// The word cards' look-up: a word's own gloss, a form that shares its base's, a word with none,
// the file missing, empty, damaged, cut short, with CR LF line ends or an endless gloss, or still
// on its way.
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "app/Definitions.h"
#include "engine/io/Log.h"
#include "engine/io/RecordedText.h"
#include "engine/io/Resources.h"
#include "tests/support/FakeArrivals.h"
#include "tests/support/TempDir.h"

namespace lg {
namespace {

// The stream is a temporary, so the file is flushed and closed before this returns and a reader
// built next sees it all. Binary mode keeps the bytes exactly as given, which the tests on
// records, cuts and CR LF ends depend on.
void writeDefinitions(const std::filesystem::path& dir, const std::string& text) {
    std::filesystem::create_directories(dir / "dictionary");
    std::ofstream(dir / "dictionary" / "definitions.txt", std::ios::binary) << text;
}

// Asks one small file about every kind of word. Asking in capitals finds the lower-case line, and
// a word that merely resembles a listed one ("zebras" beside "zebra") gets no gloss, as does the
// empty string.
TEST(WordCardTest, AWordItsFormsAndAWordWithoutAGloss) {
    test::TempDir dir;
    // Four fields parted by tabs: word, base, part of speech, gloss. "geese" leaves its gloss
    // empty and must take the one of "goose", while "ran" brings its own though its base "run" has
    // no line. The words stand in ascending order, and there is no record line, which the reader
    // accepts.
    writeDefinitions(dir.path(),
                     "# made by a tool\n"
                     "geese\tgoose\tn\t\n"
                     "goose\t\tn\ta large water bird\n"
                     "ran\trun\tv\tmove fast on foot\n"
                     "zebra\t\tn\ta striped horse\n");
    Log log;
    Resources resources(dir.path());
    Definitions definitions(resources, log);
    const struct {
        const char* asked;
        WordCard::Status status;
        const char* base;
        const char* part;
        const char* glossLine;
        const char* formLine;
    } cases[] = {
        {"goose", WordCard::Status::Defined, "", "noun", "a large water bird", ""},
        {"GEESE", WordCard::Status::Defined, "goose", "noun", "a large water bird", "a form of goose"},
        {"ran", WordCard::Status::Defined, "run", "verb", "move fast on foot", "a form of run"},
        {"zebra", WordCard::Status::Defined, "", "noun", "a striped horse", ""},
        {"cat", WordCard::Status::NoGloss, "", "", "A valid word", ""},
        {"zebras", WordCard::Status::NoGloss, "", "", "A valid word", ""},
        {"", WordCard::Status::NoGloss, "", "", "A valid word", ""},
    };
    for (const auto& c : cases) {
        const WordCard card = definitions.lookUp(c.asked);
        EXPECT_EQ(card.status, c.status) << c.asked;
        EXPECT_EQ(card.base, c.base) << c.asked;
        EXPECT_EQ(card.partOfSpeech, c.part) << c.asked;
        EXPECT_EQ(card.glossLine(), c.glossLine) << c.asked;
        EXPECT_EQ(card.formLine(), c.formLine) << c.asked;
    }
}

// As definition_maker writes them: the record of the lines first.
std::string recorded(const std::string& body) { return recordLineOf(body) + body; }

// The words are in order, so only the record can give away a change. The tail matters too: the
// table below overwrites the eighth byte from the end, the "s" of "makes", which leaves the length
// and the line format as they were.
const std::string kInsects = "# two insects\nant\t\tn\tan insect that lives in a colony\nbee\t\tn\tan insect that makes honey\n";

// Each row spoils the whole file: even "bee", whose line stands before the fault in several rows,
// comes back as Missing rather than with its gloss. Missing differs from NoGloss, which means the
// file was read but has no line for the word, though both cards say "A valid word".
TEST(WordCardTest, AMissingEmptyOrDamagedFileIsReportedByItsTruePathAndTheCardsSayAValidWord) {
    const struct {
        const char* name;
        // No value means that no file is written at all; an empty string writes a file of zero
        // bytes, which has a report of its own.
        std::optional<std::string> text;
        bool inGameData;  // in the game's own data, under a data folder laid over it
        const char* report;
    } cases[] = {
        {"missing", std::nullopt, false, "dictionary/definitions.txt: not found in "},
        {"out of order", "bee\t\tn\tan insect\nant\t\tn\tanother insect\n", false, "definitions.txt:2: not a definition line in order"},
        {"a line without its fields", "bee\t\tn\tan insect\ncow an animal\n", false, "definitions.txt:2: not a definition line in order"},
        {"damaged, in the game's data", "bee\t\tn\tan insect\nant\t\tn\tanother insect\n", true, "definitions.txt:2: not a definition line in order"},
        {"empty", "", false, "definitions.txt: the file is empty"},
        {"empty, in the game's data", "", true, "definitions.txt: the file is empty"},
        {"comments only", "# nothing yet\n\n", false, "definitions.txt: it holds no definition lines"},
        {"one byte changed", [] { std::string t = recorded(kInsects); t[t.size() - 8] = 'X'; return t; }(), false,
         "definitions.txt: damaged (its contents differ from their record"},
        {"a byte more", recorded(kInsects) + "\n", false, "definitions.txt: damaged (its contents differ from their record"},
        {"its record line damaged", "# record: 12" + kInsects, false, "definitions.txt: damaged (its first line is not a whole record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir own, game;
        // The other folder stays empty, so with inGameData set the look-up has to fall through to
        // the game's data, and the report must then name the path there.
        const test::TempDir& holder = c.inGameData ? game : own;
        if (c.text) writeDefinitions(holder.path(), *c.text);
        Log log;
        // The capture starts before the Definitions exist, so a report is caught whether it comes
        // while they are built or at the first look-up.
        LogCapture capture(log);
        Resources resources(own.path(), game.path());
        Definitions definitions(resources, log);
        const WordCard card = definitions.lookUp("bee");
        EXPECT_EQ(card.status, WordCard::Status::Missing);
        EXPECT_EQ(card.glossLine(), "A valid word");
        // A second look-up of another word must meet the same failure without a second report,
        // which the count of one line below confirms.
        EXPECT_EQ(definitions.lookUp("ant").status, WordCard::Status::Missing);
        // An ASSERT, since the next line takes element 0 and must not run on an empty list.
        ASSERT_EQ(capture.lines().size(), 1u) << "reported once";
        const std::string& line = capture.lines()[0];
        EXPECT_NE(line.find(c.report), std::string::npos) << line;
        if (c.text) {
            EXPECT_NE(line.find((holder / "dictionary" / "definitions.txt").string()), std::string::npos) << "the file that was read: " << line;
        } else {
            EXPECT_NE(line.find(own.path().string()), std::string::npos) << line;
            EXPECT_NE(line.find(game.path().string()), std::string::npos) << "looked for in both folders: " << line;
        }
    }
}

// Cut anywhere, inside a gloss or between lines: the cut is reported, the whole lines before it
// keep their glosses, and no card shows a gloss cut short.
TEST(WordCardTest, AFileCutShortAnywhereIsReportedAndNoCardShowsAPartOfAGloss) {
    // The body comes to 3839 bytes: 17 for the comment line, then 78 definitions of 49 bytes each
    // (3 for the word, 4 for the tabs and the part of speech, 41 for the gloss, 1 for the line
    // feed).
    std::string body = "# made by a tool\n";
    std::vector<std::pair<std::string, std::string>> words;  // word, gloss
    // The outer letter changes slowest, giving baa, bam, baz, bba and so on to bzz. That is
    // ascending order, which the reader demands; swapping the loops would get the file refused for
    // its order instead of its cut.
    for (char a = 'a'; a <= 'z'; ++a)
        for (char b : {'a', 'm', 'z'}) {
            const std::string word = std::string("b") + a + b, gloss = "the gloss of " + word + ", a word of three letters";
            words.emplace_back(word, gloss);
            body += word + "\t\tn\t" + gloss + "\n";
        }
    const std::string whole = recorded(body);
    // A fixed seed, so a failing cut comes back on the next run with the same standard library.
    std::mt19937 random(30);
    for (int cut = 0; cut < 60; ++cut) {
        // From 1 to one byte short of the whole: size 0 would be the empty file, which has a
        // different report, and the full size would be no cut.
        const std::size_t size = std::uniform_int_distribution<std::size_t>(1, whole.size() - 1)(random);
        SCOPED_TRACE("cut at " + std::to_string(size) + " of " + std::to_string(whole.size()));
        test::TempDir dir;
        writeDefinitions(dir.path(), whole.substr(0, size));
        Log log;
        LogCapture capture(log);
        Resources resources(dir.path());
        Definitions definitions(resources, log);
        int shown = 0;
        for (const auto& [word, gloss] : words) {
            const WordCard card = definitions.lookUp(word);
            // The 5 counts the two tabs, the "n", the third tab and the line feed. A 49-byte line
            // starting at offset 100 ends at 149, so a cut at 149 keeps it whole and one at 148
            // takes its line feed.
            const bool wholeLine = whole.find(word + "\t\tn\t" + gloss + "\n") + word.size() + gloss.size() + 5 <= size;
            // Any gloss shown must be the full one, even for the line the cut runs through. That
            // line may lose its gloss, but it may not show part of it.
            if (card.status == WordCard::Status::Defined) {
                EXPECT_EQ(card.gloss, gloss) << word;
                ++shown;
            }
            // Missing is let through because a cut before the first definition makes the whole
            // file unusable. Otherwise a whole line before the cut must still give its gloss, so a
            // NoGloss card fails here.
            if (wholeLine && card.status != WordCard::Status::Missing) {
                EXPECT_EQ(card.gloss, gloss) << word << " lies before the cut";
            }
        }
        // One report for the file, although 78 words were looked up.
        ASSERT_EQ(capture.lines().size(), 1u);
        const std::string& line = capture.lines()[0];
        EXPECT_NE(line.find((dir / "dictionary" / "definitions.txt").string()), std::string::npos) << line;
        if (shown > 0) {
            EXPECT_NE(line.find("cut short"), std::string::npos) << line;
            // The report counts bytes after the record line. With that line's line feed at index
            // 30, a cut at 1000 leaves 1000 - 30 - 1 = 969 bytes of the 3839. The subtraction
            // cannot wrap here, as a gloss was shown and the cut therefore lies beyond the record
            // line.
            EXPECT_NE(line.find(std::to_string(size - whole.find('\n') - 1) + " bytes of the " + std::to_string(body.size()) + " bytes"),
                      std::string::npos)
                << line;
        } else {
            EXPECT_NE(line.find("the word cards show no glosses"), std::string::npos) << "cut before its first definition: " << line;
        }
    }
    // The uncut file as a control: its very last word is found and nothing is logged, so the
    // reports above come from the cuts alone.
    test::TempDir dir;
    writeDefinitions(dir.path(), whole);
    Log log;
    LogCapture capture(log);
    Resources resources(dir.path());
    Definitions definitions(resources, log);
    EXPECT_EQ(definitions.lookUp("bzz").gloss, words.back().second);
    EXPECT_TRUE(capture.lines().empty()) << "a whole file reads without a word said";
}

// A copy whose line ends became CR LF (an editor, a checkout) reads as written: no carriage
// return in any gloss, a form's gloss taken from its base included, and its record still holds.
TEST(WordCardTest, CarriageReturnsBeforeLineFeedsAreNotPartOfAnyGloss) {
    // The record is worked out over the text with plain line feeds and the carriage returns go in
    // afterwards, so it holds only if the reader leaves them out of its check.
    std::string text = recorded("# made by a tool\ngeese\tgoose\tn\t\ngoose\t\tn\ta large water bird\nran\trun\tv\tmove fast on foot\n");
    // Each insertion moves the line feed one place on, so the search resumes two past the old
    // position. With the line feed at 2, the carriage return takes 2, the line feed 3, and the
    // search goes on from 4; resuming at 3 would find the same one forever.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) text.insert(at, "\r");
    test::TempDir dir;
    writeDefinitions(dir.path(), text);
    Log log;
    LogCapture capture(log);
    Resources resources(dir.path());
    Definitions definitions(resources, log);
    // "geese" is the delicate one: its empty gloss field is followed directly by the carriage
    // return, which, if kept, would count as a gloss and hide the one from "goose".
    const std::pair<const char*, const char*> cases[] = {{"goose", "a large water bird"}, {"geese", "a large water bird"}, {"ran", "move fast on foot"}};
    for (const auto& [word, gloss] : cases) {
        const WordCard card = definitions.lookUp(word);
        EXPECT_EQ(card.status, WordCard::Status::Defined) << word;
        EXPECT_EQ(card.glossLine(), gloss) << word;
    }
    EXPECT_EQ(definitions.lookUp("geese").formLine(), "a form of goose");
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(capture.lines().empty()) << capture.lines().front();
}

// A gloss of a megabyte (or of one endless word) is cut to what a card can show when the file is
// read, with its line named; the lines after it read as usual.
TEST(WordCardTest, AnOverlongGlossIsCutWhenReadAndItsLineLogged) {
    // One text has a space every five bytes and the other has none, so the cut is tried both where
    // a word end is near and where there is none to find. They come to 200000 × 5 = 1000000 and
    // 100000 × 2 = 200000 bytes, the sizes the log must name.
    std::string words, letters;
    for (int i = 0; i < 200000; ++i) words += "word ";
    for (int i = 0; i < 100000; ++i) letters += "\xC3\xA9";  // é, two bytes each
    test::TempDir dir;
    writeDefinitions(dir.path(), recorded("# made by a tool\nant\t\tn\t" + words + "\nbee\t\tn\t" + letters +
                                          "\ncow\t\tn\ta farm animal\ncows\tcow\tn\t\n"));
    Log log;
    LogCapture capture(log);
    Resources resources(dir.path());
    Definitions definitions(resources, log);
    for (const char* word : {"ant", "bee"}) {
        SCOPED_TRACE(word);
        const std::string gloss = definitions.lookUp(word).gloss;
        EXPECT_LE(gloss.size(), 300u);
        // The lower bound catches a cut that goes back looking for a space, finds none in the
        // endless word and leaves almost nothing.
        EXPECT_GE(gloss.size(), 150u) << "as much as a card shows";
        EXPECT_TRUE(gloss.ends_with("…")) << gloss;
        const std::string before = gloss.substr(0, gloss.size() - std::string("…").size());
        // What stands before the ellipsis must be the unchanged start of the source text, and for
        // "ant" no space may be left hanging in front of the ellipsis.
        EXPECT_TRUE(std::string(word) == "ant" ? (words.starts_with(before) && before.back() != ' ') : letters.starts_with(before))
            << "the gloss's beginning, cut between words or whole characters: " << before;
    }
    EXPECT_EQ(definitions.lookUp("cows").gloss, "a farm animal");
    EXPECT_TRUE(capture.contains("definitions.txt:3: a gloss of 1000000 bytes"));
    EXPECT_TRUE(capture.contains("definitions.txt:4: a gloss of 200000 bytes"));
    // Just the two cuts are logged: an overlong gloss does not count as damage, and looking the
    // words up adds nothing.
    EXPECT_EQ(capture.lines().size(), 2u);
}

TEST(WordCardTest, DefinitionsOnTheirWayAreAskedForAndShownOnceTheyCome) {
    test::TempDir dir;
    Log log;
    Resources resources(dir.path());
    test::FakeArrivals arrivals;
    const std::string file = (dir / "dictionary" / "definitions.txt").string();
    // Arrivals are matched by the path as a string, so this has to be spelled just as the look-up
    // spells it.
    arrivals.onTheWay.insert(file);
    resources.setArrivals(&arrivals);
    Definitions definitions(resources, log);
    const WordCard waiting = definitions.lookUp("bee");
    EXPECT_EQ(waiting.status, WordCard::Status::Coming);
    EXPECT_EQ(waiting.glossLine(), "The definitions are on their way…");
    // The look-up itself has to ask for the file; waiting alone would not show that it was wanted.
    EXPECT_TRUE(arrivals.wasWanted(file));
    // The file is in place before it leaves the list, so it is at no point both absent and not
    // expected, which would make it Missing.
    writeDefinitions(dir.path(), "bee\t\tn\tan insect that makes honey\n");
    arrivals.onTheWay.clear();
    // The same Definitions object answers now, so a Coming result must not be remembered: each
    // look-up has to try again until the file is there.
    EXPECT_EQ(definitions.lookUp("bee").gloss, "an insect that makes honey");
}

}  // namespace
}  // namespace lg
