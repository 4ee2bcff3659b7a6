#include "formats/PlayerData.h"

#include <limits>

#include "engine/store/Store.h"

namespace lg {

int saturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void addToCounter(Store& store, const std::string& key, int amount) {
    store.SetInt(key, saturatingAdd(store.GetInt(key, 0), amount));
}

int bestScore(const Store& store, int level) { return store.GetInt(keys::HighScore(level), 0); }

}  // namespace lg
