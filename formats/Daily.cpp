#include "formats/Daily.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <sstream>
#include <variant>

#include "engine/store/Store.h"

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

DailyLevel makeDailyLevel(const Date& date, const std::vector<std::string>& templates, const std::vector<std::vector<std::string>>& words) {
    DailyLevel daily;
    DateRandom random{static_cast<std::uint64_t>(date.year) * 10000 + static_cast<std::uint64_t>(date.month) * 100 +
                      static_cast<std::uint64_t>(date.day)};
    random.next();
    daily.seed = random.next();
    if (templates.empty()) return daily;
    const std::size_t fromTemplate = random.below(templates.size());
    const bool mirror = random.next() & 1;
    std::ostringstream out;
    bool inGrid = false;
    for (const std::string& line : lines(templates[fromTemplate])) {
        if (line.rfind("WORDS ", 0) == 0) {
            // Words of the same lengths as the template's, from the board's lists.
            std::string placed;
            for (std::size_t length : wordLengths(line)) {
                const std::size_t list = std::clamp<std::size_t>(length, 3, 7) - 3;
                if (list >= words.size() || words[list].empty()) continue;
                std::string w = words[list][random.below(words[list].size())];
                for (char& c : w) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                placed += (placed.empty() ? "" : "-") + w;
            }
            out << "WORDS " << (placed.empty() ? line.substr(6) : placed) << "\n";
            inGrid = true;
            continue;
        }
        if (inGrid && mirror && !line.empty()) {
            // The grid's rows read right to left: the same shape, mirrored.
            std::vector<std::string> cells;
            std::istringstream row(line);
            for (std::string c; row >> c;) cells.push_back(c);
            std::reverse(cells.begin(), cells.end());
            for (std::size_t i = 0; i < cells.size(); ++i) out << (i ? " " : "") << cells[i];
            out << "\n";
            continue;
        }
        out << line << "\n";
    }
    daily.text = out.str();
    return daily;
}

namespace {

// A stored result: "won stars score words longest".
std::optional<DailyResult> parseResult(const std::string& text) {
    std::istringstream in(text);
    DailyResult r;
    int won = 0;
    in >> won >> r.stars >> r.score >> r.words;
    if (!in) return std::nullopt;
    in >> r.longest;
    r.won = won == 1;
    return r;
}

}  // namespace

std::optional<DailyResult> dailyResult(const Store& store, const Date& date) {
    const std::string key = kResultPrefix + date.text();
    if (!store.HasKey(key)) return std::nullopt;
    return parseResult(store.GetString(key));
}

bool recordDailyResult(Store& store, const Date& date, const DailyResult& r) {
    const std::string key = kResultPrefix + date.text();
    if (store.HasKey(key)) return false;
    std::ostringstream text;
    text << (r.won ? 1 : 0) << ' ' << r.stars << ' ' << r.score << ' ' << r.words << ' ' << r.longest;
    store.SetString(key, text.str());
    return true;
}

DailyStreaks dailyStreaks(const Store& store, const Date& today) {
    std::vector<long> won;
    for (const auto& [key, value] : store.all()) {
        if (key.rfind(kResultPrefix, 0) != 0) continue;
        const auto date = Date::parse(std::string_view(key).substr(6));
        const auto* text = std::get_if<std::string>(&value);
        if (!date || !text) continue;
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
    const long t = today.dayNumber();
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
