#pragma once
// The game's command line.
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string scene; // a development scene instead of the game
    std::string dataDir;
    bool help = false;
    bool overlay = false; // start with the development overlay on (F1 switches it)
    std::string error;    // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

} // namespace app
