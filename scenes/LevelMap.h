#pragma once
#include <optional>
#include <string>

namespace lg {

class Engine;
struct MapLayout;

// The shipped map layout (data/Map/layout.txt), or nothing when it is missing or broken: every
// fault is logged with the file and line, and `fault` tells the first one in a sentence.
std::optional<MapLayout> readShippedMapLayout(Engine& engine, std::string& fault);

// The scrolling level map of that layout: background, path, level nodes, character, camera and
// the map controller "LevelsMap".
void buildLevelMap(Engine& engine, const MapLayout& layout);

}  // namespace lg
