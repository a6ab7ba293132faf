// SPDX-License-Identifier: GPL-3.0-or-later
// Compares a metafile as the game draws it with a reference picture of the same file made by
// another program, at a tolerance that ignores antialiasing and small shifts of an edge: where
// ink lies (after a small dilation) and what colour it has (after a blur). Used by the
// real-world metafile test and by the corpus tool (build/tools/metafile_corpus).
#pragma once

#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace picture_compare {

// Both pictures are laid over white first, so a transparent background and a painted white one
// are alike.
struct Comparison {
    // Pixels painted in one picture but not within kReach pixels of paint in the other, as a
    // share of the painted pixels of the two (at least 1% of the picture, so a few stray pixels
    // on an almost empty picture do not count as everything).
    double inkMismatch = 0;
    // The mean colour difference (0..255, averaged over the channels) of the two pictures blurred
    // over kBlurRadius pixels, over the pixels near paint in either.
    double colourDifference = 0;
};

enum class Verdict { Like, Minor, Wrong };

inline constexpr int kReach = 2;
inline constexpr int kBlurRadius = 3;
// A pixel is paint when a channel differs from white by more than this.
inline constexpr int kInkThreshold = 32;

// The thresholds: like the reference up to these, a minor difference up to the next ones.
inline constexpr double kLikeInk = 0.04, kLikeColour = 10;
inline constexpr double kMinorInk = 0.15, kMinorColour = 24;

// `ours` and `reference` are of one size.
Comparison compare(const QImage& ours, const QImage& reference);
Verdict verdictOf(const Comparison& comparison);
const char* verdictName(Verdict verdict);

// The size a reference picture is kept at: its own size scaled down (never up) to fit a square
// of `box` pixels, keeping its aspect.
QSize keptSize(QSize own, int box = 256);

// A picture scaled down to its kept size, smoothly; a kept reference remembers the size it was
// drawn at (drawnSize), so that the game's picture is drawn at that size and scaled down the
// same way: thin lines then fade alike in both.
QImage kept(const QImage& drawn);
QSize drawnSize(const QImage& keptReference);
// The game's picture, drawn at the reference's drawn size, scaled as the reference was.
QImage keptLike(const QImage& ours, const QImage& keptReference);

// The two pictures side by side over white (ours on the left), a gap between them.
QImage sideBySide(const QImage& ours, const QImage& reference);

// One line of the corpus manifest (tab-separated; '#' starts a comment line): the file's name in
// the corpus, what the game does with it today, whether the tests keep a copy, and where it came
// from (package, version, path in the package, licence), then a note.
struct CorpusEntry {
    std::string name;
    std::string expected;  // "like", "minor", "different" (drawn visibly wrong) or "refused"
    bool kept = false;
    std::string package, version, path, licence, note;
};

// The entries of a manifest; an empty list when it cannot be read.
std::vector<CorpusEntry> readManifest(const std::string& path);

}  // namespace picture_compare
