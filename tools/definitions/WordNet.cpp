/*
 * Looks up short definitions for single words in WordNet's text files. The constructor loads the
 * index, data and exception files of each part of speech; the index gives the byte offsets at
 * which senses later reads the data text. define ties it together: our own glosses first, then the
 * word's base forms in the order baseForms ranks them, and for each base the first sense that
 * passes the checks and fits the length. The order of the candidates therefore decides the result,
 * both among bases and among senses. The reviewed lists from readChoices steer or veto those
 * picks.
 */
#include "tools/definitions/WordNet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <stdexcept>

#include "engine/io/Resources.h"

namespace lg::defs {

namespace {

// Indexed by at(pos), so the order must follow the values of Pos, as it must in kRules, posLetter
// and posName.
constexpr std::array<const char*, 4> kFileNames{"noun", "verb", "adj", "adv"};

std::size_t at(Pos pos) { return static_cast<std::size_t>(pos); }

// A missing file throws, so a WordNet object never exists with part of its files.
std::string readWhole(const std::filesystem::path& file) {
    auto text = readFile(file);
    if (!text) throw std::runtime_error(file.string() + ": cannot be read (is wordnet-base installed?)");
    return std::move(*text);
}

// Runs of spaces give no empty tokens, so token positions can be counted on. The tokens are views
// into the line and last only as long as its text.
std::vector<std::string_view> split(std::string_view line) {
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// A last line without a newline is still handed on, and a final newline adds no empty line after
// it. Empty lines in between do reach the callback.
template <typename Each>
void forEachLine(std::string_view text, Each each) {
    std::size_t from = 0;
    while (from < text.size()) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(from, end - from));
        from = end + 1;
    }
}

// Turns away capitals, digits, hyphens and the underscores WordNet puts between the words of a
// phrase, as in ice_cream.
bool singleWord(std::string_view lemma) {
    return !lemma.empty() && std::all_of(lemma.begin(), lemma.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The usage domains a family game leaves out: WordNet's synsets "ethnic slur", "disparagement"
// and "obscenity" (its members point to them with ";u").
const std::set<std::string_view> kFlaggedDomains{"06718862", "06717170", "07124340"};

// The definition part of a gloss: before its first quoted example, without a trailing "; ".
std::string definitionOf(std::string_view gloss) {
    // For example, the gloss: a small cup; "he filled the cup" is cut at the quote, and the loop
    // below then strips the space and the semicolon, leaving: a small cup.
    if (const auto quote = gloss.find('"'); quote != std::string_view::npos) gloss = gloss.substr(0, quote);
    while (!gloss.empty() && (gloss.back() == ' ' || gloss.back() == ';' || gloss.back() == '\r')) gloss.remove_suffix(1);
    return std::string(gloss);
}

// The letter y counts as a consonant here.
bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// The word must be longer than the ending, so taking the ending off never leaves an empty stem:
// "ed" itself does not end with "ed".
bool endsWith(std::string_view word, std::string_view end) {
    return word.size() > end.size() && word.substr(word.size() - end.size()) == end;
}

// Swaps one ending for another: {"ies", "y"} turns berries into berry. An empty second part just
// drops the ending.
struct Rule {
    std::string_view from, to;
};
// WordNet's own detachment rules, by part of speech.
const std::array<std::vector<Rule>, 4> kRules{{
    {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
    {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}},
    {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}},
    {},
}};
// Forms the rules above miss: a doubled final consonant, -ier/-iest/-ied and -ly.
const std::vector<Rule> kMoreRules{{"ier", "y"}, {"iest", "y"}, {"ied", "y"}, {"ily", "y"}, {"ly", ""}};

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Reads a reviewed list: its lines without comments and blank lines, each with its line number.
std::vector<std::pair<int, std::string>> listLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::vector<std::pair<int, std::string>> lines;
    std::string line;
    // The number goes up for skipped lines too, so error messages point at the real line of the
    // file. Only a # in the first column marks a comment.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        lines.emplace_back(number, line);
    }
    return lines;
}

// An empty field between two tabs is kept, but one after a last tab is not: a line ending in a tab
// has one field fewer than its tabs suggest, and fieldsOf then refuses it if that leaves it short.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    return fields;
}

// Matches the full lower-case names of posName exactly, so "Noun" or "n" gives nothing.
std::optional<Pos> posNamed(std::string_view name) {
    for (Pos pos : kAllPos)
        if (posName(pos) == name) return pos;
    return std::nullopt;
}

