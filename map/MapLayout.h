#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "map/MapLevel.h"

namespace lg {

class Engine;

// The level map as game data (data/Map/layout.txt, made by tools/map_maker): one key a line,
// fields cut at blanks, "#" starts a comment.
//   CAMERA size                          the camera's orthographic size
//   BACKGROUND path tiles                the picture: tiles path1 .. pathN, bottom first, and
//                                        pathSide1 .. pathSideN, the ground shown beside it when
//                                        the view is wider than the picture
//   PICTURE left bottom width height     the world area the picture covers
//   BOUNDS minX minY maxX maxY           the world area the camera may show
//   TRANSLATION Walk|Teleportation       how the character goes to a chosen level
//   STARS Separated|Solid                which star display the nodes use
//   CURVED 0|1  SPEED unitsPerSecond     the path's walk (at least 0.5 units a second)
//   WAYPOINT x y                         the path, in order
//   NODE number waypoint                 a level node and the waypoint its character stands on
//                                        (one node a waypoint)
// Every number is finite; positions lie within 100,000 units of the origin, the camera's size
// is at most 1,000.
struct MapLayout {
    float cameraSize = 7.2f;
    std::string background;
    int backgroundTiles = 0;
    Rect picture;
    Rect bounds;
    TranslationType translation = TranslationType::Walk;
    StarsType stars = StarsType::Separated;
    bool curved = true;
    float speed = 5;
    std::vector<Vec2> waypoints;
    struct Node {
        int number = 0;
        int waypoint = 0;
    };
    std::vector<Node> nodes;
};

// The side picture's tiles: the background's path, this, then the tile's number.
inline constexpr const char* kBackgroundSideSuffix = "Side";

struct MapLayoutFault {
    int line = 0;
    std::string message;
};

struct MapLayoutRead {
    std::optional<MapLayout> layout;     // nothing when the file breaks a rule
    std::vector<MapLayoutFault> faults;  // every broken rule, in line order
};

MapLayoutRead readMapLayout(std::string_view text);

// The shipped map layout (the data's Map/layout.txt), or nothing when it is missing or broken:
// every fault is logged with the file and line, and `fault` tells the first one in a sentence.
std::optional<MapLayout> readShippedMapLayout(Engine& engine, std::string& fault);

// How many levels the game offers: the shipped map's nodes, or, when its layout cannot be read,
// the level files found one after another from Levels/1 (the plain list shown instead of the map).
int levelsOnTheMap(Engine& engine);

}  // namespace lg
