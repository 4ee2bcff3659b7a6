#pragma once
// Where the tools find the built game's data (levels, word lists and the dictionary the build
// makes): the data folder beside the running program, found from its own folder as the game
// finds its data, so a tool runs alike from any working folder.
#include <filesystem>

namespace lg::bot {

// The data folder beside this program (the working folder's data when the platform cannot say
// where the program is).
std::filesystem::path builtGameData();

// Whether the folder holds built game data: the dictionary is made by the build, so a source
// data folder, or a folder of level files alone, has none.
bool holdsGameData(const std::filesystem::path& folder);

}  // namespace lg::bot
