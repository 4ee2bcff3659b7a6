/*
 * Helpers over the persistent store: adding to counters without overflow, reading settings and
 * scores with their defaults, building level keys, and pulling saved numbers back into range. The
 * key builder and its pattern must change together, as the range check finds level values by that
 * pattern.
 */
#include "formats/PlayerData.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <regex>
#include <variant>

#include "engine/store/Store.h"

namespace lg {

int saturatingAdd(int a, int b) {
    // Added in the wider type because overflowing an int is undefined: the largest int plus 5
    // stays 2147483647.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

void addToCounter(Store& store, const std::string& key, int amount) {
    store.SetInt(key, saturatingAdd(store.GetInt(key, 0), amount));
}

bool reducedMotion(const Store& store, bool systemAsks) {
    // HasKey separates a stored 0, the player's refusal, from no choice yet.
    return store.HasKey(keys::ReduceMotion) ? store.GetInt(keys::ReduceMotion, 0) != 0 : systemAsks;
}

int bestScore(const Store& store, int level) { return store.GetInt(keys::HighScore(level), 0); }

namespace keys {

std::string level(int number, const char* what) {
    char key[64];
    // Three digits are a minimum: 7 becomes "007" and 1234 stays whole, hence \d{3,} in
    // levelPattern.
    std::snprintf(key, sizeof key, "Level.%03d.%s", number, what);
    return key;
}

std::string levelPattern(const char* what) { return std::string(R"(Level\.\d{3,}\.)") + what; }

}  // namespace keys

}  // namespace lg

namespace lg {

std::vector<std::string> keepSavedValuesInRange(Store& store) {
    static const std::regex stars(keys::levelPattern(keys::StarsCount));
    // The bar ending the raw string joins the level pattern as a third alternative.
    static const std::regex best(std::string(R"(HighScore_\d+|Stats\.\w+|)") + keys::levelPattern(keys::Won));
    const char* const counts[] = {keys::NutCount, keys::QuestionCount, keys::Effect1Count, keys::Effect2Count, keys::Effect3Count,
                                  keys::VideoRewardOwed};
    std::vector<std::string> said;
    store.transaction([&] {
        for (const auto& [key, value] : store.all()) {
            const int* stored = std::get_if<int>(&value);
            if (!stored) continue;
            int lo = 0, hi = std::numeric_limits<int>::max();
            // Stars end at 3, other listed values have no upper limit but int's: stars of 5 become
            // 3, a NutCount of -4 becomes 0. Keys outside these lists are left alone.
            if (std::regex_match(key, stars)) hi = 3;
            else if (!std::regex_match(key, best) && std::find(std::begin(counts), std::end(counts), key) == std::end(counts)) continue;
            const int held = std::clamp(*stored, lo, hi);
            if (held == *stored) continue;
            store.SetInt(key, held);
            said.push_back("Saved value " + key + " = " + std::to_string(*stored) + " is out of range; held at " + std::to_string(held));
        }
    });
    return said;
}

}  // namespace lg
