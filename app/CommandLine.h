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
    std::string error; // set when the arguments cannot be used
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
std::string Usage();

} // namespace app
