/*
 * Hands the command line and runGame to the platform's runMain.
 */
#include "engine/sdl/Platform.h"
#include "shell/Game.h"

int main(int argc, char** argv) { return lg::sdl::runMain(argc, argv, lg::runGame); }
