#pragma once
#include <random>
#include <string>

namespace lg::test {

// The look-up pattern made from the `i`th of a run of real (lower-case) words, in upper case, in
// turn: the word itself, one wildcard anywhere, a leading one, two at random, and one letter
// more with a wildcard (at random, or at the second letter: `longerWithFixedWildcard`), so
// every shape the game asks for comes up.
inline std::string patternFromWord(std::string word, std::size_t i, std::mt19937& rng, bool longerWithFixedWildcard = false) {
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    switch (i % 5) {
    case 0: break;
    case 1: word[i % word.size()] = '_'; break;
    case 2: word[0] = '_'; break;
    case 3:
        word[rng() % word.size()] = '_';
        word[rng() % word.size()] = '_';
        break;
    default:
        word.push_back(static_cast<char>('A' + rng() % 26));
        word[longerWithFixedWildcard ? 1 % word.size() : rng() % word.size()] = '_';
        break;
    }
    return word;
}

}  // namespace lg::test
