// SPDX-License-Identifier: GPL-3.0-or-later
// The picture loader and drawing, measured as the player meets them:
//  - BM_BackgroundPhoto: a 6000 x 4000 JPEG photo loaded for the background area (DCT-scaled
//    decode, then the one stretch to the area) against a full-size decode of the same file in the
//    same run; counter scaled_vs_full is the ratio of the two times (goal: at most 0.2).
//  - BM_BoardBitmap: a 322 x 323 board bitmap loaded and prepared with its transparent colour.
//  - BM_Repaint: one full repaint of the main window with both pictures set, offscreen;
//    counter repaint_ms (goal: at most 3 ms).
//  - BM_MetafileDrawing: a busy drawing (shapes, lines and labels, as a chart has them) drawn
//    for the background area.
//  - BM_MetafileOverBudget: a small file that asks for 20,000 ellipses over the whole picture,
//    refused when its drawing budget runs out; counter refused_ms is what the player waits
//    (goal: at most a second).
//  - BM_HostilePicture/N: each picture made to cost (tools/hostile_pictures.h) loaded as the
//    background area loads it, in a child process of its own: counters cpu_ms (the child's user
//    and system time) and peak_mib (its highest resident memory above what it had at the start,
//    the high-water mark reset through /proc/self/clear_refs);
//    goals: at most 1000 ms and 256 MiB each. The closing line of the run names the worst of each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QPainter>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "hostile_pictures.h"
#include "metafile_bytes.h"
#include "picture_writers.h"
#include "pictures/area.h"
#include "pictures/picture.h"
#include "platform/error.h"
#include "silent_interaction.h"
#include "support/window_parts.h"
#include "ui/main_window.h"
#include "ui/picture_box.h"

namespace {

using namespace testing_support;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A folder with the generated pictures, made once for the whole run.
class PictureFolder {
public:
    PictureFolder() {
        std::string folder = (fs::temp_directory_path() / "sudoku-picture-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        folder_ = folder;
        picture_writers::writeFile(photo(),
                                   picture_writers::jpegBytes(photoImage(), {.quality = 85}));
        picture_writers::writeFile(board(), picture_writers::bitmapBytes(boardImage()));
    }
    ~PictureFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    std::string photo() const { return (folder_ / "photo.jpg").string(); }
    std::string board() const { return (folder_ / "board.bmp").string(); }
    const fs::path& path() const { return folder_; }

private:
    // A photo-like picture: soft gradients with grain, so the file holds real detail.
    static QImage photoImage() {
        QImage image(6000, 4000, QImage::Format_RGB32);
        std::mt19937 grain(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int noise = static_cast<int>(grain() % 24);
                line[x] =
                    qRgb((x / 24 + noise) % 256, (y / 16 + noise) % 256, ((x + y) / 40) % 256);
            }
        }
        return image;
    }
    static QImage boardImage() {
        QImage image(322, 323, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        for (int i = 0; i < 10; ++i) {
            p.fillRect(i * 35, 0, i % 3 == 0 ? 5 : 2, 323, Qt::black);
            p.fillRect(0, i * 35, 322, i % 3 == 0 ? 5 : 2, Qt::black);
        }
        return image;
    }
    fs::path folder_;
};

PictureFolder& pictures() {
    static PictureFolder folder;
    return folder;
}

void BM_BackgroundPhoto(benchmark::State& state) {
    const std::string photo = pictures().photo();
    QWidget window;
    ui::PictureBox background(QStringLiteral("BackGround"), &window);
    background.setGeometry(0, 0, 489, 383);
    QImage drawn(background.size(), QImage::Format_RGB32);
    double scaledMs = 0, fullMs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const pictures::Picture picture = pictures::loadPicture(photo, background.size());
        background.setPicture(picture.image, false);
        background.render(&drawn);  // the area stretches its picture at its first paint
        scaledMs += msSince(start);

        start = Clock::now();
        const pictures::Picture full = pictures::loadPicture(photo);
        benchmark::DoNotOptimize(full.image.constBits());
        fullMs += msSince(start);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["scaled_ms"] = scaledMs / n;
    state.counters["full_ms"] = fullMs / n;
    state.counters["scaled_vs_full"] = scaledMs / fullMs;
}
BENCHMARK(BM_BackgroundPhoto)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BoardBitmap(benchmark::State& state) {
    const std::string file = pictures().board();
    QWidget window;
    ui::PictureBox board(QStringLiteral("Board"), &window);
    board.setGeometry(83, 42, 322, 323);
    board.setTransparent(true);
    QImage drawn(board.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const pictures::Picture picture = pictures::loadPicture(file, board.size());
        board.setPicture(picture.image, true);
        board.render(&drawn);  // keyed and stretched at the area's first paint
    }
}
BENCHMARK(BM_BoardBitmap)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Repaint(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    fs::current_path(pictures().path());
    {
        std::ofstream config("Config.ini", std::ios::binary);
        for (const std::string& line :
             {std::string("[Sudoku]"), std::string(), std::string("BackgroundMode=3"),
              std::string("BackgroundCount=3"), "BackgroundFile=" + pictures().photo(),
              std::string(), std::string("BoardMode=2"), std::string("BoardCount=3"),
              "BoardFile=" + pictures().board(), std::string(), std::string("LevelName=Easy"),
              std::string(), std::string("FieldColor=15793151"), std::string("DigitColor=13652736"),
              std::string("CheckFieldColor=13421823"), std::string("CheckDigitColor=255"),
              std::string("WinFieldColor=13434828"), std::string("WinDigitColor=32768")}) {
            config << line << "\r\n";
        }
    }
    bench::SilentInteraction interaction;
    platform::SystemClock clock;
    ui::TMain main(interaction, clock);
    main.show();
    action(main, "NewGame")->trigger();  // the cells in play over both pictures
    QApplication::processEvents();
    if (BackGround(main)->picture().isNull() || Board(main)->picture().isNull()) {
        state.SkipWithError("the pictures did not load");
    }
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        main.repaint();
        totalMs += msSince(start);
    }
    state.counters["repaint_ms"] = totalMs / static_cast<double>(state.iterations());
    fs::current_path(previous);
}
BENCHMARK(BM_Repaint)->Iterations(200)->Unit(benchmark::kMillisecond)->UseRealTime();

std::span<const std::uint8_t> bytesOf(const std::string& file) {
    return {reinterpret_cast<const std::uint8_t*>(file.data()), file.size()};
}

void BM_MetafileDrawing(benchmark::State& state) {
    using namespace metafile_bytes;
    // 400 bars with outlines, 200 grid lines and 200 labels over a 96 x 96 frame.
    std::vector<std::string> records{ePen(1, 1, 0x404040),
                                     eSelect(1),
                                     eBrush(2, 0x3070C0),
                                     eSelect(2),
                                     eFont(3, -6),
                                     eSelect(3),
                                     eValue(EmfRecord::SetBkMode, 1)};
    for (int i = 0; i < 400; ++i) {
        const int x = i % 40 * 2 + 8, height = 10 + i * 37 % 70;
        records.push_back(eBox(EmfRecord::Rectangle, x, 90 - height, x + 2, 90));
    }
    for (int i = 0; i < 200; ++i) {
        records.push_back(ePoint(EmfRecord::MoveToEx, 4, i % 90 + 2));
        records.push_back(ePoint(EmfRecord::LineTo, 94, i % 90 + 2));
        records.push_back(eText(i % 8 * 12, i / 8 * 4, "label"));
    }
    const std::string file = emfFile(records);
    for (auto _ : state) {
        const pictures::Picture picture =
            pictures::decodePicture("chart.emf", bytesOf(file), QSize(489, 383));
        benchmark::DoNotOptimize(picture.image.constBits());
    }
}
BENCHMARK(BM_MetafileDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MetafileOverBudget(benchmark::State& state) {
    using namespace metafile_bytes;
    std::vector<std::string> records{eBrush(1, kRed), eSelect(1)};
    records.insert(records.end(), 20000, eBox(EmfRecord::Ellipse, 0, 0, 96, 96));
    const std::string file = emfFile(records);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        try {
            pictures::decodePicture("many.emf", bytesOf(file), QSize(489, 383));
            state.SkipWithError("the file was drawn");
        } catch (const platform::Error&) {
        }
        totalMs += msSince(start);
    }
    state.counters["refused_ms"] = totalMs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MetafileOverBudget)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// A line of /proc/self/status ("VmRSS", "VmHWM"), in KiB.
long statusKib(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
    }
    return 0;
}

