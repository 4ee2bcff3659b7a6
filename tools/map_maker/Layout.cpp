// The map's layout: a trail that winds from side to side up the map, one level every 1.75 units.
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/map_maker/MapMaker.h"

namespace lg::mapmaker {

namespace {
constexpr float kHalfWidth = 5.4f;   // the picture and the bounds: 10.8 units across, a tablet's view
constexpr float kTileUnits = 10.8f;  // a background tile is square
constexpr float kFirstNodeY = -4.0f;
}  // namespace

int writeLayout(const std::filesystem::path& out, int levels) {
    if (levels < 1 || levels > 999) {
        std::cerr << "map_maker: from 1 to 999 levels, not " << levels << "\n";
        return 2;
    }
    std::ostringstream text;
    text << "# The level map, " << levels << " levels: made by tools/map_maker (its layout mode); change the tool, not this file.\n";
    const float lastY = kFirstNodeY + static_cast<float>(levels - 1) * kNodeSpacing;
    // Room below the first level and above the last for the camera to centre them.
    const float bottom = kFirstNodeY - 4.5f, top = lastY + 5.0f;
    const int tiles = static_cast<int>(std::ceil((top - bottom) / kTileUnits));
    text << "CAMERA 7.2\n";
    text << "BACKGROUND Map/background " << tiles << "\n";
    text << "PICTURE " << -kHalfWidth << " " << bottom << " " << 2 * kHalfWidth << " " << static_cast<float>(tiles) * kTileUnits << "\n";
    text << "BOUNDS " << -kHalfWidth << " " << bottom << " " << kHalfWidth << " " << top << "\n";
    // 4 units a second: the stumps stand 1.75 to 2.2 units apart along the trail, so the squirrel
    // takes about half a second from one to the next.
    text << "TRANSLATION Walk\nSTARS Separated\nCURVED 1\nSPEED 4\n";
    for (int i = 0; i < levels; ++i) {
        // Side to side, a little differently on each bend, never more than 1.7 units from the
        // middle: a phone shows 8.1 units across and its camera may stand 1.35 to either side,
        // so every node with its icon and lock stays in view without dragging sideways.
        const float t = static_cast<float>(i);
        const float x = 1.3f * std::sin(t * 0.62f) + 0.4f * std::sin(t * 1.7f + 0.4f);
        char line[64];
        std::snprintf(line, sizeof line, "WAYPOINT %.3f %.3f\n", x, kFirstNodeY + t * kNodeSpacing);
        text << line;
    }
    for (int i = 0; i < levels; ++i) text << "NODE " << i + 1 << " " << i << "\n";
    std::ofstream file(out, std::ios::binary);
    file << text.str();
    file.close();
    if (!file) {
        std::cerr << "map_maker: cannot write " << out.string() << "\n";
        return 1;
    }
    std::cout << "map_maker: " << levels << " levels in " << out.string() << "\n";
    return 0;
}

}  // namespace lg::mapmaker
