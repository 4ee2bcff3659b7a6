#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "formats/Daily.h"

namespace lg {

class Store;

// The daily puzzle as it is opened: its date, its level text (made from the date, instead of a
// Levels/N.txt) and the seed of the board's draws, so every player gets the same board and the
// same letters in the same order.
struct DailyPlay {
    Date date;
    std::string text;
    std::uint64_t seed = 0;
};

// Which level the game scene plays, decided once as the scene opens: a level of the map by its
// number, or the daily puzzle of a date. What differs between the two (what it is called, where
// its text comes from, whose deal it draws from, whether it pays, where its result goes) is
// answered here, so the code that opens, shows and ends a level never asks which one it is.
class LevelPlay {
public:
    // A level of the map: its text is Levels/<number>.txt, its result goes to its level keys.
    static LevelPlay mapLevel(int number);
    // The daily puzzle: level number 0, its text made in memory, its result kept in its date's record.
    static LevelPlay daily(DailyPlay play);

    [[nodiscard]] int number() const { return number_; }

    // The name over the board: "Level 7", "Daily · 25 Dec".
    [[nodiscard]] std::string title(bool monthFirst) const;
    // The panels' caption and the value beside it: "Level" and "7", "Daily" and "25 Dec".
    [[nodiscard]] std::string caption() const;
    [[nodiscard]] std::string shortName(bool monthFirst) const;
    // How a message says it: "Level 7", "The daily puzzle".
    [[nodiscard]] std::string spokenName() const;
    // The result panels' line under the score: the level's best score, or the date's counted result
    // ("" before it has one).
    [[nodiscard]] std::string resultLine(const Store& prefs) const;

    // Its level text when it is made in memory; null when it is read from Levels/<number>.txt.
    [[nodiscard]] const std::string* madeText() const { return daily_ ? &daily_->text : nullptr; }
    // The name its text goes by in messages: "Levels/7.txt", "Daily 2027-01-01".
    [[nodiscard]] std::string source() const;
    // The seed its board is dealt from afresh, whatever was played before; none: it goes on with
    // the levels' shared deal.
    [[nodiscard]] std::optional<std::uint64_t> ownDeal() const;
    // Whether a won play pays: the nuts, the boosters left on the board, a new best score. A daily
    // pays nothing: its first result counts in its record, its replays are practice.
    [[nodiscard]] bool pays() const { return !daily_; }
    // The date whose "Daily.<date>" record its result goes to (the first result only); null for a
    // level of the map, whose result goes to its own keys (its stars, best score and rewards).
    [[nodiscard]] const Date* dailyRecord() const { return daily_ ? &daily_->date : nullptr; }

private:
    int number_ = 0;
    std::optional<DailyPlay> daily_;
};

}  // namespace lg
