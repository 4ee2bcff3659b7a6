#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lg {
class Log;
}

namespace lg::sdl {

// What the platform says about where the game lives, through SDL.

// The folder of the running executable, when the platform knows it.
std::optional<std::filesystem::path> executableFolder();
// The user's folder for this game's saved data (created if needed), when there is one.
std::optional<std::filesystem::path> saveFolder(const std::string& organisation, const std::string& application);
// Asks the platform to open an address (a browser on the desktop, the store app on a phone).
void openUrl(const std::string& url, Log& log);
// Puts a text on the desktop's clipboard (what sharing does on a desktop).
// Copies a text to the clipboard; false (and logged) when it cannot.
bool copyToClipboard(const std::string& text, Log& log);
// Whether the user's locale writes a date's month before its day (en_US); false without a locale.
bool localeWritesMonthFirst();
// A message box over the desktop, for a fault the player must see before any window opens.
void showMessage(const std::string& title, const std::string& text);
// Runs the game's main function the way SDL expects on every platform.
int runMain(int argc, char** argv, int (*game)(int, char**));

}  // namespace lg::sdl
