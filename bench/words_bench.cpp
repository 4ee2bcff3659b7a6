// The word cards and the best word missed, on the shipped data:
//   words_bench [DATA_DIR]     (run from build/: DATA_DIR is data)
// - a definition look-up (the first reads the file), for every board word, beside a dictionary
//   look-up of the same words;
// - the best word missed on 8 x 8 boards dealt from the board's word lists, with a few question
//   marks and power tiles, the whole dictionary searched.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "app/Definitions.h"
#include "app/WordLookup.h"
#include "board/BestWord.h"
#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/store/Sqlite.h"

namespace {

using Clock = std::chrono::steady_clock;

double micros(Clock::time_point since) { return std::chrono::duration<double, std::micro>(Clock::now() - since).count(); }

struct Figures {
    double median, p99, max;
};

Figures figures(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const auto at = [&](double q) { return times[std::min(times.size() - 1, static_cast<std::size_t>(q * static_cast<double>(times.size())))]; };
    return {at(0.5), at(0.99), times.back()};
}

void report(const char* what, std::size_t n, const Figures& f, const char* unit, double scale) {
    std::printf("%-46s n=%5zu  median %9.2f %s  p99 %9.2f %s  max %9.2f %s\n", what, n, f.median / scale, unit, f.p99 / scale, unit,
                f.max / scale, unit);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = argc > 1 ? argv[1] : "data";
    std::vector<std::string> boardWords;
    for (int length = 3; length <= 7; ++length) {
        std::ifstream in(data / "Words" / (std::to_string(length) + ".txt"));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) boardWords.push_back(line);
        }
    }
    if (boardWords.empty()) {
        std::fprintf(stderr, "words_bench: no board words in %s/Words\n", data.string().c_str());
        return 1;
    }
    std::mt19937 random(7);
    std::shuffle(boardWords.begin(), boardWords.end(), random);

    lg::Log log;
    lg::Resources resources(data);
    lg::Definitions definitions(resources, log);
    auto start = Clock::now();
    (void)definitions.lookUp("first");
    std::printf("%-46s %9.2f ms\n", "definitions read (the first look-up)", micros(start) / 1000);
    std::vector<double> cards, checks;
    int defined = 0;
    for (const auto& w : boardWords) {
        start = Clock::now();
        defined += definitions.lookUp(w).status == lg::WordCard::Status::Defined;
        cards.push_back(micros(start));
    }
    report("definition look-up, board words", cards.size(), figures(cards), "us", 1);
    std::printf("%-46s %d of %zu\n", "  with a gloss", defined, boardWords.size());

    lg::sql::Database db(data / "dictionary_english.db", 1);
    lg::WordLookup lookup(db);
    for (const auto& w : boardWords) {
        start = Clock::now();
        (void)lookup.matches(w);
        checks.push_back(micros(start));
    }
    report("dictionary look-up, the same words", checks.size(), figures(checks), "us", 1);

    // 8 x 8 boards: letters from the board's words, 3 question marks, a power tile of each kind.
    std::vector<double> searches, steps;
    start = Clock::now();
    lookup.forEachWord([](std::string_view) { return true; });
    std::printf("%-46s %9.2f ms\n", "dictionary read into memory (once)", micros(start) / 1000);
    for (int round = 0; round < 200; ++round) {
        std::string letters;
        while (letters.size() < 64) letters += boardWords[random() % boardWords.size()];
        std::vector<lg::BoardCell> cells;
        cells.reserve(64);
        for (int i = 0; i < 64; ++i) cells.push_back({i % 8, i / 8, letters[static_cast<std::size_t>(i)], 0});
        for (int q = 0; q < 3; ++q) cells[random() % 64].letter = '&';
        for (int power = 1; power <= 3; ++power) cells[random() % 64].power = power;
        start = Clock::now();
        const auto best = lg::bestWordOn(cells, [&](std::size_t from, const auto& each) { lookup.forEachWordAndLetters(each, from); }, {});
        searches.push_back(micros(start));
        if (round == 0 && best) std::printf("  e.g. %s for %d points\n", best->word.c_str(), best->points);
        // The same search as a level end runs it: a step of the level's share of words a frame.
        lg::BestWordSearch search(cells, {});
        const lg::WordSource source = [&](std::size_t from, const auto& each) { lookup.forEachWordAndLetters(each, from); };
        for (bool done = false; !done;) {
            start = Clock::now();
            done = search.step(source, 4096);
            steps.push_back(micros(start));
        }
        if (best.has_value() != search.best().has_value() || (best && best->word != search.best()->word)) std::printf("  the search in steps found another word!\n");
    }
    report("best word missed, 8 x 8 board", searches.size(), figures(searches), "ms", 1000);
    report("  in steps of 4,096 words, one step", steps.size(), figures(steps), "ms", 1000);
    return 0;
}
