/*
 * Renames a damaged file to a timestamped name beside it, takes its companions along, then deletes
 * the earlier copies. The deletion comes last, so a failed rename leaves the older copies in
 * place. Only that first rename can make the call fail; errors on companions and old copies are
 * ignored.
 */
#include "engine/io/FileAside.h"

#include <chrono>
#include <ctime>

namespace lg {

namespace fs = std::filesystem;

namespace {

// UTC to the millisecond, zero padded: 14:07:09 and 42 ms ends in "140709.042".
std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    char withMillis[48];
    std::snprintf(withMillis, sizeof withMillis, "%s.%03d", text, static_cast<int>(millis));
    return withMillis;
}

// Earlier damaged copies of the file (and their companions).
std::vector<fs::path> earlierCopies(const fs::path& file) {
    std::vector<fs::path> out;
    std::error_code ec;
    const std::string prefix = file.filename().string() + ".damaged-";
    // A bare file name has an empty parent path, which cannot be listed, hence ".".
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // An error ends the scan without throwing, and what was found so far is returned.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().starts_with(prefix)) out.push_back(it->path());
    return out;
}

}  // namespace

std::optional<fs::path> setFileAside(const fs::path& file, const std::vector<std::string>& companions, std::string& error) {
    // Listed before the rename, so the new copy and its companions are not among those deleted
    // below.
    const auto earlier = earlierCopies(file);
    // Two set aside within the same millisecond still get names of their own.
    fs::path aside = file.string() + ".damaged-" + timestamp();
    std::error_code exists;
    for (int n = 2; fs::exists(aside, exists); ++n) aside = file.string() + ".damaged-" + timestamp() + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // The suffix goes after the new name, so "x-wal" still matches its moved "x".
    for (const auto& suffix : companions) {
        std::error_code ignored;
        if (fs::exists(file.string() + suffix, ignored)) fs::rename(file.string() + suffix, aside.string() + suffix, ignored);
    }
    for (const auto& old : earlier) {
        std::error_code ignored;
        if (old != aside) fs::remove(old, ignored);
    }
    return aside;
}

}  // namespace lg
