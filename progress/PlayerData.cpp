/*
 * Reads and raises integers in the store, with 0 as the default for a key.
 */
#include "progress/PlayerData.h"

#include "engine/store/Store.h"

namespace lg {

// A read and then a write: a counter at 7 with amount 5 becomes 12.
void addToCounter(Store& store, const std::string& key, int amount) { store.SetInt(key, store.GetInt(key, 0) + amount); }

int bestScore(const Store& store, int level) { return store.GetInt(keys::HighScore(level), 0); }

}  // namespace lg
