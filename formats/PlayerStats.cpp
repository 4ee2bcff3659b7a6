/*
 * Keeps the player's running totals and records in the store, one key each. The record functions
 * read what is stored, fold in the new amounts and write back; readStats gathers the same keys,
 * with 0 or an empty string for one not yet written. Stars are summed afresh from the levels' own
 * keys.
 */
#include "formats/PlayerStats.h"

#include <algorithm>

#include "engine/store/Store.h"
#include "formats/PlayerData.h"

namespace lg {

namespace {

constexpr const char* kLevelsWon = "Stats.LevelsWon";
constexpr const char* kWords = "Stats.WordsFound";
constexpr const char* kLetters = "Stats.LettersFound";
constexpr const char* kLongest = "Stats.LongestWord";
constexpr const char* kBest = "Stats.BestWord";
constexpr const char* kBestPoints = "Stats.BestWordPoints";
constexpr const char* kNutsEarned = "Stats.NutsEarned";
constexpr const char* kNutsSpent = "Stats.NutsSpent";
constexpr const char* kPowers = "Stats.PowersFired";

}  // namespace

void recordLevelStats(Store& store, int level, bool won, const std::vector<StatsWord>& words) {
    // The level's own Won key guards the counter: a second win finds 1 there and adds nothing. A
    // daily puzzle comes in as level 0 with won false, so it skips this.
    if (won && store.GetInt(keys::level(level, keys::Won), 0) == 0) {
        store.SetInt(keys::level(level, keys::Won), 1);
        addToCounter(store, kLevelsWon, 1);
    }
    std::string longest = store.GetString(kLongest, "");
    std::string best = store.GetString(kBest, "");
    int bestPoints = store.GetInt(kBestPoints, 0);
    int letters = 0, powers = 0;
    for (const StatsWord& w : words) {
        letters += static_cast<int>(w.word.size());
        powers += w.powers;
        // Strictly longer, so on a tie the earlier word stays: with CRANE stored, HOUSE changes
        // nothing.
        if (w.word.size() > longest.size()) longest = w.word;
        if (w.points > bestPoints) {
            bestPoints = w.points;
            best = w.word;
        }
    }
    // Returns only after the win is marked, so a win without words still counts.
    if (words.empty()) return;
    addToCounter(store, kWords, static_cast<int>(words.size()));
    addToCounter(store, kLetters, letters);
    addToCounter(store, kPowers, powers);
    store.SetString(kLongest, longest);
    store.SetString(kBest, best);
    store.SetInt(kBestPoints, bestPoints);
}

void recordNutsEarned(Store& store, int nuts) {
    if (nuts > 0) addToCounter(store, kNutsEarned, nuts);
}

void recordNutsSpent(Store& store, int nuts) {
    if (nuts > 0) addToCounter(store, kNutsSpent, nuts);
}

PlayerStats readStats(const Store& store, int levels) {
    PlayerStats s;
    s.levelsWon = store.GetInt(kLevelsWon, 0);
    // A stored 7 counts as 3 and a -1 as 0, so no level adds more than its share of starsPossible.
    for (int level = 1; level <= levels; ++level) s.stars += std::clamp(store.GetInt(keys::levelStars(level), 0), 0, 3);
    s.starsPossible = 3 * levels;
    s.wordsFound = store.GetInt(kWords, 0);
    s.lettersFound = store.GetInt(kLetters, 0);
    s.longestWord = store.GetString(kLongest, "");
    s.bestWord = store.GetString(kBest, "");
    s.bestWordPoints = store.GetInt(kBestPoints, 0);
    s.nutsEarned = store.GetInt(kNutsEarned, 0);
    s.nutsSpent = store.GetInt(kNutsSpent, 0);
    s.powersFired = store.GetInt(kPowers, 0);
    return s;
}

}  // namespace lg
