#pragma once
#include <cstdint>
#include <optional>
#include <random>

namespace lg {

// A generator of its own, as a clock-seeded generator would be; seeded from the engine's source.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed) : rng_(seed) {}
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Next(int minInclusive, int maxExclusive);
    // An integer in [0, maxExclusive).
    int Next(int maxExclusive) { return Next(0, maxExclusive); }

private:
    std::mt19937_64 rng_;
};

// The one source of randomness. With a seed every run draws the same numbers.
class Random {
public:
    explicit Random(std::optional<std::uint64_t> seed);
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    // A fresh generator, as the platform's clock-seeded one; its seed comes from this source.
    RandomGenerator MakeGenerator();
    void reseed(std::uint64_t seed) { rng_.seed(seed); }

private:
    std::mt19937_64 rng_;
};

}  // namespace lg
