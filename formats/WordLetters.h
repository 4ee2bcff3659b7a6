#pragma once
#include <cstdint>
#include <string_view>

namespace lg {

// A word's letters as bits (A the lowest), worked out once when the dictionary is read so that a
// search over every word compares bits instead of counting each word's letters again.
struct WordLetters {
    static constexpr std::uint32_t kNotALetter = 1u << 31;  // in `once`: some character is not 'A' to 'Z'
    static constexpr std::uint32_t kMore = 1u << 31;        // in `thrice`: some letter is there four times or more
    std::uint32_t once = 0;                                 // the letters the word has
    std::uint32_t twice = 0;                                // the letters it has twice or more
    std::uint32_t thrice = 0;                               // the letters it has three times or more
};

// The letters of an upper-case word.
constexpr WordLetters lettersOf(std::string_view word) {
    WordLetters letters;
    for (const char c : word) {
        if (c < 'A' || c > 'Z') {
            letters.once |= WordLetters::kNotALetter;
            continue;
        }
        const std::uint32_t bit = 1u << (c - 'A');
        if ((letters.thrice & bit) != 0) letters.thrice |= WordLetters::kMore;
        letters.thrice |= letters.twice & bit;
        letters.twice |= letters.once & bit;
        letters.once |= bit;
    }
    return letters;
}

}  // namespace lg
