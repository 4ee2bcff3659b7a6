#pragma once

namespace lg {

class Engine;
class LevelsMap;
struct MapLayout;

// The scrolling level map of a layout: background, path, level nodes, character, camera and
// the map controller "LevelsMap", which it returns.
LevelsMap& buildLevelMap(Engine& engine, const MapLayout& layout);

}  // namespace lg
