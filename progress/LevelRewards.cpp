/*
 * Keeps a level's unpaid rewards as a text note in the store and pays them later. oweLevelEnd()
 * writes the note, owedLevelEnd() parses it without changing anything, and settleLevelEnd()
 * deletes it and pays in one transaction.
 */
#include "progress/LevelRewards.h"

#include <sstream>
#include <utility>

#include "engine/store/Store.h"
#include "formats/PlayerStats.h"
#include "formats/Powers.h"

namespace lg {

namespace {
// Not one of the player's values: a note the level end leaves for itself between its steps.
constexpr const char* kOwedKey = "PendingLevelEnd";
}  // namespace

void oweLevelEnd(Store& store, const LevelEndOwed& o) {
    std::ostringstream text;
    // Seven numbers parted by spaces, in the order owedLevelEnd() reads them back; change both
    // together.
    text << o.level << ' ' << o.score << ' ' << (o.won ? 1 : 0) << ' ' << o.boosters.question << ' ' << o.boosters.effect1 << ' '
         << o.boosters.effect2 << ' ' << o.boosters.effect3;
    store.SetString(kOwedKey, text.str());
}

std::optional<LevelEndOwed> owedLevelEnd(const Store& store) {
    if (!store.HasKey(kOwedKey)) return std::nullopt;
    std::istringstream text(store.GetString(kOwedKey));
    LevelEndOwed o;
    int won = 0;
    text >> o.level >> o.score >> won >> o.boosters.question >> o.boosters.effect1 >> o.boosters.effect2 >> o.boosters.effect3;
    // One missing or malformed number fails the stream, and the whole note then counts as
    // unreadable, as it does with a negative level or score.
    if (!text || o.level < 0 || o.score < 0) return std::nullopt;
    o.won = won == 1;
    return o;
}

std::optional<LevelEndOwed> settleLevelEnd(Store& store) {
    if (!store.HasKey(kOwedKey)) return std::nullopt;
    // Read before the transaction, because the note is deleted first in there.
    const auto owed = owedLevelEnd(store);
    store.transaction([&] {
        store.DeleteKey(kOwedKey);  // a note that cannot be read is dropped: it owes nothing readable
        if (!owed) return;
        // Only a higher score is written: with a best of 900, a score of 900 or 700 changes
        // nothing.
        if (owed->score > bestScore(store, owed->level)) store.SetInt(keys::HighScore(owed->level), owed->score);
        if (owed->won) payWonLevel(store, owed->boosters);
    });
    return owed;
}

void payWonLevel(Store& store, const Boosters& left) {
    addToCounter(store, keys::NutCount, kNutsForAWonLevel);
    recordNutsEarned(store, kNutsForAWonLevel);
    for (const PowerKind& power : kPowers)
        if (const int count = left.*power.leftOver; count > 0) addToCounter(store, power.countKey, count);
    if (left.question > 0) addToCounter(store, keys::QuestionCount, left.question);
}

}  // namespace lg
