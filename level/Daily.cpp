#include "level/Daily.h"

#include "board/GameController.h"
#include "engine/io/Log.h"
#include "engine/runtime/Engine.h"

namespace lg {

DailyLevel dailyLevelFor(Engine& engine, const Date& date) {
    std::vector<std::string> templates;
    for (int level = kDailyFirstTemplate; level <= kDailyLastTemplate; ++level)
        if (auto text = engine.resources().LoadText("Levels/" + std::to_string(level))) templates.push_back(std::move(*text));
    std::vector<std::vector<std::string>> words;
    for (int length = 3; length <= 7; ++length) {
        const auto text = engine.resources().LoadText("Words/" + std::to_string(length));
        words.push_back(text ? wordListEntries(*text) : std::vector<std::string>{});
    }
    return makeDailyLevel(date, templates, words);
}

bool openDaily(Engine& engine, const Date& date) {
    DailyLevel daily = dailyLevelFor(engine, date);
    if (daily.text.empty()) {
        engine.log().error("Daily puzzle " + date.text() + ": the levels it is made from (Levels/" + std::to_string(kDailyFirstTemplate) +
                           ".txt to " + std::to_string(kDailyLastTemplate) + ".txt) are missing");
        return false;
    }
    BoardState& state = boardState();
    state.daily = DailyPlay{date.text(), std::move(daily.text), daily.seed};
    state.levelNumber = 0;
    engine.scenes().LoadScene("Game");
    return true;
}

void recordDailyEnd(Store& store, const DailyPlay& daily, const DailyEnd& end) {
    const auto date = Date::parse(daily.date);
    if (!date) return;
    DailyResult result{end.won, end.stars, end.score, static_cast<int>(end.words.found.size()), ""};
    for (const PlayedWord& w : end.words.found)
        if (w.word.size() > result.longest.size()) result.longest = w.word;
    recordDailyResult(store, *date, result);
}

}  // namespace lg
