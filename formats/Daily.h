#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lg {

class Store;

// A calendar date, as the daily puzzle counts them (the player's local date).
struct Date {
    int year = 2000, month = 1, day = 1;
    // "2026-12-25"; nothing for any other text or a date that does not exist.
    static std::optional<Date> parse(std::string_view text);
    static Date today();  // the local date now
    [[nodiscard]] std::string text() const;
    [[nodiscard]] long dayNumber() const;  // days since 1970-01-01
    static Date fromDayNumber(long days);
    [[nodiscard]] Date plusDays(long days) const { return fromDayNumber(dayNumber() + days); }
    friend bool operator==(const Date&, const Date&) = default;
};

// A date as a player reads it, in the order of the player's locale: "25 Dec" or "Dec 25"; the
// long form "Friday 25 December" or "Friday, December 25".
[[nodiscard]] std::string shortDate(const Date& date, bool monthFirst);
[[nodiscard]] std::string longDate(const Date& date, bool monthFirst);
// What the day's puzzle is called: "Daily · 25 Dec".
[[nodiscard]] std::string dailyName(const Date& date, bool monthFirst);

// Seconds from now until the next local midnight (the next puzzle).
long secondsToNextPuzzle();

// The day's puzzle: a level made from the date alone, the same for every player, machine and
// build. Its shape, mode, size, moves, target and thresholds come from one of the shipped levels
// of the middle of the curve (`templates`, their file texts), picked and mirrored by the date;
// its placed words from the board's word lists (`words`, by length 3 to 7) by the date. A daily
// that collects a letter places at least as many of it as the template's words hold, in words
// that fit the board, so its first board shows them all.
struct DailyLevel {
    std::string text;        // a level file's text
    std::uint64_t seed = 0;  // the board's draws during the level: its letters, in the same order
};
DailyLevel makeDailyLevel(const Date& date, const std::vector<std::string>& templates, const std::vector<std::vector<std::string>>& words);

// The shipped levels the dailies are made from: the middle of the curve.
inline constexpr int kDailyFirstTemplate = 16, kDailyLastTemplate = 35;

// A date's first result: it counts; later plays of the date are practice. A stored value that
// cannot be read counts as no result.
struct DailyResult {
    bool won = false;
    int stars = 0;
    int score = 0;
    int words = 0;
    std::string longest;
};
std::optional<DailyResult> dailyResult(const Store& store, const Date& date);
// The key a date's result is stored under: "Daily.2027-01-31".
std::string dailyResultKey(const Date& date);
struct DailyRecording {
    bool recorded = false;                // false: the date had a result already (a replay)
    std::optional<std::string> replaced;  // an unreadable value the date held, replaced
};
// Records the date's result when it has none yet (inside the level end's transaction). A value
// there that cannot be read is no result: it is replaced (and handed back, for the log).
DailyRecording recordDailyResult(Store& store, const Date& date, const DailyResult& result);

struct DailyStreaks {
    int current = 0;  // dates won in a row up to today (or up to yesterday while today is unplayed)
    int best = 0;     // the longest run of dates won, up to today
};
DailyStreaks dailyStreaks(const Store& store, const Date& today);

// The result to share: the game's name, the date, the stars as symbols, the score, the longest
// word and the streak; never the board's letters.
std::string dailyShareText(const Date& date, const DailyResult& result, int streak);

}  // namespace lg
