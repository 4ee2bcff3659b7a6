// Labels whose text would not fit their box are drawn smaller, never wrapped inside a word, and
// a text far longer than its box is measured and shown only as far as the box holds it.
#include <gtest/gtest.h>

#include <string>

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
        {"Unbreakableword", 40, 100, 200, 16},    // never below 40%: the floor, even if it still does not fit
        {"", 40, 10, 10, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fittedTextSize(c.text, c.px, c.width, c.height, kEvenFont), c.expected);
    }
}

std::string repeated(std::string_view piece, std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += piece;
    text.resize(bytes);
    return text;
}

const std::string kEllipsis = "…";

// What a box shows: the lines it holds, then an ellipsis that fits on the last of them. The
// gloss box of a word card is 800 x 320; at its smallest text (16) it holds 17 lines of 83
// characters of the even font.
TEST(TextFitTest, WhatABoxShowsOfALongTextIsItsBeginningAndAnEllipsis) {
    struct Case {
        const char* name;
        std::string text;
        int px, width, height;
        std::string shown;                 // exactly, when given
        std::size_t fewest = 0, most = 0;  // else the bytes of its beginning shown
    };
    const Case cases[] = {
        {"fits", "Words of five", 40, 200, 100, "Words of five"},
        {"a line too many: a word fewer for the ellipsis", "one two three four five six seven", 40, 200, 50, "one…"},
        {"line feeds", "first\nsecond\nthird\nfourth", 40, 400, 100, "first\nsecond…"},
        {"", "", 40, 10, 10, ""},
        {"a megabyte of words", repeated("a long gloss ", 1 << 20), 16, 800, 320, "", 17 * 70, 17 * 83},
        {"one endless word, cut across the lines", repeated("x", 1 << 20), 16, 800, 320, "", 17 * 83 - 3, 17 * 83 - 3},
        {"two-byte letters without a blank", repeated("\xC3\xA9", 1 << 20), 16, 800, 320, "", 17 * 82 - 2, 17 * 82 - 2},
        {"short lines", repeated("ab\n", 1 << 20), 16, 800, 320, "", 17 * 3 - 1, 17 * 3 - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string shown = shownText(c.text, c.px, c.width, c.height, kEvenFont);
        if (c.most == 0) {
            EXPECT_EQ(shown, c.shown);
            continue;
        }
        ASSERT_TRUE(shown.ends_with(kEllipsis)) << shown.substr(0, 200);
        const std::string head = shown.substr(0, shown.size() - kEllipsis.size());
        EXPECT_TRUE(c.text.starts_with(head));
        EXPECT_GE(head.size(), c.fewest);
        EXPECT_LE(head.size(), c.most);
    }
}

// A megabyte of text costs what its box holds: a few kilobytes of it are ever measured.
TEST(TextFitTest, AHugeTextIsMeasuredOnlyAsFarAsItsBoxHoldsIt) {
    std::size_t measured = 0;
    const TextMetrics counting{[&](std::string_view text, int px) {
                                   measured += text.size();
                                   return kEvenFont.width(text, px);
                               },
                               kEvenFont.lineHeight};
    for (const std::string& text : {repeated("a long gloss ", 1 << 20), repeated("x", 1 << 20), repeated("ab\n", 1 << 20)}) {
        measured = 0;
        EXPECT_EQ(fittedTextSize(text, 42, 800, 320, counting), 16) << "the floor: it cannot fit";
        EXPECT_LT(measured, 100'000u) << "to fit it";
        measured = 0;
        (void)shownText(text, 16, 800, 320, counting);
        EXPECT_LT(measured, 100'000u) << "to cut it";
    }
}

}  // namespace
}  // namespace lg
