/*
 * Builds a date's puzzle from shipped level texts and the board's word lists, hands it to the game
 * scene through the shared board state, and turns the finished play into a stored result. The
 * state is filled before the scene is loaded.
 */
#include "level/Daily.h"

#include "board/GameController.h"
#include "board/WordLists.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

namespace lg {

DailyLevel dailyLevelFor(Engine& engine, const Date& date) {
    std::vector<std::string> templates;
    // A text that fails to load is skipped, so an index into templates need not match a level
    // number.
    for (int level = kDailyFirstTemplate; level <= kDailyLastTemplate; ++level)
        if (auto text = engine.resources().LoadText("Levels/" + std::to_string(level))) templates.push_back(std::move(*text));
    // The lists as the board's supply has them: a damaged one is left out of both alike.
    return makeDailyLevel(date, templates, *gameWordLists(engine));
}

bool openDaily(Engine& engine, const Date& date) {
    DailyLevel daily = dailyLevelFor(engine, date);
    // An empty text means no puzzle could be made; the board state is still untouched here.
    if (daily.text.empty()) {
        engine.log().error("Daily puzzle " + date.text() + ": the levels it is made from (Levels/" + std::to_string(kDailyFirstTemplate) +
                           ".txt to " + std::to_string(kDailyLastTemplate) + ".txt) are missing");
        return false;
    }
    BoardState& state = boardState();
    state.daily = DailyPlay{date, std::move(daily.text), daily.seed};
    state.levelNumber = 0;
    engine.scenes().LoadScene("Game");
    return true;
}

void recordDailyEnd(Store& store, Log& log, const Date& date, const DailyEnd& end) {
    DailyResult result{end.won, end.stars, end.score, static_cast<int>(end.words.found.size()), ""};
    // The first of equally long words is kept; without words it stays empty.
    for (const PlayedWord& w : end.words.found)
        if (w.word.size() > result.longest.size()) result.longest = w.word;
    // The condition itself does the recording; only the warning depends on it.
    if (const auto replaced = recordDailyResult(store, date, result).replaced)
        log.warning("Daily result " + dailyResultKey(date) + ": unreadable value \"" + *replaced + "\", replaced by this play's result");
}

}  // namespace lg
