// SPDX-License-Identifier: GPL-3.0-or-later
// How long the game takes from exec to its window on the screen, against the smallest Qt
// Widgets program with a window of the same size (startup_floor), with what a desktop gives
// them: a virtual X display (Xvfb) and a session bus of their own (dbus-daemon), both started
// by the benchmark. Without a bus, Qt's accessibility bridge would fork to look for a way to
// start one, which no player's desktop makes it do. A run ends when the X server reports the
// program's first MapNotify, seen as an event on the root window, not by polling; the
// program's peak memory (VmHWM) is read at that moment and the program is then killed. The
// floor and the game take turns, so both see the same machine; the counters give the medians
// of each and their ratios.
//
//     build/bench/startup_bench
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A server for the benchmark's lifetime that tells on a pipe, in one line, how to reach it once
// it accepts clients. Its command line is given the pipe's descriptor number as `{fd}`.
class ReadyServer {
public:
    ReadyServer(const char* program, std::vector<std::string> arguments) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            std::vector<char*> argv{const_cast<char*>(program)};
            for (std::string& argument : arguments) {
                if (const auto at = argument.find("{fd}"); at != std::string::npos) {
                    argument.replace(at, 4, fd);
                }
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 2);
            ::execvp(program, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') line_ += c;
        ::close(fds[0]);
    }
    ~ReadyServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ReadyServer(const ReadyServer&) = delete;
    ReadyServer& operator=(const ReadyServer&) = delete;

    const std::string& line() const { return line_; }  // empty when it did not start

private:
    pid_t pid_ = -1;
    std::string line_;
};

// A virtual X display; the server picks a free display number and writes it.
std::string displayName(const ReadyServer& xvfb) {
    return xvfb.line().empty() ? std::string() : ":" + xvfb.line();
}

// A client that hears every window mapped on the display's root.
class MapWatcher {
public:
    explicit MapWatcher(const std::string& display) {
        connection_ = xcb_connect(display.c_str(), nullptr);
        if (xcb_connection_has_error(connection_)) return;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
        const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_void_cookie_t cookie = xcb_change_window_attributes_checked(connection_, screen->root,
                                                                        XCB_CW_EVENT_MASK, &mask);
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            std::free(error);
            return;
        }
        ok_ = true;
    }
    ~MapWatcher() { xcb_disconnect(connection_); }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool ok() const { return ok_; }

    // Forgets the events of earlier runs.
    void drain() {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) std::free(event);
    }

    // When the next top-level window is mapped, or nothing within `timeout`.
    std::optional<Clock::time_point> waitForMap(std::chrono::milliseconds timeout) {
        const Clock::time_point end = Clock::now() + timeout;
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped =
                    (event->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                    !reinterpret_cast<xcb_map_notify_event_t*>(event)->override_redirect;
                std::free(event);
                if (mapped) return Clock::now();
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            if (left.count() <= 0 || xcb_connection_has_error(connection_)) return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&fd, 1, static_cast<int>(left.count()));
        }
    }

private:
    xcb_connection_t* connection_ = nullptr;
    bool ok_ = false;
};

// The environment of the benchmark with the display and the bus set and Qt on X.
std::vector<std::string> childEnvironment(const std::string& display, const std::string& bus) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        if (std::strncmp(*entry, "DISPLAY=", 8) == 0 ||
            std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) == 0 ||
            std::strncmp(*entry, "WAYLAND_DISPLAY=", 16) == 0 ||
            std::strncmp(*entry, "DBUS_SESSION_BUS_ADDRESS=", 25) == 0) {
            continue;
        }
        entries.emplace_back(*entry);
    }
    entries.push_back("DISPLAY=" + display);
    entries.push_back("DBUS_SESSION_BUS_ADDRESS=" + bus);
    entries.emplace_back("QT_QPA_PLATFORM=xcb");
    return entries;
}

// Peak resident memory of a running process in KiB (VmHWM), or 0.
long peakMemoryKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

