/*
 * Marks SDL's entry point as ready, then returns runGame's result.
 */
#include "app/Game.h"

#define SDL_MAIN_HANDLED
#include <SDL_main.h>

int main(int argc, char** argv) {
    SDL_SetMainReady();
    return lg::runGame(argc, argv);
}