// Every stem a suffix rule gives: a doubled consonant undone (running, bigger, stopped),
// -ier/-iest/-ied, -ly, then WordNet's rules of every part of speech.
std::vector<std::string> stemsOf(std::string_view word) {
    std::vector<std::string> stems;
    for (std::string_view suffix : {"ing", "ed", "er", "est"}) {
        if (!endsWith(word, suffix)) continue;
        const std::string stem(word.substr(0, word.size() - suffix.size()));
        // For running, the stem is runn, and dropping one n gives run. Doubled vowels stay, so
        // seeing does not become se here. At least three letters are needed, so that two or more
        // remain.
        if (stem.size() >= 3 && stem.back() == stem[stem.size() - 2] && !isVowel(stem.back())) stems.push_back(stem.substr(0, stem.size() - 1));
    }
    // Stems are not looked up here, so many are no words at all, and the same one can appear
    // twice: stopped also gives stoppe and stopp. Callers must check each against an index or a
    // list.
    const auto detach = [&](const Rule& rule) {
        if (endsWith(word, rule.from)) stems.push_back(std::string(word.substr(0, word.size() - rule.from.size())) + std::string(rule.to));
    };
    for (const Rule& rule : kMoreRules) detach(rule);
    for (const auto& rules : kRules)
        for (const Rule& rule : rules) detach(rule);
    return stems;
}

}  // namespace

// Shortens a gloss only between its clauses, at the last "; " that keeps it within kLongestGloss.
// With a limit of 20, "a long chair; used outdoors" would become "a long chair". A long gloss
// without such a break gives nothing, and define then passes over that sense rather than show half
// a sentence. Lengths are in bytes.
std::optional<std::string> wholeGloss(std::string_view gloss) {
    if (gloss.size() <= kLongestGloss) return std::string(gloss);
    std::size_t end = 0;
    for (std::size_t at = gloss.find("; "); at != std::string_view::npos && at <= kLongestGloss; at = gloss.find("; ", at + 2)) end = at;
    if (end == 0) return std::nullopt;
    return std::string(gloss.substr(0, end));
}

// The letters stand in the order of Pos.
char posLetter(Pos pos) { return "nvar"[at(pos)]; }

std::string_view posName(Pos pos) {
    static constexpr std::array<std::string_view, 4> kNames{"noun", "verb", "adjective", "adverb"};
    return kNames[at(pos)];
}

// Loads everything up front, so later lookups read no files. A count or offset in the index that
// is not a number throws out of the constructor.
WordNet::WordNet(const std::filesystem::path& dir) {
    for (Pos pos : kAllPos) {
        const std::string name = kFileNames[at(pos)];
        const std::string index = readWhole(dir / ("index." + name));
        auto& lemmas = index_[at(pos)];
        forEachLine(index, [&](std::string_view line) {
            if (line.empty() || line[0] == ' ') return;  // the licence at the top
            const auto t = split(line);
            // An index line holds the lemma, its part of speech, the synset count, the pointer
            // count, the pointer symbols, two sense counts and then the offsets. Phrases and names
            // with other characters are skipped.
            if (t.size() < 6 || !singleWord(t[0])) return;
            const int synsets = std::stoi(std::string(t[2])), pointers = std::stoi(std::string(t[3]));
            // The pointer symbols vary in number, so the offsets' place has to be worked out: with
            // 2 pointers they begin at token 8, and the tagged count is token 7.
            const std::size_t first = 4 + static_cast<std::size_t>(pointers) + 2;
            if (t.size() < first + static_cast<std::size_t>(synsets)) return;
            Lemma lemma;
            lemma.tagged = std::stoi(std::string(t[first - 1]));
            // The order is kept, because WordNet lists the most frequent senses first where it has
            // counts, and define takes the first that fits.
            for (int i = 0; i < synsets; ++i) lemma.offsets.push_back(std::stol(std::string(t[first + static_cast<std::size_t>(i)])));
            lemmas.emplace(std::string(t[0]), std::move(lemma));
        });
        // Kept whole and unchanged, since the offsets are byte positions in this very text.
        // Trimming or converting it would make senses read from the wrong places.
        data_[at(pos)] = readWhole(dir / ("data." + name));
        const std::string exc = readWhole(dir / (name + ".exc"));
        forEachLine(exc, [&](std::string_view line) {
            const auto t = split(line);
            if (t.size() < 2 || !singleWord(t[0])) return;
            // An exception line gives the inflected form and then one or more bases. If a form is
            // listed again, its bases are added to those already there.
            auto& bases = exceptions_[at(pos)][std::string(t[0])];
            for (std::size_t i = 1; i < t.size(); ++i)
                if (singleWord(t[i])) bases.emplace_back(t[i]);
        });
    }
}

