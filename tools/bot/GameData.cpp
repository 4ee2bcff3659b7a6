/*
 * Finds the data folder from the program's own place, and knows built data by its dictionary
 * database.
 */
#include "tools/bot/GameData.h"

#include "app/DatabaseController1.h"
#include "engine/sdl/Platform.h"

namespace lg::bot {

std::filesystem::path builtGameData() {
    return sdl::executableFolder().value_or(std::filesystem::current_path()) / "data";
}

bool holdsGameData(const std::filesystem::path& folder) {
    // With an error code, a missing folder answers false instead of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(folder / DatabaseController1::kDatabaseName, error);
}

}  // namespace lg::bot
