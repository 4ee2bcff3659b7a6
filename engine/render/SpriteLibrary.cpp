#include "engine/render/SpriteLibrary.h"

#include <array>
#include <fstream>

#include "engine/io/Resources.h"

namespace lg {

const Sprite* SpriteLibrary::add(Sprite sprite) {
    auto& slot = sprites_[sprite.name];
    if (slot) {
        *slot = std::move(sprite);  // keep the address: renderers and components hold it
        ++generation_;
    } else {
        slot = std::make_unique<Sprite>(std::move(sprite));
    }
    return slot.get();
}

const Sprite* SpriteLibrary::get(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second.get();
}

const Sprite* SpriteLibrary::load(const Resources& resources, const std::string& path, const std::string& name) {
    auto file = resources.find(path, "png");
    if (!file) return nullptr;
    auto size = pngSize(file->string());
    if (!size) return nullptr;
    Sprite s;
    s.name = name.empty() ? path.substr(path.find_last_of('/') + 1) : name;
    s.kind = Sprite::Kind::File;
    s.file = file->string();
    s.width = size->first;
    s.height = size->second;
    return add(std::move(s));
}

std::optional<std::pair<int, int>> pngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> magic{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (std::size_t i = 0; i < magic.size(); ++i)
        if (head[i] != magic[i]) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]);
    };
    return std::pair{be32(16), be32(20)};  // the IHDR chunk follows the signature
}

}  // namespace lg
