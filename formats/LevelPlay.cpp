/*
 * Words and values that differ between a map level and the daily puzzle, each chosen by whether
 * daily_ holds a value. The two factories fill either number_ or daily_, and a daily keeps number
 * 0. The store is only read here, for the result line.
 */
#include "formats/LevelPlay.h"

#include <utility>

#include "formats/PlayerData.h"

namespace lg {

LevelPlay LevelPlay::mapLevel(int number) {
    LevelPlay play;
    play.number_ = number;
    return play;
}

LevelPlay LevelPlay::daily(DailyPlay daily) {
    LevelPlay play;
    play.daily_ = std::move(daily);
    return play;
}

std::string LevelPlay::title(bool monthFirst) const {
    return daily_ ? dailyName(daily_->date, monthFirst) : "Level " + std::to_string(number_);
}

std::string LevelPlay::caption() const { return daily_ ? "Daily" : "Level"; }

std::string LevelPlay::shortName(bool monthFirst) const {
    return daily_ ? shortDate(daily_->date, monthFirst) : std::to_string(number_);
}

std::string LevelPlay::spokenName() const { return daily_ ? "The daily puzzle" : "Level " + std::to_string(number_); }

std::string LevelPlay::resultLine(const Store& prefs) const {
    if (!daily_) return "Highest Score is " + std::to_string(bestScore(prefs, number_));
    const auto counted = dailyResult(prefs, daily_->date);
    return counted ? "The day's result: " + std::to_string(counted->score) + " (replays are practice)" : "";
}

std::string LevelPlay::source() const {
    return daily_ ? "Daily " + daily_->date.text() : "Levels/" + std::to_string(number_) + ".txt";
}

// The seed is wrapped by hand because a plain number and nullopt share no type in a conditional. A
// seed of 0 still counts as one, so callers must test the optional, not its value.
std::optional<std::uint64_t> LevelPlay::ownDeal() const {
    return daily_ ? std::optional<std::uint64_t>(daily_->seed) : std::nullopt;
}

}  // namespace lg
