#include "engine/sdl/Platform.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_main.h>

#include <cstdlib>

#include "engine/io/Log.h"

namespace lg::sdl {

std::optional<std::filesystem::path> executableFolder() {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path folder(base);
    SDL_free(base);
    return folder;
}

std::optional<std::filesystem::path> saveFolder(const std::string& organisation, const std::string& application) {
    // SDL builds its answer from XDG_DATA_HOME; set but empty, that would be the filesystem root.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
    char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str());
    if (!pref) return std::nullopt;
    std::filesystem::path folder(pref);
    SDL_free(pref);
    return folder;
}

void openUrl(const std::string& url, Log& log) {
    if (SDL_OpenURL(url.c_str()) != 0) log.error("Cannot open " + url + ": " + SDL_GetError());
}

void copyToClipboard(const std::string& text, Log& log) {
    if (SDL_SetClipboardText(text.c_str()) != 0) log.error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
    else log.info("Copied to the clipboard: " + text);
}

void showMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

int runMain(int argc, char** argv, int (*game)(int, char**)) {
    SDL_SetMainReady();
    return game(argc, argv);
}

}  // namespace lg::sdl