// The lookup is exact, so the lemma must be in lower case.
bool WordNet::has(std::string_view lemma, Pos pos) const { return index_[at(pos)].contains(std::string(lemma)); }

// Gives 0 both for an unknown lemma and for one whose senses were never counted. define takes 0 as
// a sign that the order of the senses means little.
int WordNet::taggedSenses(std::string_view lemma, Pos pos) const {
    const auto it = index_[at(pos)].find(std::string(lemma));
    return it == index_[at(pos)].end() ? 0 : it->second.tagged;
}

// Null when the form is not listed under this part of speech. The pointer leads into this object's
// own map, so it must not outlive the object.
const std::vector<std::string>* WordNet::exceptions(std::string_view inflected, Pos pos) const {
    const auto it = exceptions_[at(pos)].find(std::string(inflected));
    return it == exceptions_[at(pos)].end() ? nullptr : &it->second;
}

// Reads each synset's line anew from the data text, in index order. It marks doubtful senses but
// does not drop them: that choice is left to define.
std::vector<Sense> WordNet::senses(std::string_view lemma, Pos pos) const {
    std::vector<Sense> out;
    const auto it = index_[at(pos)].find(std::string(lemma));
    if (it == index_[at(pos)].end()) return out;
    const std::string& data = data_[at(pos)];
    for (long offset : it->second.offsets) {
        // An offset outside the data, or below a line without a gloss, costs only that one sense,
        // not the whole lemma.
        if (offset < 0 || static_cast<std::size_t>(offset) >= data.size()) continue;
        std::size_t end = data.find('\n', static_cast<std::size_t>(offset));
        if (end == std::string::npos) end = data.size();
        const std::string_view line(data.data() + offset, end - static_cast<std::size_t>(offset));
        const std::size_t bar = line.find(" | ");
        if (bar == std::string_view::npos) continue;
        Sense sense;
        sense.gloss = definitionOf(line.substr(bar + 3));
        // The pointers: after the words (their count in hex), "sym offset pos source/target" each.
        const auto t = split(line.substr(0, bar));
        // The lexicographer file: 23 is noun.quantity (units, measures, amounts held).
        if (t.size() > 1 && t[1] == "23") sense.measure = true;
        if (t.size() > 4) {
            // The word count is in hex, unlike the pointer count further on: 0a means 10 words.
            // Each word takes two tokens, itself and a number, so the pointer count is then token
            // 4 + 20 = 24.
            const std::size_t words = std::stoul(std::string(t[3]), nullptr, 16);
            const std::size_t count = 4 + 2 * words;
            for (std::size_t w = 0; w < words && 4 + 2 * w < t.size(); ++w) {
                const std::string_view member = t[4 + 2 * w];
                // A member that equals the lemma but for its capitals marks a name, as Turkey does
                // for turkey. Other members of the synset do not count.
                if (lower(member) == lemma && member != lower(member)) sense.properName = true;
            }
            if (t.size() > count) {
                const std::size_t pointers = std::stoul(std::string(t[count]));
                // Each pointer takes four tokens. With one word, the pointer count is token 6, the
                // first symbol token 7 and its target token 8, the next symbol token 11. The bound
                // keeps both tokens read here inside a line that ends early.
                for (std::size_t p = 0; p < pointers && count + 1 + 4 * p + 1 < t.size(); ++p)
                    if (t[count + 1 + 4 * p] == ";u" && kFlaggedDomains.contains(t[count + 2 + 4 * p])) sense.flaggedUsage = true;
            }
        }
        out.push_back(std::move(sense));
    }
    return out;
}

