// SPDX-License-Identifier: GPL-3.0-or-later
// What a whole "New" command costs on the real window under the offscreen platform: the board
// reset, the fill with its gauge redraws, the clearing and the 81 cell updates, the closing
// message answered at once by the seam.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "silent_interaction.h"
#include "support/window_parts.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace {

using namespace testing_support;

class SteppingClock final : public platform::Clock {
public:
    mutable std::uint32_t ms = 0;
    // A different seed for every puzzle, the same sequence every run.
    std::uint32_t millisecondsOfDayUtc() const override { return ms += 7919; }
};

// A copy of the shipped game folder (Config.ini and the skins), the current directory while it
// lives, so the window starts as a player's does.
class GameFolder {
public:
    GameFolder() : previous_(std::filesystem::current_path()) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "sudoku-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        std::filesystem::copy(SUDOKU_GAME_TEMPLATE, folder_,
                              std::filesystem::copy_options::recursive);
        std::filesystem::current_path(folder_);
    }
    ~GameFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

void BM_NewGame(benchmark::State& state) {
    GameFolder folder;
    bench::SilentInteraction interaction;
    SteppingClock clock;
    ui::TMain main(interaction, clock);
    main.show();
    QApplication::processEvents();
    if (BackGround(main)->picture().isNull() || Board(main)->picture().isNull()) {
        state.SkipWithError("the shipped skins did not load");
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        action(main, "NewGame")->trigger();
        QApplication::processEvents();  // the cells are drawn too
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["new_game_ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NewGame)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
