#pragma once
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lg::defs {

enum class Pos {
    Noun,
    Verb,
    Adjective,
    Adverb
};
inline constexpr std::array<Pos, 4> kAllPos{Pos::Noun, Pos::Verb, Pos::Adjective, Pos::Adverb};
// The short names the card shows: "noun", "verb", "adjective", "adverb".
std::string_view posName(Pos pos);
char posLetter(Pos pos);  // WordNet's letters: n v a r

// One sense of a lemma: its gloss (the definition, without examples) and whether WordNet marks its
// usage as a slur, obscene, vulgar or disparaging.
struct Sense {
    std::string gloss;
    bool flaggedUsage = false;
    bool properName = false;  // the lemma is a name in this sense (Peter, Turkey): not a word of the game
    bool measure = false;     // a unit or a quantity (a mug's contents, a luminance unit): rarely what a word is met as
};

// The longest gloss the maker writes, in bytes: what a card shows whole in its text's box.
inline constexpr std::size_t kLongestGloss = 200;
// A gloss as a card shows it, whole: the gloss itself when it fits, else its leading clauses
// (WordNet parts a gloss's alternatives with "; ") that do; nothing when its first clause is
// longer than a card holds.
std::optional<std::string> wholeGloss(std::string_view gloss);

// WordNet 3.0's database files (/usr/share/wordnet): the index and data of each part of speech
// and the exception lists, read whole. Only single words are kept (no collocations).
class WordNet {
public:
    explicit WordNet(const std::filesystem::path& dir);  // throws std::runtime_error naming the file

    [[nodiscard]] bool has(std::string_view lemma, Pos pos) const;
    // The senses in WordNet's order (most frequent first where it has counts).
    [[nodiscard]] std::vector<Sense> senses(std::string_view lemma, Pos pos) const;
    // How many of the lemma's senses are counted in the tagged texts: 0 when WordNet's order is arbitrary.
    [[nodiscard]] int taggedSenses(std::string_view lemma, Pos pos) const;
    [[nodiscard]] const std::vector<std::string>* exceptions(std::string_view inflected, Pos pos) const;

private:
    struct Lemma {
        std::vector<long> offsets;
        int tagged = 0;
    };
    std::array<std::unordered_map<std::string, Lemma>, 4> index_;
    std::array<std::string, 4> data_;
    std::array<std::unordered_map<std::string, std::vector<std::string>>, 4> exceptions_;
};

// A base form of a word: the lemma WordNet lists and its part of speech.
struct Base {
    std::string lemma;
    Pos pos;
    bool operator==(const Base&) const = default;
};

// The base forms of a word, best first: the word itself where it is a lemma, then WordNet's
// morphology (its exception lists, then its suffix rules), then forms its rules miss (a doubled
// consonant: running, bigger; -ier and -iest: happier; -ied: carried; -ly: happily) and bases
// listed under another part of speech than the rule's.
std::vector<Base> baseForms(const WordNet& wordnet, std::string_view word);

// What is shown for a word, chosen for a family game.
struct Definition {
    std::string word, base;  // base == word when the word is a lemma itself
    Pos pos = Pos::Noun;
    std::string gloss;
};

// The reviewed lists the choice uses (tools/definitions/*.txt and the dictionary's blocklist, one
// entry a line, # comments).
struct Choices {
    std::set<std::string> blocklist;               // the dictionary's blocklist: a gloss with one of them is skipped
    std::vector<std::string> flaggedTerms;         // a gloss holding one of these is skipped
    std::map<std::string, std::string> preferred;  // word -> words of the sense a family player expects
    std::map<std::string, Definition> ownGlosses;  // hand-written: function words and our additions
};
Choices readChoices(const std::filesystem::path& dir, const std::filesystem::path& blocklist);  // throws with file:line

// Whether a gloss may be shown: no flagged term and no blocklisted word in it.
bool glossIsClean(std::string_view gloss, const Choices& choices);

// The definition to show for a dictionary word, or none.
std::optional<Definition> define(const WordNet& wordnet, const Choices& choices, std::string_view word);

}  // namespace lg::defs
