#include "engine/sdl/Platform.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_main.h>

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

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

bool copyToClipboard(const std::string& text, Log& log) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log.error(std::string("Cannot copy to the clipboard: ") + SDL_GetError());
        return false;
    }
    log.info("Copied to the clipboard: " + text);
    return true;
}

bool localeWritesMonthFirst() {
    // The user's own locale only: the "C" locale a bare environment has says nothing of the player.
    const char* name = std::setlocale(LC_TIME, "");
    const std::string locale = name ? name : "";
    bool monthFirst = false;
    if (!locale.empty() && locale != "C" && locale != "POSIX") {
        // "%m/%d/%y" (en_US) puts the month first; "%d/%m/%Y", "%d.%m.%Y" and "%Y-%m-%d" do not.
        const std::string format = nl_langinfo(D_FMT);
        const auto m = format.find("%m"), d = format.find("%d");
        monthFirst = m != std::string::npos && d != std::string::npos && m < d && format.find("%Y") != 0 && format.find("%y") != 0;
    }
    std::setlocale(LC_TIME, "C");  // the game's own texts never follow the locale
    return monthFirst;
}

void showMessage(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

int runMain(int argc, char** argv, int (*game)(int, char**)) {
    SDL_SetMainReady();
    return game(argc, argv);
}

}  // namespace lg::sdl
