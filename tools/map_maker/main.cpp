// Makes the level map.
//   map_maker layout OUT.txt [LEVELS]   the layout: a winding path of LEVELS nodes (default 50);
//                                       run by hand, its output is data/Map/layout.txt
//   map_maker picture LAYOUT.txt DIR    what the map shows, made during the build: the background
//                                       drawn along the layout's path (DIR/background1.png ..
//                                       backgroundN.png, bottom first), the ground beside it
//                                       (backgroundSide1.png ..), the level node, the lock, the
//                                       character and the target icons
//   map_maker jpeg DIR [QUALITY]        the background tiles and their sides in DIR as JPEGs
//                                       (quality 82 unless told), the PNGs removed: a smaller
//                                       download for the web
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <exception>
#include <iostream>
#include <string>

#include "engine/io/Resources.h"
#include "engine/sdl/Screenshot.h"
#include "map/MapLayout.h"
#include "tools/map_maker/MapMaker.h"

namespace {

int picture(const std::filesystem::path& layoutFile, const std::filesystem::path& folder) {
    const auto text = lg::readFile(layoutFile);
    if (!text) {
        std::cerr << "map_maker: cannot read " << layoutFile.string() << "\n";
        return 1;
    }
    const lg::MapLayoutRead read = lg::readMapLayout(*text);
    if (!read.layout) {
        for (const auto& f : read.faults) std::cerr << layoutFile.string() << ":" << f.line << ": " << f.message << "\n";
        return 1;
    }
    try {
        std::filesystem::create_directories(folder);
        lg::mapmaker::writeBackground(*read.layout, folder);
        lg::mapmaker::writePieces(folder);
    } catch (const std::exception& e) {
        std::cerr << "map_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "map_maker: the map's " << read.layout->backgroundTiles << " background tiles and pieces in " << folder.string()
              << "\n";
    return 0;
}

}  // namespace

int jpeg(const std::filesystem::path& folder, int quality) {
    int converted = 0;
    try {
        for (const std::string& stem : {std::string("background"), std::string("background") + lg::kBackgroundSideSuffix})
            for (int i = 1;; ++i) {
                const auto png = folder / (stem + std::to_string(i) + ".png");
                if (!std::filesystem::exists(png)) break;
                lg::sdl::saveAsJpeg(png, std::filesystem::path(png).replace_extension(".jpg"), quality);
                std::filesystem::remove(png);
                ++converted;
            }
    } catch (const std::exception& e) {
        std::cerr << "map_maker: " << e.what() << "\n";
        return 1;
    }
    std::cout << "map_maker: " << converted << " background tiles in " << folder.string() << " as JPEGs of quality " << quality << "\n";
    return converted > 0 ? 0 : 1;
}

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "layout" && (argc == 3 || argc == 4)) {
        int levels = 50;
        if (argc == 4) {
            const std::string count = argv[3];
            const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), levels);
            if (ec != std::errc() || end != count.data() + count.size()) {
                std::cerr << "map_maker: LEVELS must be a whole number, not '" << count << "'\n";
                return 2;
            }
        }
        return lg::mapmaker::writeLayout(argv[2], levels);
    }
    if (mode == "picture" && argc == 4) return picture(argv[2], argv[3]);
    if (mode == "jpeg" && (argc == 3 || argc == 4)) {
        const int quality = argc == 4 ? std::atoi(argv[3]) : 82;
        if (quality >= 1 && quality <= 100) return jpeg(argv[2], quality);
    }
    std::cerr << "usage: map_maker layout OUT.txt [LEVELS] | map_maker picture LAYOUT.txt DIR | map_maker jpeg DIR [QUALITY]\n";
    return 2;
}
