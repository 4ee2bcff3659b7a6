// Labels whose text would not fit their box are drawn smaller, never wrapped inside a word.
#include <gtest/gtest.h>

#include "engine/render/TextFit.h"

namespace lg {
namespace {

// A font whose every character is 0.6 of the size wide, with lines 1.2 of the size apart.
const TextMetrics kEvenFont{[](std::string_view text, int px) { return static_cast<int>(text.size()) * px * 6 / 10; },
                            [](int px) { return px * 12 / 10; }};

TEST(TextFitTest, TextShrinksUntilItFitsItsBox) {
    struct Case {
        const char* text;
        int px, width, height, expected;
    };
    const Case cases[] = {
        {"99", 56, 120, 80, 56},         // fits as it is
        {"9999", 56, 120, 80, 50},       // 4 x 0.6 x 50 = 120: the largest that fits one line
        {"1000000", 110, 400, 120, 95},  // a long level number on the start panel
        {"Collect 9999 A", 44, 820, 110, 44},
        {"Words of five", 40, 200, 100, 40},      // wraps into two lines, which the box holds
        {"Words of five", 40, 200, 50, 25},       // a box of one line: the words on one line
        {"One line", 40, 400, 30, 40},            // a box lower than a line still holds one
        {"Two lines\nof text", 40, 400, 40, 19},  // two lines in a box of one shrink until both fit
        {"Unbreakableword", 40, 100, 200, 16},     // never below 40%: the floor, even if it still does not fit
        {"", 40, 10, 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fittedTextSize(c.text, c.px, c.width, c.height, kEvenFont), c.expected);
    }
}

}  // namespace
}  // namespace lg
