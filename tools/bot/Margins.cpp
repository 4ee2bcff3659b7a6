/*
 * Turns the bots' game reports into score or goal thresholds that stand clear of what each player
 * usually gets. usuals() boils a level's reports down to one median and one word's worth per
 * player, and the searches below step a candidate value past those margins. All results sit on
 * multiples of a step, which must be above zero.
 */
#include "tools/bot/Margins.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lg::bot {

namespace {

bool inGroup(const Usual& u, const std::vector<int>& group) { return std::find(group.begin(), group.end(), u.player) != group.end(); }

}  // namespace

// Divides as a double because integer division would cut toward zero: -5 on a step of 10 gives
// -10, not 0.
int floorTo(int v, int step) { return static_cast<int>(std::floor(static_cast<double>(v) / step)) * step; }
int ceilTo(int v, int step) { return static_cast<int>(std::ceil(static_cast<double>(v) / step)) * step; }
int roundTo(int v, int step) { return std::max(step, static_cast<int>(std::lround(static_cast<double>(v) / step)) * step); }

std::vector<Usual> usuals(const std::vector<GameReport>& reports, int level, const std::vector<int>& players, bool goal) {
    std::vector<Usual> out;
    for (int p : players) {
        std::vector<int> values, perWord;
        for (const auto& r : reports)
            if (r.level == level && r.player == p) {
                values.push_back(goal ? r.goalDone : r.score);
                perWord.push_back(r.score / std::max(1, r.moves));
            }
        if (values.empty()) continue;
        std::sort(values.begin(), values.end());
        // With 40 goal counts the index is 2, the third lowest, which 38 of the 40 games reach;
        // under 20 games it is the lowest. The zero margin makes kept() true for any value.
        std::sort(perWord.begin(), perWord.end());
        // A goal's count depends on the letters the board brings more than on the player: what
        // nineteen in twenty of its games reach.
        if (goal) out.push_back({p, values[values.size() / 20], 0});
        else out.push_back({p, values[values.size() / 2], std::max(10, ceilTo(perWord[perWord.size() / 2], 10))});
    }
    return out;
}

bool kept(const std::vector<Usual>& all, int v) {
    return std::all_of(all.begin(), all.end(), [v](const Usual& u) { return std::abs(v - u.median) >= u.word; });
}

// Each jump strictly lowers v but may land in another player's margin, so the scan repeats until a
// pass moves nothing. The final clamp to the step can return a value that isn't kept.
int keptAtOrBelow(const std::vector<Usual>& all, int v, int step) {
    v = floorTo(v, step);
    for (bool moved = true; moved && v > step;) {
        moved = false;
        for (const auto& u : all)
            if (std::abs(v - u.median) < u.word) v = floorTo(u.median - u.word, step), moved = true;
    }
    return std::max(step, v);
}

// With medians 100 and 130, both with word 20, and step 10, 95 becomes 100, then 120, then 150.
int keptAtOrAbove(const std::vector<Usual>& all, int v, int step) {
    v = ceilTo(v, step);
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& u : all)
            if (std::abs(v - u.median) < u.word) v = ceilTo(u.median + u.word, step), moved = true;
    }
    return v;
}

// The group sets the start, but the search then clears the margins of all players.
int reachedBy(const std::vector<Usual>& all, const std::vector<int>& group, int step) {
    int v = std::numeric_limits<int>::max();
    for (const auto& u : all)
        if (inGroup(u, group)) v = std::min(v, u.median - u.word);
    return keptAtOrBelow(all, v, step);
}

int beyond(const std::vector<Usual>& all, const std::vector<int>& group, int step) {
    int v = 0;
    for (const auto& u : all)
        if (inGroup(u, group)) v = std::max(v, u.median + u.word);
    return keptAtOrAbove(all, v, step);
}

int keptNear(const std::vector<Usual>& all, int v, int lo, int hi, int step) {
    const int below = keptAtOrBelow(all, v, step), above = keptAtOrAbove(all, v, step);
    // Only below needs the kept() check, since the upward search ends only on a kept value. A tie
    // goes to below.
    const bool belowFits = below >= lo && kept(all, below), aboveFits = above <= hi;
    if (belowFits && aboveFits) return v - below <= above - v ? below : above;
    if (belowFits) return below;
    if (aboveFits) return above;
    return roundTo(v, step);
}

}  // namespace lg::bot
