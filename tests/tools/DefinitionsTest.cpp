// The word cards' definitions: WordNet's morphology with the forms its rules miss, and glosses a
// family game can show, checked on WordNet itself and on the definitions the game ships.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "engine/io/RecordedText.h"
#include "engine/io/Resources.h"
#include "tests/support/TempDir.h"
#include "tools/definitions/WordNet.h"

namespace lg::defs {
namespace {

const WordNet& wordnet() {
    static const WordNet kWordNet(LG_WORDNET_DIR);
    return kWordNet;
}

TEST(DefinitionsTest, BaseFormsFollowWordNetAndTheFormsItsRulesMiss) {
    const struct {
        const char* word;
        Base first;
    } cases[] = {
        {"geese", {"goose", Pos::Noun}},
        {"women", {"woman", Pos::Noun}},
        {"boxes", {"box", Pos::Noun}},
        {"ran", {"run", Pos::Verb}},
        {"carried", {"carry", Pos::Verb}},
        {"hoping", {"hope", Pos::Verb}},
        {"running", {"run", Pos::Verb}},
        {"stopped", {"stop", Pos::Verb}},
        {"bigger", {"big", Pos::Adjective}},
        {"happier", {"happy", Pos::Adjective}},
        {"happiest", {"happy", Pos::Adjective}},
        {"spoke", {"speak", Pos::Verb}},
        {"cracker", {"cracker", Pos::Noun}},  // a cracker is no form of crack
        {"cat", {"cat", Pos::Noun}},
    };
    for (const auto& c : cases) {
        const auto bases = baseForms(wordnet(), c.word);
        ASSERT_FALSE(bases.empty()) << c.word;
        EXPECT_EQ(bases.front().lemma, c.first.lemma) << c.word;
        EXPECT_EQ(bases.front().pos, c.first.pos) << c.word;
    }
    EXPECT_TRUE(baseForms(wordnet(), "qzxv").empty());
}

TEST(DefinitionsTest, GlossesWithFlaggedTermsOrBlockedWordsAreNotShown) {
    Choices choices;
    choices.flaggedTerms = {"ethnic slur", "vulgar", "erotic*"};
    choices.blocklist = {"badword"};
    const std::pair<const char*, bool> cases[] = {
        {"a small domesticated feline", true},
        {"(ethnic slur) offensive name for someone", false},
        {"Vulgar term for a thing", false},
        {"an erotically charged scene", false},  // erotic* begins the word
        {"heterotic string", true},              // ...but only at a word's start
        {"someone who says badword", false},
        {"badwords", true},  // the blocklist takes whole words
    };
    for (const auto& [gloss, clean] : cases) EXPECT_EQ(glossIsClean(gloss, choices), clean) << gloss;
}

// A card shows its gloss whole: a long one is told by its leading clauses, never cut in a clause.
TEST(DefinitionsTest, AGlossIsShownWholeOrByItsLeadingClauses) {
    const std::string clause(120, 'a');
    const struct {
        std::string gloss;
        std::optional<std::string> shown;
    } cases[] = {
        {"a small domesticated feline", "a small domesticated feline"},
        {clause + "; " + clause, clause},                     // the second clause would not fit
        {clause + "; b; " + clause, clause + "; b"},          // as many clauses as fit
        {std::string(kLongestGloss + 1, 'x'), std::nullopt},  // one clause longer than a card holds
    };
    for (const auto& c : cases) EXPECT_EQ(wholeGloss(c.gloss), c.shown) << c.gloss.size();
}

TEST(DefinitionsTest, AListLineWithoutItsFieldsNamesItsFileAndLine) {
    test::TempDir dir;
    for (const char* name : {"flagged-terms.txt", "preferred-senses.txt", "blocklist.txt"}) std::ofstream(dir / name) << "# none\n";
    std::ofstream(dir / "glosses.txt") << "# ours\napp\tnoun\ta program for a phone\nwifi noun no tabs\n";
    try {
        readChoices(dir.path(), dir / "blocklist.txt");
        FAIL() << "a line without tabs is refused";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("glosses.txt:3:"), std::string::npos) << e.what();
    }
}

// Senses WordNet files under its usage domains "ethnic slur", "disparagement" and "obscenity"
// are never shown, even where their gloss reads as harmless and no reviewed list would stop it.
TEST(DefinitionsTest, SensesWordNetMarksAsSlursOrObsceneAreNeverChosen) {
    const Choices none;  // no flagged terms, no blocklist: only WordNet's own marks decide
    for (const char* word : {"blackamoor", "chickenshit"}) {
        SCOPED_TRACE(word);
        const auto bases = baseForms(wordnet(), word);
        ASSERT_FALSE(bases.empty());
        const auto senses = wordnet().senses(bases.front().lemma, bases.front().pos);
        ASSERT_FALSE(senses.empty());
        for (const Sense& sense : senses) {
            EXPECT_TRUE(sense.flaggedUsage) << sense.gloss;
            EXPECT_TRUE(glossIsClean(sense.gloss, none)) << "the mark alone keeps it out: " << sense.gloss;
        }
        const auto chosen = define(wordnet(), none, word);
        EXPECT_FALSE(chosen) << chosen->gloss;
    }
    const auto boy = wordnet().senses("boy", Pos::Noun);
    EXPECT_TRUE(std::any_of(boy.begin(), boy.end(), [](const Sense& s) { return s.flaggedUsage; })) << "one sense of boy is a slur";
    EXPECT_FALSE(boy.front().flaggedUsage) << "the everyday one is not";
    const auto chosen = define(wordnet(), none, "boy");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->gloss, boy.front().gloss);
}

