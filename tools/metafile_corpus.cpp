// SPDX-License-Identifier: GPL-3.0-or-later
// The real-world metafile corpus, run through the game's picture loader:
//
//   metafile_corpus shrink RAW.png OUT.png
//       keeps a reference picture at the size the corpus compares at (its own size, scaled down
//       to fit 256 x 256).
//   metafile_corpus run MANIFEST FILES REFERENCES OUT
//       draws every file of the manifest found in FILES at its reference's size, compares it with
//       the reference, writes OUT/NAME.png (ours | reference) for judging by eye, times it at the
//       background's size (489 x 383), and prints a line a file and the totals. Exits 1 when a
//       file does worse than the manifest expects.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "picture_compare.h"
#include "pictures/picture.h"
#include "platform/error.h"

namespace {

using namespace picture_compare;

std::vector<std::uint8_t> readAll(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int shrink(const std::string& raw, const std::string& out) {
    const QImage image(QString::fromStdString(raw));
    if (image.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", raw.c_str());
        return 1;
    }
    return kept(image).save(QString::fromStdString(out), "PNG") ? 0 : 1;
}

// How far an outcome is from being like the reference, for comparing with the expectation.
int rank(const std::string& outcome) {
    if (outcome == "like") return 0;
    if (outcome == "minor") return 1;
    if (outcome == "different" || outcome == "wrong") return 2;
    return 3;  // refused
}

int run(const std::string& manifest, const std::string& files, const std::string& references,
        const std::string& out) {
    const std::vector<CorpusEntry> entries = readManifest(manifest);
    if (entries.empty()) {
        std::fprintf(stderr, "no entries in %s\n", manifest.c_str());
        return 1;
    }
    const QSize background(489, 383);
    int present = 0, accepted = 0, like = 0, minor = 0, wrong = 0, worse = 0, better = 0;
    std::vector<std::string> refusals;
    double slowest = -1;
    std::string slowestName;
    std::printf("%-44s %-9s %-9s %7s %7s %8s\n", "file", "expected", "result", "ink", "colour",
                "ms@bg");
    for (const CorpusEntry& entry : entries) {
        bool ok = false;
        const std::vector<std::uint8_t> bytes = readAll(files + "/" + entry.name, ok);
        if (!ok) {
            std::printf("%-44s missing\n", entry.name.c_str());
            continue;
        }
        ++present;
        const QImage reference(QString::fromStdString(references + "/" + entry.name + ".png"));
        std::string outcome;
        Comparison comparison{};
        double ms = -1;
        try {
            QElapsedTimer timer;
            timer.start();
            pictures::decodePicture(entry.name, bytes, background);
            ms = double(timer.nsecsElapsed()) / 1e6;
            ++accepted;
            if (ms > slowest) {
                slowest = ms;
                slowestName = entry.name;
            }
            if (reference.isNull()) {
                outcome = "no-reference";
            } else {
                const QImage ours =
                    keptLike(pictures::decodePicture(entry.name, bytes, drawnSize(reference)).image,
                             reference);
                comparison = compare(ours, reference);
                const Verdict verdict = verdictOf(comparison);
                outcome = verdictName(verdict);
                (verdict == Verdict::Like ? like : verdict == Verdict::Minor ? minor : wrong)++;
                sideBySide(ours, reference)
                    .save(QString::fromStdString(out + "/" + entry.name + ".png"), "PNG");
            }
        } catch (const platform::Error& error) {
            outcome = "refused";
            refusals.push_back(entry.name + ": " + platform::reportText(error.what()));
        }
        std::string mark;
        if (outcome != "no-reference" && !entry.expected.empty()) {
            if (rank(outcome) > rank(entry.expected)) {
                mark = "  WORSE than expected";
                ++worse;
            } else if (rank(outcome) < rank(entry.expected)) {
                mark = "  better than expected";
                ++better;
            }
        }
        std::printf("%-44s %-9s %-9s %7.3f %7.1f %8.1f%s\n", entry.name.c_str(),
                    entry.expected.c_str(), outcome.c_str(), comparison.inkMismatch,
                    comparison.colourDifference, ms, mark.c_str());
    }
    std::printf(
        "\n%d files: %d accepted, %d refused; like the reference %d, minor differences "
        "%d, wrong %d\n",
        present, accepted, int(refusals.size()), like, minor, wrong);
    for (const std::string& refusal : refusals) std::printf("  refused %s\n", refusal.c_str());
    if (!slowestName.empty())
        std::printf("slowest at %dx%d: %s, %.1f ms\n", background.width(), background.height(),
                    slowestName.c_str(), slowest);
    std::printf("against the manifest: %d worse, %d better\n", worse, better);
    std::printf("side by side (ours | reference): %s\n", out.c_str());
    return worse == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    QGuiApplication app(appArgc, argv);
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "shrink") return shrink(args[1], args[2]);
    if (args.size() == 5 && args[0] == "run") return run(args[1], args[2], args[3], args[4]);
    std::fprintf(stderr,
                 "usage: %s shrink RAW.png OUT.png\n"
                 "       %s run MANIFEST FILES REFERENCES OUT\n",
                 argv[0], argv[0]);
    return 2;
}
