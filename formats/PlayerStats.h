#pragma once
#include <string>
#include <vector>

namespace lg {

class Store;

// The player's statistics, kept in the store beside the progress ("Stats.*" keys) and written in
// the same transaction as what they count, so a game stopped at any moment leaves them whole and
// never counts a thing twice.
struct PlayerStats {
    int levelsWon = 0;  // levels won at least once
    int stars = 0;      // stars earned on the map, of starsPossible
    int starsPossible = 0;
    int wordsFound = 0;
    int lettersFound = 0;  // for the average length
    std::string longestWord;
    std::string bestWord;  // the word that paid most
    int bestWordPoints = 0;
    int nutsEarned = 0;
    int nutsSpent = 0;
    int powersFired = 0;  // power tiles sent in words
    [[nodiscard]] double averageWordLength() const { return wordsFound ? static_cast<double>(lettersFound) / wordsFound : 0.0; }
};

// One word of a level, as the level's stats count it.
struct StatsWord {
    std::string word;  // upper case
    int points = 0;
    int powers = 0;  // power tiles among its letters
};

// A level's end: its words, and whether it was won. Call inside the level end's transaction.
void recordLevelStats(Store& store, int level, bool won, const std::vector<StatsWord>& words);
// Nuts paid to the player or spent by them: call inside the transaction that moves them.
void recordNutsEarned(Store& store, int nuts);
void recordNutsSpent(Store& store, int nuts);

// The statistics as stored; the stars are summed over the levels 1 to `levels` (the map's, 3 each).
PlayerStats readStats(const Store& store, int levels);

}  // namespace lg
