#pragma once
#include <optional>

#include "formats/PlayerData.h"

namespace lg {

class Store;

// What a level end owes the player. The level end records it together with the level's stars, at
// the verdict, and pays it a second later as the result banner goes; paying clears the record in
// the same transaction. So a game killed in between owes it still, and the next start pays it:
// stars, best score, nuts and boosters are never half written, never lost and never paid twice.
struct LevelEndOwed {
    int level = 0;
    int score = 0;
    bool won = false;
    Boosters boosters;  // the power and question-mark tiles left on the board
    friend bool operator==(const LevelEndOwed&, const LevelEndOwed&) = default;
};

// The nuts every won level gives, whatever its stars.
inline constexpr int kNutsForAWonLevel = 5;

// Notes what is owed (call inside the transaction that records the stars).
void oweLevelEnd(Store& store, const LevelEndOwed& owed);
// What is owed and not paid yet, if anything.
[[nodiscard]] std::optional<LevelEndOwed> owedLevelEnd(const Store& store);
// The rewards of a won level: the nuts, and the boosters left on its board.
void payWonLevel(Store& store, const Boosters& leftOnTheBoard);
// Pays what is owed, if anything, in one transaction: the best score (won or lost), and for a
// won level the nuts and the boosters. Returns what was paid.
std::optional<LevelEndOwed> settleLevelEnd(Store& store);

}  // namespace lg
