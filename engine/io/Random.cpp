#include "engine/io/Random.h"

#include <chrono>
#include <cstdint>

namespace lg {

namespace {
// The generator's numbers are the same on every platform; the standard library's distributions
// are not (each library maps them its own way), so the ranges are drawn here: a seed gives the
// same draws in the desktop build and in the browser's.
int drawInt(std::mt19937_64& rng, int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // below it every remainder is as likely
    std::uint64_t r = rng();
    while (r >= limit) r = rng();
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}
}  // namespace

int RandomGenerator::Next(int minInclusive, int maxExclusive) { return drawInt(rng_, minInclusive, maxExclusive); }

Random::Random(std::optional<std::uint64_t> seed)
    : rng_(seed ? *seed : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())) {}

int Random::Range(int minInclusive, int maxExclusive) { return drawInt(rng_, minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const float unit = static_cast<float>(rng_() >> 40) / static_cast<float>(1u << 24);  // [0, 1) in 24 bits
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

RandomGenerator Random::MakeGenerator() { return RandomGenerator(rng_()); }

}  // namespace lg
