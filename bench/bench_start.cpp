// Start to first frame: the wall time of `brimful --headless --frames 1` from launch until the process
// has drawn its first frame and exited, with all the game's content. Two data folders take turns in
// every round: a fresh one (a first launch: nothing kept yet) and a warm one (the launch a player sees
// every day, after an earlier run filled the data folder). The order within a round alternates.
//
//   bench_start [--rounds N] [--game PATH] [--against PATH]
//
// --against runs a second game binary in the same rounds (before / after comparisons); its medians are
// printed as plain lines, the METRIC lines are always those of --game (this build's game by default).
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

std::string MakeFolder() {
    std::string path = (fs::temp_directory_path() / "brimful-bench-start-XXXXXX").string();
    if (!mkdtemp(path.data())) return {};
    return path;
}

// One launch; the milliseconds it took, or a negative number when it did not exit with 0.
double Launch(const std::string& game, const std::string& dataDir) {
    std::vector<std::string> args = {game, "--headless", "--frames", "1", "--data-dir", dataDir};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, game.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

struct Game {
    std::string binary;
    std::string warmFolder;
    std::vector<double> cold, warm;
};

bool Round(Game& g, bool coldFirst) {
    for (int i = 0; i < 2; ++i) {
        const bool cold = (i == 0) == coldFirst;
        std::string folder = cold ? MakeFolder() : g.warmFolder;
        const double ms = Launch(g.binary, folder);
        if (cold) fs::remove_all(folder);
        if (ms < 0) {
            std::fprintf(stderr, "bench_start: %s did not start and exit cleanly\n", g.binary.c_str());
            return false;
        }
        (cold ? g.cold : g.warm).push_back(ms);
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::vector<Game> games(1);
    games[0].binary = BRIMFUL_GAME_BINARY;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--game" && i + 1 < argc) {
            games[0].binary = argv[++i];
        } else if (a == "--against" && i + 1 < argc) {
            games.push_back({});
            games.back().binary = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_start [--rounds N] [--game PATH] [--against PATH]\n");
            return 2;
        }
    }
    // Headless runs need no display or sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int code = 0;
    for (Game& g : games) {
        g.warmFolder = MakeFolder();
        // The run that fills the warm folder, as a first launch does, is not counted.
        if (g.warmFolder.empty() || Launch(g.binary, g.warmFolder) < 0) {
            std::fprintf(stderr, "bench_start: %s did not start and exit cleanly\n", g.binary.c_str());
            code = 1;
        }
    }
    for (int r = 0; r < rounds && code == 0; ++r)
        for (std::size_t k = 0; k < games.size() && code == 0; ++k) {
            // The games take turns too: the first of a round alternates with the round.
            Game& g = games[(k + static_cast<std::size_t>(r)) % games.size()];
            if (!Round(g, r % 2 == 0)) code = 1;
        }
    if (code == 0) {
        std::printf("METRIC start_to_first_frame_ms %.1f ms\n", Median(games[0].warm));
        std::printf("METRIC start_to_first_frame_cold_ms %.1f ms\n", Median(games[0].cold));
        for (std::size_t k = 1; k < games.size(); ++k)
            std::printf("against %s: warm %.1f ms, cold %.1f ms (medians of %d rounds)\n",
                        games[k].binary.c_str(), Median(games[k].warm), Median(games[k].cold), rounds);
    }
    for (Game& g : games)
        if (!g.warmFolder.empty()) fs::remove_all(g.warmFolder);
    return code;
}
