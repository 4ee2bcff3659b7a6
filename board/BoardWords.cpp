// Whether the board still offers a word every player knows, and fresh letters when it does not.
// A board can run dry: the letters players leave (J, Q, X, V, K…) pile up while the easy ones
// are spent, and on a small board late in a long level no short common word may be left. As
// every word refused still costs a move, such a board would only let the player watch the moves
// run out; so the plain letters are traded for the next letters of the shared word list.
#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <utility>

#include "board/BoardManager.h"
#include "board/GameController.h"
#include "board/Tile.h"
#include "engine/core/GameObject.h"

namespace lg {

namespace {

using LetterCounts = std::array<std::uint8_t, 26>;

// The words of 3 and 4 letters in the shared word list (the common words the refill draws
// from), by their letter counts; worked out again only when the list has changed size.
const std::vector<LetterCounts>& shortCommonWords() {
    BoardState& state = boardState();
    std::size_t& madeFrom = state.shortCommonWordsFrom;
    std::vector<LetterCounts>& words = state.shortCommonWords;
    const auto& list = GameController::tileWordList();
    if (madeFrom == list.size()) return words;
    std::set<LetterCounts> distinct;
    for (const std::string& entry : list) {
        if (entry.size() < 3 || entry.size() > 4) continue;
        LetterCounts counts{};
        bool letters = true;
        for (char c : entry) {
            const int u = std::toupper(static_cast<unsigned char>(c));
            if (u < 'A' || u > 'Z') letters = false;
            else ++counts[static_cast<std::size_t>(u - 'A')];
        }
        if (letters) distinct.insert(counts);
    }
    words.assign(distinct.begin(), distinct.end());
    madeFrom = list.size();
    return words;
}

}  // namespace

bool BoardManager::holdsAShortCommonWord() const {
    const auto& words = shortCommonWords();
    if (words.empty()) return true;  // nothing to judge by: leave the board as it is
    LetterCounts have{};
    int wildcards = 0;
    for (int x = 0; x < xSize; ++x)
        for (int y = 0; y < ySize; ++y) {
            const Tile* t = tileAt(x, y);
            if (!t || !t->gameObject().activeSelf()) continue;
            const std::string letter = t->letter();
            if (letter == "&") ++wildcards;
            else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') ++have[static_cast<std::size_t>(letter[0] - 'A')];
        }
    int letters = wildcards;
    for (std::uint8_t n : have) letters += n;
    if (letters < 3) return true;  // too small a board for any word: fresh letters cannot help
    return std::any_of(words.begin(), words.end(), [&](const LetterCounts& w) {
        int missing = 0;
        for (std::size_t i = 0; i < 26; ++i) missing += std::max(0, w[i] - have[i]);
        return missing <= wildcards;
    });
}

std::vector<Tile*> BoardManager::spellCommonWord(const std::vector<Tile*>& start, std::size_t minLength, std::size_t maxLength,
                                                 const std::function<bool(const std::vector<Tile*>&)>& passOver) const {
    std::string prefix;
    for (const Tile* t : start) prefix += t->letter();
    // The board's other tiles by letter, question marks apart.
    std::array<std::vector<Tile*>, 26> byLetter;
    std::vector<Tile*> wildcards;
    for (int x = 0; x < xSize; ++x)
        for (int y = 0; y < ySize; ++y) {
            Tile* t = tileAt(x, y);
            if (!t || !t->gameObject().activeSelf() || std::find(start.begin(), start.end(), t) != start.end()) continue;
            const std::string letter = t->letter();
            if (letter == "&") wildcards.push_back(t);
            else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') byLetter[static_cast<std::size_t>(letter[0] - 'A')].push_back(t);
        }
    for (const std::string& entry : GameController::tileWordList()) {
        if (entry.size() < std::max(minLength, prefix.size() + 1) || entry.size() > maxLength) continue;
        bool matches = true;
        for (std::size_t i = 0; i < prefix.size() && matches; ++i)
            matches = prefix[i] == '&' || std::toupper(static_cast<unsigned char>(entry[i])) == prefix[i];
        if (!matches) continue;
        std::vector<Tile*> tiles = start;
        std::array<std::size_t, 26> used{};
        std::size_t wild = 0;
        for (std::size_t i = prefix.size(); i < entry.size() && matches; ++i) {
            const int u = std::toupper(static_cast<unsigned char>(entry[i]));
            const bool letter = u >= 'A' && u <= 'Z';
            const std::size_t k = letter ? static_cast<std::size_t>(u - 'A') : 0;
            if (letter && used[k] < byLetter[k].size()) tiles.push_back(byLetter[k][used[k]++]);
            else if (letter && wild < wildcards.size()) tiles.push_back(wildcards[wild++]);
            else matches = false;  // not a letter, or no tile and no wildcard left for it
        }
        if (matches && !(passOver && passOver(tiles))) return tiles;
    }
    return {};
}

int BoardManager::emptyPlainLetters(const std::string& keep) {
    int emptied = 0;
    for (int x = 0; x < xSize; ++x)
        for (int y = 0; y < ySize; ++y) {
            Tile* t = tileAt(x, y);
            if (!t || !t->gameObject().activeSelf() || t->CharacterPower != 0) continue;
            const std::string letter = t->letter();
            if (letter.empty() || letter == "&" || (!keep.empty() && letter == keep)) continue;
            t->render->sprite = nullptr;  // emptied; its letter image shows the old letter until refilled
            ++emptied;
        }
    return emptied;
}

std::vector<std::pair<Tile*, const Sprite*>> BoardManager::lettersForEmptyCells() {
    const std::vector<Tile*> cells = emptyCells();
    supplyLetters(static_cast<int>(cells.size()));
    // Never past the letters received: with none at all the cells stay empty for the next refill.
    std::vector<std::pair<Tile*, const Sprite*>> fills;
    for (std::size_t k = 0; k < std::min(cells.size(), levelCharacters.size()); ++k) fills.emplace_back(cells[k], levelCharacters[k]);
    return fills;
}

}  // namespace lg
