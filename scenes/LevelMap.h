#pragma once

namespace lg {

class Engine;
struct MapLayout;

// The scrolling level map of a layout: background, path, level nodes, character, camera and
// the map controller "LevelsMap".
void buildLevelMap(Engine& engine, const MapLayout& layout);

}  // namespace lg
