// Dictionary look-ups on the shipped dictionary: the plain query that scans the whole table
// (the pattern spliced into the query text) beside our indexed look-up, in the same run.
//   dictionary_bench [DICTIONARY.db]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/WordLookup.h"
#include "engine/store/Sqlite.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Figures {
    double median, p99, max;  // microseconds
};

// Times each look-up separately and overwrites `hits`, so one counter serves successive runs.
// `patterns` must hold at least one entry, since the figures index into the sorted times.
Figures measure(const std::vector<std::string>& patterns, const std::function<bool(const std::string&)>& lookup, int& hits) {
    std::vector<double> times;
    times.reserve(patterns.size());
    hits = 0;
    for (const auto& p : patterns) {
        const auto start = Clock::now();
        hits += lookup(p);
        times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Of 200 sorted times, q = 0.5 takes index 100, the upper of the middle two; the min keeps q =
    // 1 on the last element.
    auto at = [&](double q) { return times[std::min(times.size() - 1, static_cast<std::size_t>(q * static_cast<double>(times.size())))]; };
    return {at(0.5), at(0.99), times.back()};
}

void report(const char* what, std::size_t n, const Figures& f, int hits) {
    std::printf("%-44s n=%5zu  median %10.2f us  p99 %10.2f us  max %10.2f us  (%d found)\n", what, n, f.median, f.p99,
                f.max, hits);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string file = argc > 1 ? argv[1] : "data/dictionary_english.db";
    lg::sql::Database db(file, 1);  // read only
    lg::WordLookup lookup(db);
    // Preparing the statement counts in the time. A hit stops at its first row, while a miss reads
    // the table to its end.
    auto scan = [&](const std::string& pattern) {
        lg::sql::Statement s = db.prepare("SELECT WORD FROM entries WHERE upper(word) like '" + pattern + "'");
        return s.step();
    };
    auto ours = [&](const std::string& pattern) { return lookup.matches(pattern); };

    std::vector<std::string> words;
    lg::sql::Statement all = db.prepare("SELECT upper(word) FROM entries WHERE length(word) >= 3");
    while (all.step()) words.push_back(all.columnText(0));
    // The fixed seed repeats the patterns from run to run on the same dictionary; all samples draw
    // from this one generator, so reordering the calls changes them.
    std::mt19937 rng(2026);
    auto sample = [&](std::size_t n, int wildcards, bool leading) {
        std::vector<std::string> out;
        while (out.size() < n) {
            std::string w = words[rng() % words.size()];
            // "CAT" may become "CATQ", though the added letter can also make another real word.
            if (rng() % 4 == 0) w.push_back(static_cast<char>('A' + rng() % 26));  // also words that are not there
            if (leading) w[0] = '_';
            // Places are drawn independently: two wildcards may land on one letter, and any of
            // them may land on the first even when `leading` is false.
            for (int i = 0; i < wildcards; ++i) w[rng() % w.size()] = '_';
            out.push_back(w);
        }
        return out;
    };

    const auto exactFew = sample(200, 0, false);
    const auto exactMany = sample(20000, 0, false);
    const auto someFew = sample(100, 1, false);
    std::vector<std::string> wildMany = sample(10000, 1, false);
    for (auto& p : sample(10000, 0, true)) wildMany.push_back(p);
    for (auto& p : sample(5000, 1, true)) wildMany.push_back(p);
    for (auto& p : sample(5000, 2, false)) wildMany.push_back(p);

    int hits = 0;
    const Figures scanExact = measure(exactFew, scan, hits);
    report("full-scan query, exact words", exactFew.size(), scanExact, hits);
    const Figures oursExact = measure(exactMany, ours, hits);
    report("indexed look-up, exact words", exactMany.size(), oursExact, hits);
    const Figures scanWild = measure(someFew, scan, hits);
    report("full-scan query, patterns with '&'", someFew.size(), scanWild, hits);
    // The first pattern here that starts with "_" makes the look-up read the whole table into
    // memory, and that one-off cost lands in this run's times.
    const Figures oursWild = measure(wildMany, ours, hits);
    report("indexed look-up, patterns with '&' (any place)", wildMany.size(), oursWild, hits);
    std::vector<std::string> leading = sample(10000, 0, true);
    // The words are already in memory by now, so these times are of matching alone.
    const Figures oursLeading = measure(leading, ours, hits);
    report("indexed look-up, patterns with a leading '&'", leading.size(), oursLeading, hits);

    std::printf("\nexact words: %.0f times faster (median)\n", scanExact.median / oursExact.median);
    std::printf("patterns with '&': p99 %.3f ms (leading '&': p99 %.3f ms)\n", oursWild.p99 / 1000, oursLeading.p99 / 1000);
    return 0;
}
