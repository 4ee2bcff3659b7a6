#pragma once

namespace lg {

// What every cell a word empties pays: its refill adds this much to the score, so a word's worth
// is this times the cells it empties (its own and its powers').
inline constexpr int kPointsACell = 10;

}  // namespace lg
