// The dictionary built from its word list over frames, as a web page does after its menu shows:
// the work each frame holds and the frames it takes, for the game's fixed step and, beside it, a
// step of half the last frame's time (a frame being the step plus the drawing), which lengthens
// the next frame, which lengthens the next step.
//   dictionary_build_bench [WORDS.txt] [DRAWING_MS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DatabaseController1.h"
#include "app/DictionaryBuilder.h"

namespace {

using Clock = std::chrono::steady_clock;

void run(const char* name, const std::filesystem::path& words, double drawingMs, bool halfTheLastFrame) {
    const auto out = std::filesystem::temp_directory_path() / "lettergrove-dictionary-build-bench.db";
    std::filesystem::remove(out);
    std::ifstream in(words, std::ios::binary);
    const auto t0 = Clock::now();
    lg::DictionaryBuild build(in, words.string(), out);
    std::vector<double> work{std::chrono::duration<double, std::milli>(Clock::now() - t0).count()};
    double lastFrameMs = 1000.0 / 60;
    for (bool done = false; !done;) {
        const double budgetMs =
            halfTheLastFrame ? 0.5 * std::clamp(lastFrameMs, 1000.0 / 60, 1000.0 / 15)
                             : std::chrono::duration<double, std::milli>(lg::DatabaseController1::kBuildStep).count();
        const auto from = Clock::now();
        done = build.step(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(budgetMs)));
        work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
        lastFrameMs = std::max(1000.0 / 60, work.back() + drawingMs);
    }
    double total = 0, frameTime = 0;
    for (double w : work) total += w, frameTime += std::max(1000.0 / 60, w + drawingMs);
    std::vector<double> sorted = work;
    std::sort(sorted.begin(), sorted.end());
    std::printf(
        "%-28s %5zu frames, work a frame median %5.2f ms, max %5.2f ms (the first, reading the list, %5.2f ms); "
        "%.2f s of work, ready in %.2f s at %.0f frames a second\n",
        name, work.size(), sorted[sorted.size() / 2], sorted.back(), work.front(), total / 1000, frameTime / 1000,
        1000.0 * static_cast<double>(work.size()) / frameTime);
    std::filesystem::remove(out);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path words = argc > 1 ? argv[1] : "../data/dictionary/words.txt";
    const double drawingMs = argc > 2 ? std::atof(argv[2]) : 8.0;
    std::printf("the build of %s, frames of the step plus %.1f ms of drawing\n", words.string().c_str(), drawingMs);
    run("fixed step (the game's)", words, drawingMs, false);
    run("half the last frame", words, drawingMs, true);
    return 0;
}
