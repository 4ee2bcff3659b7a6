#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/Random.h"

namespace lg {

// Small helpers of the board and the targets.
struct GameUtils {
    // Shuffles in place with a fresh generator. The swap loop stops at position 2: position 1 is
    // never swapped with position 0, and a list of fewer than three elements stays as it is.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list, Random& random) {
        RandomGenerator generator = random.MakeGenerator();
        for (int n = static_cast<int>(list.size()) - 1; n > 1; --n) {
            const int k = generator.Next(n + 1);
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
        return list;
    }

    // True when the text holds one of \|!#$%&/()=?»«@£§€{}.-;'<>_, (the word lists skip such entries).
    static bool hasSpecialChar(std::string_view input);
    // True when the text reads as a floating-point number.
    static bool isNumeric(std::string_view value);
    // "Level.007.StarsCount": the stored stars of a level, its number with at least three digits.
    static std::string GetLevelKey(int number);
};

}  // namespace lg
