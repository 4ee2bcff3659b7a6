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
    // A PNG, or a JPEG where a picture without transparency is smaller so (the web build's map).
    auto file = resources.find(path, "png");
    if (!file) file = resources.find(path, "jpg");
    std::optional<std::pair<int, int>> size;
    if (file) {
        size = file->extension() == ".jpg" ? jpegSize(file->string()) : pngSize(file->string());
    } else {
        // A picture still on its way: its sprite is made now, at the size it will have, and
        // drawn once it is there.
        file = resources.coming(path, "png");
        if (!file) file = resources.coming(path, "jpg");
        if (file) size = resources.arrivals()->pictureSize(file->string());
    }
    if (!file || !size) return nullptr;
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

std::optional<std::pair<int, int>> jpegSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    auto byte = [&]() -> int { return in.get(); };
    if (byte() != 0xFF || byte() != 0xD8) return std::nullopt;
    // Markers follow one another, each with its length, until a frame header gives the size.
    for (;;) {
        int marker = byte();
        while (marker == 0xFF) marker = byte();  // fill bytes
        if (!in || marker < 0) return std::nullopt;
        const int length = (byte() << 8) | byte();
        if (!in || length < 2) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            byte();  // sample precision
            const int height = (byte() << 8) | byte();
            const int width = (byte() << 8) | byte();
            if (!in || width <= 0 || height <= 0) return std::nullopt;
            return std::pair{width, height};
        }
        in.seekg(length - 2, std::ios::cur);
        if (!in) return std::nullopt;
        // The marker's first byte.
        if (byte() != 0xFF) return std::nullopt;
    }
}

}  // namespace lg
