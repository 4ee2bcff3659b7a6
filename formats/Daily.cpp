#include "formats/Daily.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <variant>

#include "engine/store/Store.h"
#include "formats/LevelFile.h"

namespace lg {

namespace {

constexpr const char* kResultPrefix = "Daily.";

// SplitMix64: a small generator whose numbers are the same everywhere (no library mapping).
struct DateRandom {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n ? static_cast<std::size_t>(next() % n) : 0; }
};

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int daysIn(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : kDays[m - 1];
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The lengths of the words of a "WORDS A-BB-CCC" line.
std::vector<std::size_t> wordLengths(const std::string& line) {
    std::vector<std::size_t> lengths;
    std::stringstream in(line.substr(std::min(line.size(), std::size_t{6})));
    for (std::string w; std::getline(in, w, '-');)
        if (!w.empty()) lengths.push_back(w.size());
    return lengths;
}

}  // namespace

std::optional<Date> Date::parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto number = [&](std::size_t at, std::size_t n) {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    Date d{number(0, 4), number(5, 2), number(8, 2)};
    if (d.year < 1970 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > daysIn(d.year, d.month)) return std::nullopt;
    return d;
}

Date Date::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {
constexpr const char* kMonths[12] = {"January", "February", "March", "April", "May", "June",
                                     "July", "August", "September", "October", "November", "December"};
constexpr const char* kWeekdays[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

std::string monthName(const Date& date) { return kMonths[std::clamp(date.month, 1, 12) - 1]; }
}  // namespace

std::string shortDate(const Date& date, bool monthFirst) {
    const std::string month = monthName(date).substr(0, 3);
    const std::string day = std::to_string(date.day);
    return monthFirst ? month + " " + day : day + " " + month;
}

std::string longDate(const Date& date, bool monthFirst) {
    // 1970-01-01, day 0, was a Thursday.
    const long days = date.dayNumber();
    const std::string weekday = kWeekdays[((days % 7) + 7 + 4) % 7];
    const std::string day = std::to_string(date.day);
    return monthFirst ? weekday + ", " + monthName(date) + " " + day : weekday + " " + day + " " + monthName(date);
}

std::string dailyName(const Date& date, bool monthFirst) { return "Daily \u00B7 " + shortDate(date, monthFirst); }

std::string Date::text() const {
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", year, month, day);
    return out;
}

// Days from the civil date (Howard Hinnant's algorithm).
long Date::dayNumber() const {
    const int y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

Date Date::fromDayNumber(long z) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

long secondsToNextPuzzle() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return 86400L - (local.tm_hour * 3600L + local.tm_min * 60L + local.tm_sec);
}

namespace {

std::size_t countOf(std::string_view word, char letter) {
    return static_cast<std::size_t>(std::count_if(word.begin(), word.end(), [&](char c) {
        return std::toupper(static_cast<unsigned char>(c)) == letter;
    }));
}

// Word lengths that add up to `cells` exactly, as close to `lengths` as can be: the last words
// dropped until the rest fit, then the gap filled with words of 3 to 7 letters (a gap of one or
// two lengthens a short word instead). Lengths that already fit are kept as they are.
std::vector<std::size_t> fitLengths(std::vector<std::size_t> lengths, std::size_t cells) {
    std::size_t total = 0;
    for (std::size_t l : lengths) total += l;
    if (total <= cells) return lengths;
    while (total > cells) {
        total -= lengths.back();
        lengths.pop_back();
    }
    for (std::size_t gap = cells - total; gap > 0;) {
        if (gap >= 3) {
            std::size_t add = std::min<std::size_t>(gap, 7);
            if (gap - add > 0 && gap - add < 3) add = gap - 3;  // leave a gap a word can fill
            lengths.push_back(add);
            gap -= add;
            continue;
        }
        const auto shortest = std::min_element(lengths.begin(), lengths.end());
        if (shortest == lengths.end()) break;  // a board too small for any word
        if (*shortest + gap <= 7) {
            *shortest += gap;
            break;
        }
        gap += lengths.back();  // every word is long: make room with one fewer
        lengths.pop_back();
    }
    return lengths;
}

// The letter a level collects ("3-H": H), when it collects one: the goal's second piece, as the
// board reads it.
std::optional<char> collectedLetter(const LevelData& level) {
    if (level.gameMode() != GameMode::Letter || level.target.second.empty()) return std::nullopt;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(level.target.second[0])));
}

// What a daily's placed words must give: at least `needed` of the letter it collects (if any),
// and at least a letter for every open cell (the level checker refuses fewer).
struct WordsWanted {
    std::optional<char> letter;
    std::size_t needed = 0;
    std::size_t cells = 0;
};

// The list of words of a length (3 to 7); when a list is missing (left out as damaged, say), the
// nearest one, longer ones first, so the words still cover the board. Nothing when all are.
std::optional<std::size_t> listFor(std::size_t length, const std::vector<std::vector<std::string>>& words) {
    const std::size_t wanted = std::clamp<std::size_t>(length, 3, 7) - 3;
    const auto usable = [&](std::size_t i) { return i < words.size() && !words[i].empty(); };
    if (usable(wanted)) return wanted;
    for (std::size_t i = wanted + 1; i < 5; ++i)
        if (usable(i)) return i;
    for (std::size_t i = wanted; i-- > 0;)
        if (usable(i)) return i;
    return std::nullopt;
}

// The placed words of a daily, "A-BB-CCC", drawn by the date: a word of each length, one that
// holds the collected letter while the count is short, and more words if the board is not covered.
std::string placeWords(const std::vector<std::size_t>& lengths, const std::vector<std::vector<std::string>>& words, DateRandom& random,
                       const WordsWanted& want) {
    std::string placed;
    std::size_t held = 0, total = 0;
    const auto place = [&](std::size_t list, std::size_t slotsLeft) {
        const std::vector<std::string>* from = &words[list];
        std::vector<std::string> holding;
        if (held < want.needed) {
            // The words that hold enough of the letter for the slots left to reach the count.
            const std::size_t each = (want.needed - held + slotsLeft - 1) / slotsLeft;
            for (std::size_t least : {each, std::size_t{1}}) {
                for (const std::string& w : words[list])
                    if (countOf(w, *want.letter) >= least) holding.push_back(w);
                if (!holding.empty()) break;
            }
            if (!holding.empty()) from = &holding;
        }
        std::string w = (*from)[random.below(from->size())];
        for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (want.letter) held += countOf(w, *want.letter);
        total += w.size();
        placed += (placed.empty() ? "" : "-") + w;
    };
    for (std::size_t slot = 0; slot < lengths.size(); ++slot)
        if (const auto list = listFor(lengths[slot], words)) place(*list, lengths.size() - slot);
    while (total < want.cells && total > 0) place(*listFor(7, words), 1);
    return placed;
}

}  // namespace

