#pragma once
#include <optional>
#include <string>
#include <utility>

namespace lg {

// Files of the data folder that are still on their way: a web page starts the game with what its
// first screen needs and fetches the rest after (the map's far tiles, the tutorial's pages, the
// music). Files are named by their path in the data folder, as the game opens them.
class DataArrivals {
public:
    virtual ~DataArrivals() = default;
    // Whether the file is still to come (false for a file that is there, or that never will be).
    [[nodiscard]] virtual bool pending(const std::string& file) const = 0;
    // Fetches the file ahead of the ones nothing waits for.
    virtual void want(const std::string& file) = 0;
    // A picture's width and height, known before it comes.
    [[nodiscard]] virtual std::optional<std::pair<int, int>> pictureSize(const std::string& file) const = 0;
    // How much of the files the game needs to play (the word lists, the dictionary's word list)
    // has come, from 0 to 1; 1 once they are all there.
    [[nodiscard]] virtual double playDataShare() const = 0;
};

}  // namespace lg
