#pragma once
#include "board/BoardState.h"
#include "formats/Daily.h"
#include "progress/LevelWords.h"

namespace lg {

class Engine;
class Log;
class Store;

// Opens the date's daily puzzle in the game scene: the level made from the date (formats/Daily.h)
// from the shipped levels of the middle of the curve and the board's word lists. False (and a
// log line) when the data it is made from is missing.
bool openDaily(Engine& engine, const Date& date);
// The daily puzzle of a date as the game would play it, without opening it.
DailyLevel dailyLevelFor(Engine& engine, const Date& date);

struct DailyEnd {
    bool won = false;
    int stars = 0;
    int score = 0;
    const LevelWords& words;
};
// The date's first result, recorded inside the level end's transaction; a replay changes nothing.
void recordDailyEnd(Store& store, Log& log, const Date& date, const DailyEnd& end);

}  // namespace lg
