#include "engine/io/Random.h"

#include <chrono>

namespace lg {

namespace {
int drawInt(std::mt19937_64& rng, int lo, int hi) {
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(rng);
}
}  // namespace

int RandomGenerator::Next(int minInclusive, int maxExclusive) { return drawInt(rng_, minInclusive, maxExclusive); }

Random::Random(std::optional<std::uint64_t> seed)
    : rng_(seed ? *seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

int Random::Range(int minInclusive, int maxExclusive) { return drawInt(rng_, minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(rng_);
}

RandomGenerator Random::MakeGenerator() { return RandomGenerator(rng_()); }

}  // namespace lg
