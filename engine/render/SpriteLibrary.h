#pragma once
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace lg {

class Resources;

// Every sprite of the run, by name. Pointers stay valid for the whole run.
class SpriteLibrary {
public:
    // Adds (or replaces the description of) a sprite and returns it.
    const Sprite* add(Sprite sprite);
    [[nodiscard]] const Sprite* get(const std::string& name) const;
    // A sprite from a PNG in the data folder ("Sprites/star" is <data>/Sprites/star.png), named
    // like the file or as given; nullptr when not found.
    const Sprite* load(const Resources& resources, const std::string& path, const std::string& name = "");
    [[nodiscard]] std::size_t size() const { return sprites_.size(); }
    // Sprite sets by folder name, in the order they were added (a letter set, say).
    void addToFolder(const std::string& folder, const Sprite* sprite) { folders_[folder].push_back(sprite); }
    [[nodiscard]] std::vector<const Sprite*> folder(const std::string& name) const {
        auto it = folders_.find(name);
        return it == folders_.end() ? std::vector<const Sprite*>{} : it->second;
    }
    // Bumped whenever a description changes, so renderers know to drop their cached pixels.
    [[nodiscard]] int generation() const { return generation_; }

private:
    std::map<std::string, std::unique_ptr<Sprite>> sprites_;
    std::map<std::string, std::vector<const Sprite*>> folders_;
    int generation_ = 0;
};

// Width and height of a PNG file from its header; nothing when it is not a PNG.
std::optional<std::pair<int, int>> pngSize(const std::string& file);
// A JPEG file's width and height, from its frame header; nothing when it is not a JPEG.
std::optional<std::pair<int, int>> jpegSize(const std::string& file);

}  // namespace lg
