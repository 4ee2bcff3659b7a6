#pragma once
// The level map's maker: its layout, its background and the pictures that stand on it.
#include <filesystem>

namespace lg {
struct MapLayout;
}

namespace lg::mapmaker {

inline constexpr int kPixelsPerUnit = 100;    // of the background
inline constexpr float kNodeSpacing = 1.75f;  // between two levels along the map, world units

// Writes the layout of a winding path of `levels` nodes. Returns the exit code.
int writeLayout(const std::filesystem::path& out, int levels);
// Draws the layout's background as tiles DIR/<name>1.png .. <name>N.png, bottom first.
void writeBackground(const MapLayout& layout, const std::filesystem::path& folder);
// Draws the node, lock, character and target icon pictures into DIR.
void writePieces(const std::filesystem::path& folder);

}  // namespace lg::mapmaker
