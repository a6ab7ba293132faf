// What a whole "New" command costs on the real window under the offscreen platform: the board
// reset, the fill with its gauge redraws, the clearing and the 81 cell updates, the closing
// message answered at once by the seam.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "silent_interaction.h"
#include "ui/main_window.h"

namespace {

class SteppingClock final : public platform::Clock {
public:
    mutable std::uint32_t ms = 0;
    // A different seed for every puzzle, the same sequence every run.
    std::uint32_t millisecondsOfDayUtc() const override { return ms += 7919; }
};

// A game folder with a working Config.ini, the current directory while it lives.
class GameFolder {
public:
    GameFolder() : previous_(std::filesystem::current_path()) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        std::filesystem::current_path(folder_);
        writeConfig();
    }
    ~GameFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    static void writeConfig();
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

void GameFolder::writeConfig() {
    std::ofstream config("Config.ini", std::ios::binary);
    for (const char* line :
         {"[Sudoku]", "", "BackgroundMode=1", "BackgroundCount=3", "BackgroundFile=", "",
          "BoardMode=1", "BoardCount=3", "BoardFile=", "", "LevelName=Middle", "",
          "FieldColor=15793151", "DigitColor=13652736", "CheckFieldColor=13421823",
          "CheckDigitColor=255", "WinFieldColor=13434828", "WinDigitColor=32768"}) {
        config << line << "\r\n";
    }
}

void BM_NewGame(benchmark::State& state) {
    GameFolder folder;
    bench::SilentInteraction interaction;
    SteppingClock clock;
    ui::TMain main(interaction, clock);
    main.show();
    QApplication::processEvents();
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        main.NewGame->trigger();
        QApplication::processEvents();  // the cells are drawn too
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["new_game_ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NewGame)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