// Lists each lemma and part of speech the word may be a form of, likeliest first. Surer sources
// come before looser ones: the word itself, the exception lists, the rules of the matching part of
// speech, then stems under any part of speech. define stops at the first base that gives a sense,
// so moving a step changes definitions.
std::vector<Base> baseForms(const WordNet& wordnet, std::string_view word) {
    std::vector<Base> out;
    // Only lemmas WordNet has under that part of speech get in, and a repeat keeps its earlier,
    // better place.
    const auto add = [&](std::string_view lemma, Pos pos) {
        if (lemma.empty() || !wordnet.has(lemma, pos)) return;
        Base base{std::string(lemma), pos};
        if (std::find(out.begin(), out.end(), base) == out.end()) out.push_back(std::move(base));
    };
    // The word itself, its parts of speech in the order of how often their senses are met.
    std::vector<Pos> own(kAllPos.begin(), kAllPos.end());
    // The sort is stable, so parts of speech with equal counts stay in the order of kAllPos.
    std::stable_sort(own.begin(), own.end(),
                     [&](Pos a, Pos b) { return wordnet.taggedSenses(word, a) > wordnet.taggedSenses(word, b); });
    for (Pos pos : own) add(word, pos);
    // Entries before this index are the word itself; those from it on are other bases, the only
    // ones that may be moved to the front below.
    const std::size_t owned = out.size();
    for (Pos pos : kAllPos)
        if (const auto* bases = wordnet.exceptions(word, pos))
            for (const auto& base : *bases) add(base, pos);
    const auto detach = [&](const Rule& rule) -> std::optional<std::string> {
        if (!endsWith(word, rule.from)) return std::nullopt;
        return std::string(word.substr(0, word.size() - rule.from.size())) + std::string(rule.to);
    };
    for (Pos pos : kAllPos)
        for (const Rule& rule : kRules[at(pos)])
            if (const auto stem = detach(rule)) add(*stem, pos);
    // What the rules miss, under any part of speech, then every rule's stem under the others.
    const auto stems = stemsOf(word);
    // This reaches bases of another part of speech than the word's: happily gives happy, an
    // adjective, through the -ily rule.
    for (const auto& stem : stems)
        for (Pos pos : kAllPos) add(stem, pos);
    // A verb form or an irregular form that is also a lemma of its own (running, spoke) is mostly
    // met as the form of a much more common base: that base comes first. (Not other endings: a
    // cracker is no form of crack.)
    int ownBest = 0;
    // The bar is twice the word's own best count plus 2: with a best of 1 a base needs at least 5
    // tagged senses, with 0 at least 3. The added 2 keeps a barely counted base from displacing an
    // uncounted word.
    for (Pos pos : kAllPos) ownBest = std::max(ownBest, wordnet.taggedSenses(word, pos));
    const bool verbForm = endsWith(word, "ing") || endsWith(word, "ed");
    std::vector<Base> first;
    for (std::size_t i = owned; i < out.size(); ++i) {
        const Base& b = out[i];
        const bool irregular = wordnet.exceptions(word, b.pos) != nullptr;
        if ((irregular || (verbForm && b.pos == Pos::Verb)) && wordnet.taggedSenses(b.lemma, b.pos) > 2 * ownBest + 2) first.push_back(b);
    }
    // A word that is no lemma itself has nothing to be moved past, so its order stands. Otherwise
    // the favoured bases go first and the others follow in their old order, with none lost.
    if (owned > 0 && !first.empty()) {
        std::vector<Base> rest;
        for (const Base& b : out)
            if (std::find(first.begin(), first.end(), b) == first.end()) rest.push_back(b);
        first.insert(first.end(), rest.begin(), rest.end());
        return first;
    }
    return out;
}

// The blocklist and the three lists in the folder must be readable, or this throws. Words and
// phrases to search for are lowered because glosses are lowered before the comparison; the key
// words of the last two lists are kept as written.
Choices readChoices(const std::filesystem::path& dir, const std::filesystem::path& blocklist) {
    Choices choices;
    for (const auto& [number, line] : listLines(blocklist)) choices.blocklist.insert(lower(line));
    for (const auto& [number, line] : listLines(dir / "flagged-terms.txt")) choices.flaggedTerms.push_back(lower(line));
    // A line with the wrong number of fields stops the reading with its file and line number, so a
    // slip in a list is not silently passed over.
    const auto fieldsOf = [&](const std::string& file, int number, const std::string& line, std::size_t count) {
        auto fields = tabFields(line);
        if (fields.size() != count || fields[0].empty())
            throw std::runtime_error((dir / file).string() + ":" + std::to_string(number) + ": expected " + std::to_string(count) +
                                     " fields separated by tabs");
        return fields;
    };
    for (const auto& [number, line] : listLines(dir / "preferred-senses.txt")) {
        const auto f = fieldsOf("preferred-senses.txt", number, line, 2);
        // A word listed twice keeps its last line, here and in the glosses below.
        choices.preferred[f[0]] = lower(f[1]);
    }
    for (const auto& [number, line] : listLines(dir / "glosses.txt")) {
        const auto f = fieldsOf("glosses.txt", number, line, 3);
        const auto pos = posNamed(f[1]);
        if (!pos) throw std::runtime_error((dir / "glosses.txt").string() + ":" + std::to_string(number) + ": '" + f[1] +
                                           "' is not noun, verb, adjective or adverb");
        // One of our own words is its own base, which lets forms of it point back to it.
        choices.ownGlosses[f[0]] = Definition{f[0], f[0], *pos, f[2]};
    }
    return choices;
}

