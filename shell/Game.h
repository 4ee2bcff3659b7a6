#pragma once

namespace lg {

// The whole game: reads the command line, opens the window (or runs a script headless) and plays.
int runGame(int argc, char** argv);

}  // namespace lg