DailyLevel makeDailyLevel(const Date& date, const std::vector<std::string>& templates, const std::vector<std::vector<std::string>>& words) {
    DailyLevel daily;
    DateRandom random{static_cast<std::uint64_t>(date.year) * 10000 + static_cast<std::uint64_t>(date.month) * 100 +
                      static_cast<std::uint64_t>(date.day)};
    random.next();
    daily.seed = random.next();
    if (templates.empty()) return daily;
    const std::size_t fromTemplate = random.below(templates.size());
    const bool mirror = random.next() & 1;
    // A daily that collects a letter starts with at least as many of it as its template's words
    // hold: its words are chosen to hold them and, as the board keeps only as many letters as it
    // has cells, to fit the board, so every letter of them is on the first board.
    const LevelData shape = parseLevel(templates[fromTemplate]);
    const std::optional<char> letter = collectedLetter(shape);
    const std::size_t cells = static_cast<std::size_t>(shape.openCells());
    const std::size_t needed = letter ? std::min(countOf(shape.letters, *letter), cells) : 0;
    std::ostringstream out;
    bool inGrid = false;
    for (const std::string& line : lines(templates[fromTemplate])) {
        if (line.rfind("WORDS ", 0) == 0) {
            // Words of the same lengths as the template's, from the board's lists.
            std::vector<std::size_t> lengths = wordLengths(line);
            if (needed > 0) lengths = fitLengths(std::move(lengths), cells);
            const std::string placed = placeWords(lengths, words, random, {letter, needed, cells});
            out << "WORDS " << (placed.empty() ? line.substr(6) : placed) << "\n";
            inGrid = true;
            continue;
        }
        if (inGrid && mirror && !line.empty()) {
            // The grid's rows read right to left: the same shape, mirrored.
            std::vector<std::string> cellCodes;
            std::istringstream row(line);
            for (std::string c; row >> c;) cellCodes.push_back(c);
            std::reverse(cellCodes.begin(), cellCodes.end());
            for (std::size_t i = 0; i < cellCodes.size(); ++i) out << (i ? " " : "") << cellCodes[i];
            out << "\n";
            continue;
        }
        out << line << "\n";
    }
    daily.text = out.str();
    return daily;
}