// Processor time a running process has had so far, all its threads together, in ms.
double processorMs(pid_t pid) {
    double ms = 0;
    std::error_code ec;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ec)) {
        std::ifstream schedstat(task.path() / "schedstat");
        double ns = 0;
        if (schedstat >> ns) ms += ns / 1e6;
    }
    return ms;
}

struct Start {
    double ms = 0;
    double processorMs = 0;
    double peakMiB = 0;
};

// Starts `program` in `folder`, waits for its window and ends it.
std::optional<Start> timeStart(MapWatcher& watcher, const std::vector<std::string>& environment,
                               const std::string& program, const std::string& folder) {
    std::vector<char*> envp;
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};

    watcher.drain();
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execve(argv[0], argv, envp.data());
        ::_exit(127);
    }
    if (pid < 0) return std::nullopt;
    const std::optional<Clock::time_point> mapped = watcher.waitForMap(std::chrono::seconds(20));
    Start result;
    if (mapped) {
        result.peakMiB = static_cast<double>(peakMemoryKiB(pid)) / 1024.0;
        result.processorMs = processorMs(pid);
        result.ms = std::chrono::duration<double, std::milli>(*mapped - start).count();
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    if (!mapped || result.peakMiB == 0) return std::nullopt;
    return result;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// A copy of the shipped game folder, so the game starts as a player's does and nothing of the
// checkout changes.
class GameFolder {
public:
    GameFolder() {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sudoku-startup-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        path_ = folder;
        std::filesystem::copy(SUDOKU_GAME_TEMPLATE, path_,
                              std::filesystem::copy_options::recursive);
    }
    ~GameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

void BM_StartUp(benchmark::State& state) {
    const ReadyServer xvfb(
        "Xvfb", {"-displayfd", "{fd}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
    const std::string display = displayName(xvfb);
    if (display.empty()) {
        state.SkipWithError("Xvfb did not start (package xvfb)");
        return;
    }
    MapWatcher watcher(display);
    if (!watcher.ok()) {
        state.SkipWithError("cannot watch the virtual display");
        return;
    }
    // A session bus, as every desktop has one; the daemon writes its address.
    const ReadyServer bus("dbus-daemon",
                          {"--session", "--nofork", "--nopidfile", "--print-address={fd}"});
    if (bus.line().empty()) {
        state.SkipWithError("dbus-daemon did not start (package dbus-daemon)");
        return;
    }
    const GameFolder folder;
    const std::vector<std::string> environment = childEnvironment(display, bus.line());
    const std::string game = SUDOKU_GAME_PROGRAM;
    const std::string floor = SUDOKU_FLOOR_PROGRAM;

    // One start of each first, so both find the libraries and fonts in the page cache.
    if (!timeStart(watcher, environment, floor, folder.path()) ||
        !timeStart(watcher, environment, game, folder.path())) {
        state.SkipWithError("a program did not show its window");
        return;
    }
    std::vector<double> gameMs, floorMs, gameCpu, floorCpu, gameMiB, floorMiB;
    for (auto _ : state) {
        const std::optional<Start> f = timeStart(watcher, environment, floor, folder.path());
        const std::optional<Start> g = timeStart(watcher, environment, game, folder.path());
        if (!f || !g) {
            state.SkipWithError("a program did not show its window");
            return;
        }
        floorMs.push_back(f->ms);
        floorMiB.push_back(f->peakMiB);
        floorCpu.push_back(f->processorMs);
        gameCpu.push_back(g->processorMs);
        gameMs.push_back(g->ms);
        gameMiB.push_back(g->peakMiB);
        state.SetIterationTime(g->ms / 1000.0);
    }
    state.counters["game_ms"] = median(gameMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["time_ratio"] = median(gameMs) / median(floorMs);
    state.counters["game_cpu_ms"] = median(gameCpu);
    state.counters["floor_cpu_ms"] = median(floorCpu);
    state.counters["cpu_ratio"] = median(gameCpu) / median(floorCpu);
    state.counters["game_MiB"] = median(gameMiB);
    state.counters["floor_MiB"] = median(floorMiB);
    state.counters["memory_ratio"] = median(gameMiB) / median(floorMiB);
}
BENCHMARK(BM_StartUp)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
