// Memory: the peak resident size of the real game, as a player's run has it.
//
// BM_MenuPeakMemory: the game started on a fresh settings store in a 1280x720 window (under the
// display this benchmark runs in, else offscreen), left 10 s at its menu (--frames 500 at the 50
// fps cap). BM_RacePeakMemory: race 7 (six cars) driven by the autopilot from the start to the
// finish, unpaced. Each counter peak_rss_MB is the child's high-water mark (ru_maxrss from
// wait4); the time is the run's. Both start with the shader cache a first run left, as every
// start after the first does. bench/peer_table.sh measures the same side by side with a peer.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the game with these arguments (its output dropped); the child's peak RSS in MB, negative
// when it did not exit cleanly.
double peakOfRun(const std::vector<std::string>& args, double& seconds) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        std::vector<char*> argv;
        std::string bin = RAVELOCK_BIN;
        argv.push_back(bin.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(126);
        execv(bin.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return -1;
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return static_cast<double>(use.ru_maxrss) / 1024.0;  // kB
}

struct Scratch {
    fs::path dir;
    Scratch() {
        dir = fs::temp_directory_path() /
              ("ravelock_bench_memory_" + std::to_string(static_cast<long>(getpid())));
        fs::create_directories(dir);
        setenv("MESA_SHADER_CACHE_DIR", (dir / "shaders").c_str(), 1);
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string store() {
        std::error_code ec;
        for (const char* f : {"store.db", "store.db-journal", "store.db-wal", "store.db-shm"})
            fs::remove(dir / f, ec);
        return (dir / "store.db").string();
    }
};

void measure(benchmark::State& state, const std::vector<std::string>& extra) {
    Scratch s;
    double t = 0;
    // The first run fills the driver's shader cache.
    std::vector<std::string> args{"--store", s.store(), "--width", "1280", "--height", "720"};
    args.insert(args.end(), extra.begin(), extra.end());
    if (peakOfRun({"--store", s.store(), "--frames", "30"}, t) < 0) {
        state.SkipWithError("the game did not run");
        return;
    }
    double peak = 0;
    for (auto _ : state) {
        args[1] = s.store();
        const double mb = peakOfRun(args, t);
        if (mb < 0) {
            state.SkipWithError("the game's run failed");
            return;
        }
        peak = std::max(peak, mb);
        state.SetIterationTime(t);
    }
    state.counters["peak_rss_MB"] = peak;
}

void BM_MenuPeakMemory(benchmark::State& state) {
    measure(state, {"--frames", "500"});
}

void BM_RacePeakMemory(benchmark::State& state) {
    Scratch s;  // for the script's place; measure() makes its own store
    const fs::path script = s.dir / "race7.rvs";
    std::ofstream(script) << "set CurrentLevel 7\nset SelectedVehicle 9\nset UnlockedRaceLevels 7\n"
                             "load 0\nframes 2\nload SecondMode\nframes 5\n"
                             "until field RaceModeIGM.raceStarted true 6\ndrive autopilot\n"
                             "until field RaceModeIGM.GameFinished true 64\n";
    measure(state, {"--online", "--seed", "7", "--now", "2026-05-01T12:00:00Z", "--script",
                    script.string()});
}

}  // namespace

BENCHMARK(BM_MenuPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_RacePeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