// The shipped definitions: words whose WordNet senses include slurs, obscene or sexual ones, or
// whose first sense is not the everyday one, each with the gloss a family player sees.
TEST(DefinitionsTest, TheShippedCardsShowNoFlaggedGloss) {
    const auto shipped = std::filesystem::path(LG_TEST_DATA_DIR) / "dictionary" / "definitions.txt";
    std::ifstream in(shipped);
    ASSERT_TRUE(in) << "definitions.txt is built with the game's data";
    const auto text = readFile(shipped);
    ASSERT_TRUE(text);
    EXPECT_EQ(checkRecord(*text).outcome, RecordCheck::Outcome::Whole) << "its first line records the rest";
    std::map<std::string, std::pair<std::string, std::string>> lines;  // word -> base, gloss
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const auto t1 = line.find('\t'), t2 = line.find('\t', t1 + 1), t3 = line.find('\t', t2 + 1);
        ASSERT_NE(t3, std::string::npos) << line;
        lines[line.substr(0, t1)] = {line.substr(t1 + 1, t2 - t1 - 1), line.substr(t3 + 1)};
    }
    std::vector<std::string> formsOfThemselves;
    for (const auto& [word, line] : lines)
        if (line.first == word) formsOfThemselves.push_back(word);
    EXPECT_TRUE(formsOfThemselves.empty()) << formsOfThemselves.size() << " words given as a form of themselves, the first "
                                           << formsOfThemselves.front();
    for (const char* word : {"cat", "goose", "run", "happy", "the"}) {
        ASSERT_TRUE(lines.contains(word)) << word;
        EXPECT_EQ(lines[word].first, "") << word << " is a base word: its card says no \"a form of\"";
    }
    for (const char* word : {"blackamoor", "chickenshit"}) EXPECT_FALSE(lines.contains(word)) << word;
    const auto glossOf = [&](const std::string& word) {
        auto it = lines.find(word);
        if (it == lines.end()) return std::string();
        if (it->second.second.empty() && lines.contains(it->second.first)) return lines[it->second.first].second;
        return it->second.second;
    };
    const char* flagged[] = {"slur", "offensive", "obscene", "vulgar", "disparag", "derogat", "sexual", "penis", "genital", "homosexual",
                             "prostitut", "intercourse", "contempt"};
    const char* words[] = {"black", "boy", "bull", "dike", "dirt", "fagot", "fairy", "guinea", "nip", "paddy", "pansy", "peter",
                           "queen", "screw", "shaft", "sob", "spade", "suit", "taco", "tool", "frog", "cracker", "cock", "tart",
                           "pussy", "ass", "bitch", "dyke", "fruit", "honky", "jap", "nigger", "gay", "fag", "ho", "hooker"};
    for (const char* word : words) {
        std::string gloss = glossOf(word);
        for (char& c : gloss) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (const char* term : flagged) EXPECT_EQ(gloss.find(term), std::string::npos) << word << ": " << gloss;
    }
    EXPECT_NE(glossOf("queen").find("sovereign"), std::string::npos) << "the everyday sense: " << glossOf("queen");
    // Cards that say what the thing is, in its everyday sense: a unit or an amount is not what
    // a word of arbitrary sense order is taken as, and a gloss that never names its thing is ours.
    const std::pair<const char*, const char*> everyday[] = {
        {"deer", "animal"},
        {"gut", "stomach"},
        {"nit", "egg"},
        {"mug", "handle"},
        {"keg", "cask"},
        {"fen", "wet land"},
        {"fin", "fish"},
        {"van", "truck"},
        {"bike", "wheels"},
        {"his", "belonging"},
        {"her", "woman"},
        {"mole", "mammal"},
        {"soda", "drink"},
    };
    for (const auto& [word, part] : everyday) EXPECT_NE(glossOf(word).find(part), std::string::npos) << word << ": " << glossOf(word);
    std::size_t cut = 0, tooLong = 0;
    std::string firstCut;
    for (const auto& [word, line] : lines) {
        const std::string& gloss = line.second;
        if (gloss.ends_with("…")) {
            if (!cut++) firstCut = word;
        }
        tooLong += gloss.size() > kLongestGloss;
    }
    EXPECT_EQ(cut, 0u) << "glosses are whole, the first cut: " << firstCut;
    EXPECT_EQ(tooLong, 0u);
    EXPECT_NE(glossOf("ace").find("skilled"), std::string::npos) << glossOf("ace");
    EXPECT_EQ(glossOf("geese"), glossOf("goose")) << "a form shares its base's gloss";
    EXPECT_FALSE(glossOf("the").empty()) << "function words have glosses of our own";
}

}  // namespace
}  // namespace lg::defs
