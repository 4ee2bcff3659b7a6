#pragma once
// Jobs shared out over worker threads, each with a player of its own.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tools/bot/LevelBot.h"

namespace lg::bot {

// Shares `count` jobs out over `jobs` worker threads, each with a player of its own (its own
// save folder, one game session at a time): the jobs are dealt out in turn, `play(player, its
// folder, job)` plays each, and every report lands in its place.
template <class Report, class Play>
std::vector<Report> shareOut(const std::filesystem::path& dataDir, const std::filesystem::path& baseDir, std::size_t count, int jobs,
                             Play play, const std::function<void(const Report&)>& done) {
    jobs = std::max(1, std::min<int>(jobs, static_cast<int>(count)));
    // A folder of this call's own (calls may overlap in one process).
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "lettergrove-bot-XXXXXX").string();
    if (!mkdtemp(folderTemplate.data())) throw std::runtime_error("level bot: no folder for the games' saved data");
    const std::filesystem::path root = folderTemplate;
    std::vector<Report> reports(count);
    std::mutex heard;
    auto work = [&](int w) {
        const auto folder = root / std::to_string(w);
        std::filesystem::create_directories(folder);
        LevelBot player(dataDir, folder, baseDir);
        for (std::size_t i = static_cast<std::size_t>(w); i < count; i += static_cast<std::size_t>(jobs)) {
            Report r = play(player, folder, i);
            const std::lock_guard lock(heard);
            reports[i] = std::move(r);
            if (done) done(reports[i]);
        }
    };
    // One worker plays on the calling thread.
    if (jobs == 1) {
        work(0);
    } else {
        std::vector<std::thread> workers;
        workers.reserve(static_cast<std::size_t>(jobs));
        for (int w = 0; w < jobs; ++w) workers.emplace_back(work, w);
        for (auto& t : workers) t.join();
    }
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return reports;
}

}  // namespace lg::bot
