#pragma once
#include <cstddef>
#include <cstdint>

#include "formats/PlayerData.h"

namespace lg {

// What a power empties around the tile (x, y) it fires from.
enum class PowerArea {
    Block,  // the 3 x 3 block around it, cut off at the board's edges
    Line,   // its whole row or its whole column, drawn anew each time it fires
    Cross,  // its whole row and its whole column
};

// Whether the cell (cx, cy) lies in the area of a power fired at (x, y). A line takes its row when
// `alongRow`, else its column; the other areas take both ways alike and ignore it.
constexpr bool inPowerArea(PowerArea area, int x, int y, int cx, int cy, bool alongRow) {
    switch (area) {
    case PowerArea::Block: return cx >= x - 1 && cx <= x + 1 && cy >= y - 1 && cy <= y + 1;
    case PowerArea::Line: return alongRow ? cy == y : cx == x;
    case PowerArea::Cross: return cx == x || cy == y;
    }
    return false;
}

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

// A power a tile can carry: everything that differs from one power to the next, in one row.
struct PowerKind {
    int number;      // the tile's CharacterPower (0 is no power)
    PowerArea area;  // what it empties when it fires
    char gridCode;   // the level file's grid piece that presets one
    int wordLength;  // the fewest letters of an accepted word that earns one
    // Its look: the sign on its tiles and its booster; the colours of its tiles' glow, of the
    // flash as it fires, and of its booster's icon.
    const char* sign;
    Rgb glow, flash, iconFill, iconOutline;
    // Its booster: the name the shop gives it, the stored count, the price in nuts, and its count
    // among the boosters a won level leaves on the board.
    const char* name;
    const char* countKey;
    int price;
    int Boosters::*leftOver;
};

inline constexpr PowerKind kPowers[] = {
    {1, PowerArea::Block, '2', 6, "\u25A3", {255, 120, 40}, {255, 170, 90}, {255, 150, 80}, {200, 90, 30}, "Block", keys::Effect1Count, 2, &Boosters::effect1},
    {2, PowerArea::Line, '3', 8, "\u2194", {60, 170, 255}, {120, 200, 255}, {90, 180, 255}, {40, 110, 200}, "Line", keys::Effect2Count, 3, &Boosters::effect2},
    {3, PowerArea::Cross, '4', 11, "\u271A", {230, 60, 200}, {240, 120, 220}, {235, 100, 215}, {170, 40, 150}, "Cross", keys::Effect3Count, 5, &Boosters::effect3},
};

// The row of a power; null for 0 (no power) and any number that is no power.
constexpr const PowerKind* powerKind(int number) {
    for (const PowerKind& kind : kPowers)
        if (kind.number == number) return &kind;
    return nullptr;
}

// The power an accepted word of this many letters earns: the one of the longest word length it
// reaches; 0 for none.
constexpr int powerEarnedBy(std::size_t letters) {
    int earned = 0, reached = 0;
    for (const PowerKind& kind : kPowers)
        if (letters >= static_cast<std::size_t>(kind.wordLength) && kind.wordLength > reached) {
            earned = kind.number;
            reached = kind.wordLength;
        }
    return earned;
}

// The power a grid piece presets, by its first character; 0 for none.
constexpr int powerOfGridCode(char code) {
    for (const PowerKind& kind : kPowers)
        if (kind.gridCode == code) return kind.number;
    return 0;
}

}  // namespace lg
