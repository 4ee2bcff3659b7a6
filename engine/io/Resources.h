#pragma once
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "engine/io/DataArrivals.h"

namespace lg {

// Game data packaged with the game, by path without extension: "Levels/12" is <data>/Levels/12.txt.
class Resources {
public:
    // A file missing from dataDir is looked for in baseDir, when there is one: a data folder of
    // one's own (a few level files, say) lays over the game's own data.
    explicit Resources(std::filesystem::path dataDir, std::filesystem::path baseDir = {})
        : dataDir_(std::move(dataDir)), baseDir_(std::move(baseDir)) {}
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
    [[nodiscard]] const std::filesystem::path& baseDir() const { return baseDir_; }
    // The text of <data>/<path>.txt, or nothing when it is not found.
    [[nodiscard]] std::optional<std::string> LoadText(std::string_view path) const;
    // The file <data>/<path>.<extension> when it exists.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view path, std::string_view extension) const;
    // The same, with what one look at it found (its size and time kept: no second look).
    [[nodiscard]] std::optional<std::filesystem::directory_entry> findEntry(std::string_view path, std::string_view extension) const;

    // Files still on their way (a web page's later downloads); none unless set. The arrivals
    // outlive the resources.
    void setArrivals(DataArrivals* arrivals) { arrivals_ = arrivals; }
    [[nodiscard]] DataArrivals* arrivals() const { return arrivals_; }
    // Where <data>/<path>.<extension> will be once it comes, while it is still on its way.
    [[nodiscard]] std::optional<std::filesystem::path> coming(std::string_view path, std::string_view extension) const;

private:
    [[nodiscard]] std::optional<std::filesystem::directory_entry> findIn(const std::filesystem::path& root,
                                                                         const std::filesystem::path& relative,
                                                                         std::string_view extension) const;
    std::filesystem::path dataDir_;
    std::filesystem::path baseDir_;
    DataArrivals* arrivals_ = nullptr;
};

// The rest of a stream, read in large blocks (through the stream's buffer a character at a time,
// as `text << in.rdbuf()` does, a word list takes a third of a second in the browser's build).
std::string readAll(std::istream& in);

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace lg