struct HostileFolder {
    HostileFolder() : files(hostile_pictures::all()) {
        std::string path = (fs::temp_directory_path() / "sudoku-hostile-bench-XXXXXX").string();
        if (!::mkdtemp(path.data())) std::abort();
        folder = path;
        for (const auto& file : files) picture_writers::writeFile(pathOf(file), file.bytes);
    }
    ~HostileFolder() {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::string pathOf(const hostile_pictures::HostilePicture& file) const {
        return (folder / file.name).string();
    }
    std::vector<hostile_pictures::HostilePicture> files;
    fs::path folder;
};

const HostileFolder& hostileFolder() {
    static const HostileFolder folder;
    return folder;
}

struct Worst {
    double cpuMs = 0, peakMib = 0;
    std::string cpuName, peakName;
    ~Worst() {
        if (!cpuName.empty()) {
            std::printf("Pictures made to cost, worst: %.0f ms CPU (%s), %.0f MiB peak (%s)\n",
                        cpuMs, cpuName.c_str(), peakMib, peakName.c_str());
        }
    }
} worst;

void BM_HostilePicture(benchmark::State& state) {
    const HostileFolder& folder = hostileFolder();
    const auto& file = folder.files[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(file.name);
    double cpuMs = 0, peakMib = 0;
    for (auto _ : state) {
        int pipe[2];
        if (::pipe(pipe) != 0) std::abort();
        const pid_t child = ::fork();
        if (child == 0) {
            // The peak is counted from here: the high-water mark is reset to what there is now.
            std::ofstream("/proc/self/clear_refs") << "5";
            const long start = statusKib("VmRSS");
            try {
                pictures::loadForArea(folder.pathOf(file), QSize(489, 383), false);
            } catch (const platform::Error&) {
                // refused: an answer too
            }
            const long peak = statusKib("VmHWM") - start;
            if (::write(pipe[1], &peak, sizeof peak) != sizeof peak) ::_exit(1);
            ::_exit(0);
        }
        ::close(pipe[1]);
        long peakKib = 0;
        const bool got = ::read(pipe[0], &peakKib, sizeof peakKib) == sizeof peakKib;
        ::close(pipe[0]);
        int status = 0;
        struct rusage usage {};
        if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || !got) {
            state.SkipWithError("the child did not end normally");
            return;
        }
        cpuMs = (double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
                 double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec)) /
                1e3;
        peakMib = double(std::max(0L, peakKib)) / 1024;
    }
    state.counters["cpu_ms"] = cpuMs;
    state.counters["peak_mib"] = peakMib;
    if (cpuMs > worst.cpuMs) worst.cpuMs = cpuMs, worst.cpuName = file.name;
    if (peakMib > worst.peakMib) worst.peakMib = peakMib, worst.peakName = file.name;
}
BENCHMARK(BM_HostilePicture)
    ->DenseRange(0, static_cast<int>(hostile_pictures::all().size()) - 1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
