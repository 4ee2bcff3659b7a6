#pragma once
// Thresholds a typical word away from every player's usual result: a star or a target is then
// within a player's reach or beyond it, never a coin toss decided by how exactly it picks words.
#include <vector>

#include "tools/bot/LevelBot.h"

namespace lg::bot {

int floorTo(int v, int step);
int ceilTo(int v, int step);
int roundTo(int v, int step);  // never below the step

// A player's usual result on a level, and what one typical word of its games is worth.
struct Usual {
    int player = 0;
    int median = 0;
    int word = 0;
};

// Each player's usual result from its games of a level: its median score and median points a
// move; or for a goal's count (which depends on the letters a board brings more than on the
// player) what nineteen in twenty of its games reach, with no margin.
std::vector<Usual> usuals(const std::vector<GameReport>& reports, int level, const std::vector<int>& players, bool goal);

// Whether v is a typical word or more from every usual result.
bool kept(const std::vector<Usual>& all, int v);
// The highest kept value at or below v (on the step), or the step itself when there is none.
int keptAtOrBelow(const std::vector<Usual>& all, int v, int step);
// The lowest kept value at or above v (on the step).
int keptAtOrAbove(const std::vector<Usual>& all, int v, int step);
// The kept value nearest v between lo and hi; v (on the step) when there is none.
int keptNear(const std::vector<Usual>& all, int v, int lo, int hi, int step);

// What every player of a group usually reaches with a typical word to spare (kept).
int reachedBy(const std::vector<Usual>& all, const std::vector<int>& group, int step);
// What no player of a group usually reaches, by a typical word (kept).
int beyond(const std::vector<Usual>& all, const std::vector<int>& group, int step);

}  // namespace lg::bot