namespace {

// A stored result: "won stars score words longest" as the game writes it (won 1 or 0, the
// stars 0 to 3, no count below 0; no longest word when none was found); anything else is
// unreadable.
std::optional<DailyResult> parseResult(const std::string& text) {
    std::istringstream in(text);
    DailyResult r;
    int won = -1;
    in >> won >> r.stars >> r.score >> r.words;
    if (!in || (won != 0 && won != 1) || r.stars < 0 || r.stars > 3 || r.score < 0 || r.words < 0) return std::nullopt;
    in >> r.longest;
    if (std::string more; in >> more) return std::nullopt;
    r.won = won == 1;
    return r;
}

}  // namespace

std::string dailyResultKey(const Date& date) { return kResultPrefix + date.text(); }

std::optional<DailyResult> dailyResult(const Store& store, const Date& date) {
    const std::string key = dailyResultKey(date);
    if (!store.HasKey(key)) return std::nullopt;
    return parseResult(store.GetString(key));
}

DailyRecording recordDailyResult(Store& store, const Date& date, const DailyResult& r) {
    const std::string key = dailyResultKey(date);
    DailyRecording recording;
    if (store.HasKey(key)) {
        if (dailyResult(store, date)) return recording;
        // What no play of the date wrote (a damaged save, say) must not hold the date for good.
        recording.replaced = store.GetString(key, std::to_string(store.GetInt(key)));
    }
    std::ostringstream text;
    text << (r.won ? 1 : 0) << ' ' << r.stars << ' ' << r.score << ' ' << r.words << ' ' << r.longest;
    store.SetString(key, text.str());
    recording.recorded = true;
    return recording;
}

DailyStreaks dailyStreaks(const Store& store, const Date& today) {
    // Dates after today are not played yet, whatever the store says (a clock set back, say).
    const long t = today.dayNumber();
    std::vector<long> won;
    for (const auto& [key, value] : store.all()) {
        if (key.rfind(kResultPrefix, 0) != 0) continue;
        const auto date = Date::parse(std::string_view(key).substr(6));
        const auto* text = std::get_if<std::string>(&value);
        if (!date || !text || date->dayNumber() > t) continue;
        if (const auto r = parseResult(*text); r && r->won) won.push_back(date->dayNumber());
    }
    std::sort(won.begin(), won.end());
    DailyStreaks s;
    int run = 0;
    for (std::size_t i = 0; i < won.size(); ++i) {
        run = i > 0 && won[i] == won[i - 1] + 1 ? run + 1 : 1;
        s.best = std::max(s.best, run);
    }
    // The run that ends today, or yesterday while today is still to play.
    const bool todayPlayed = dailyResult(store, today).has_value();
    for (long d = todayPlayed ? t : t - 1; std::binary_search(won.begin(), won.end(), d); --d) ++s.current;
    return s;
}

std::string dailyShareText(const Date& date, const DailyResult& r, int streak) {
    std::string stars;
    for (int i = 0; i < 3; ++i) stars += i < r.stars ? "\u2605" : "\u2606";
    std::ostringstream out;
    out << "Lettergrove daily " << date.text() << "\n"
        << stars << (r.won ? " won" : " lost") << "\n"
        << "Score " << r.score << (r.longest.empty() ? "" : ", longest word " + std::to_string(r.longest.size()) + " letters") << "\n"
        << "Streak " << streak;
    return out.str();
}

}  // namespace lg
