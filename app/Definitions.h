#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

class Engine;
class Log;
class Resources;

// What a word's card shows.
struct WordCard {
    enum class Status {
        Defined,  // a gloss (the word's own, or its base's: "a form of BASE")
        NoGloss,  // "A valid word"
        Coming,   // the definitions are still on their way (the web build fetches them after the menu)
        Missing,  // the game has no definitions (their file is missing or damaged): "A valid word"
    };
    Status status = Status::NoGloss;
    std::string word;          // lower case
    std::string base;          // the base form when the word is a form of another ("geese": "goose"), else empty
    std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"; empty without a gloss
    std::string gloss;
    // The card's lines as the player reads them: "a form of goose", "noun", the gloss or "A valid word".
    [[nodiscard]] std::string formLine() const;
    [[nodiscard]] std::string glossLine() const;
};

// The definitions of the dictionary's words: data/dictionary/definitions.txt, one word a line
// ("WORD<TAB>BASE<TAB>PART<TAB>GLOSS", sorted; an empty base is the word itself, an empty gloss is
// its base's), line ends LF or CR LF, its first line the record of the rest that definition_maker
// writes (a copy cut short or changed is told and logged). Read whole at the first look-up, then
// each look-up is a binary search.
class Definitions {
public:
    Definitions(const Resources& resources, Log& log);
    // The game's definitions, kept for the whole game.
    static Definitions& of(Engine& engine);
    // The card of a word the dictionary accepted (any case).
    [[nodiscard]] WordCard lookUp(std::string_view word);

private:
    bool load();
    [[nodiscard]] std::optional<std::string_view> lineOf(std::string_view word) const;

    const Resources& resources_;
    Log& log_;
    bool loaded_ = false, failed_ = false;
    std::string text_;
    std::vector<std::size_t> lines_;  // where each word's line starts, in word order
};

}  // namespace lg