bool glossIsClean(std::string_view gloss, const Choices& choices) {
    const std::string text = lower(gloss);
    std::vector<std::string> words;
    std::string current;
    // The added space ends the last word, which would otherwise never be stored. Anything but a
    // letter splits, so "well-known" is checked as well and known.
    for (char c : text + " ") {
        if (c >= 'a' && c <= 'z') {
            current += c;
        } else if (!current.empty()) {
            words.push_back(current);
            current.clear();
        }
    }
    for (const auto& term : choices.flaggedTerms) {
        // A term with a space is sought anywhere in the text, since the split words can't match
        // it. It can therefore also match inside longer words.
        if (term.find(' ') != std::string::npos) {
            if (text.find(term) != std::string::npos) return false;
            continue;
        }
        const bool prefix = !term.empty() && term.back() == '*';
        // A term ending in * matches the beginning of a word, others only a whole word. The view
        // is made before substr so that it points into the term; a substr of the string would be a
        // temporary, gone after this line.
        const std::string_view stem = prefix ? std::string_view(term).substr(0, term.size() - 1) : std::string_view(term);
        for (const auto& w : words)
            if (prefix ? w.starts_with(stem) : w == stem) return false;
    }
    return std::none_of(words.begin(), words.end(), [&](const std::string& w) { return choices.blocklist.contains(w); });
}

std::optional<Definition> define(const WordNet& wordnet, const Choices& choices, std::string_view word) {
    // Our own glosses win over WordNet and are returned as written, without the checks on wording
    // or length below.
    if (const auto own = choices.ownGlosses.find(std::string(word)); own != choices.ownGlosses.end()) return own->second;
    for (const Base& base : baseForms(wordnet, word)) {
        const auto senses = wordnet.senses(base.lemma, base.pos);
        const auto clean = [&](const Sense& s) {
            return !s.flaggedUsage && !s.properName && !s.gloss.empty() && glossIsClean(s.gloss, choices);
        };
        const Sense* chosen = nullptr;
        // A preference for the word itself goes before one for its base. The phrase is sought in
        // the full gloss, so it may stand in a part that wholeGloss later cuts off. If no
        // acceptable sense holds it, the usual choice follows.
        for (const std::string& key : {std::string(word), base.lemma}) {
            const auto preferred = choices.preferred.find(key);
            if (preferred == choices.preferred.end()) continue;
            for (const Sense& s : senses)
                if (clean(s) && wholeGloss(s.gloss) && lower(s.gloss).find(preferred->second) != std::string::npos) {
                    chosen = &s;
                    break;
                }
            if (chosen) break;
        }
        // Where WordNet counted its senses in real texts, the most met one comes first; where its
        // order is arbitrary, a unit or an amount is rarely the sense a player means (a mug is a
        // cup before it is what a cup holds).
        const bool arbitrary = wordnet.taggedSenses(base.lemma, base.pos) == 0;
        // The first pass leaves out measures only when the order is arbitrary; the second lets
        // them in, so a word with no other sense still gets one. Once a sense is chosen, later
        // ones can't replace it.
        for (const bool measures : {false, true})
            for (const Sense& s : senses)
                if (!chosen && clean(s) && wholeGloss(s.gloss) && (measures || !arbitrary || !s.measure)) chosen = &s;
        // Dereferencing is sound because both ways of choosing a sense required wholeGloss to give
        // a value. If no sense was chosen, the next base gets its turn.
        if (chosen) return Definition{std::string(word), base.lemma, base.pos, *wholeGloss(chosen->gloss)};
    }
    // A form of one of our own words (apps, vlogged).
    for (const auto& stem : stemsOf(word))
        if (const auto own = choices.ownGlosses.find(stem); own != choices.ownGlosses.end())
            return Definition{std::string(word), stem, own->second.pos, own->second.gloss};
    // Nothing fits, and the caller has to do without a definition for this word.
    return std::nullopt;
}

}  // namespace lg::defs
