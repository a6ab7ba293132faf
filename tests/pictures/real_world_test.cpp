// SPDX-License-Identifier: GPL-3.0-or-later
// Metafiles nobody here wrote (tests/pictures/real_world/corpus.tsv lists where each came from),
// drawn by the loader at their reference picture's size and compared with that picture, which
// another program drew once. Each kept file must do at least as well as the manifest says: like
// the reference, with minor differences, drawn (but known to differ), or refused. The whole
// corpus runs in scripts/metafile_corpus.sh.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cctype>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "picture_compare.h"
#include "pictures/picture.h"
#include "support/error_text.h"
#include "support/temp_dir.h"

namespace picture_compare {
// A failing case names its file rather than printing its bytes.
void PrintTo(const CorpusEntry& entry, std::ostream* out) {
    *out << entry.name;
}
}  // namespace picture_compare

namespace {

using picture_compare::CorpusEntry;
using picture_compare::Verdict;

// Every path the tests build starts here: the manifest is corpus.tsv, the metafiles sit under
// files/, and each reference picture sits under references/ with ".png" added to the entry's name.
const std::string kDir = REAL_WORLD_DIR;

// Creates one QGuiApplication on the first call and reuses it on every later call, since Qt's
// painting code expects one to exist; argc and argv are static because the application keeps
// referring to them, and it is never deleted, so it lives until the process ends.
void ensureGuiApplication() {
    static int argc = 1;
    static char name[] = "pictures_tests";
    static char* argv[] = {name, nullptr};
    static const QGuiApplication* const app = new QGuiApplication(argc, argv);
    (void)app;
}

// Reads the manifest afresh on each call and keeps only the entries marked kept, in manifest
// order; both the parameterised suite and the comparison checks draw their cases from it.
std::vector<CorpusEntry> keptEntries() {
    std::vector<CorpusEntry> kept;
    for (const CorpusEntry& entry : picture_compare::readManifest(kDir + "/corpus.tsv")) {
        if (entry.kept) kept.push_back(entry);
    }
    return kept;
}

// Views the string's bytes as unsigned without copying them, so the span is valid only while
// `bytes` lives; each caller passes a local that outlives the decode call.
std::span<const std::uint8_t> span(const std::string& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// For an entry "clock.wmf" this loads kDir/references/clock.wmf.png; a missing or unreadable file
// gives a null QImage, which the caller checks.
QImage reference(const CorpusEntry& entry) {
    return QImage(QString::fromStdString(kDir + "/references/" + entry.name + ".png"));
}

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "clip-art.emf" becomes "clip_art_emf".
std::string testName(const testing::TestParamInfo<CorpusEntry>& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

// The corpus must keep at least 15 files, with at least one expected to be "like", one "different"
// and one "refused" ("minor" is not required). Every kept entry must also name its package,
// version, path and licence.
TEST(RealWorldCorpus, KeepsFilesOfEveryOutcome) {
    const std::vector<CorpusEntry> kept = keptEntries();
    ASSERT_GE(kept.size(), 15u);
    for (const char* outcome : {"like", "different", "refused"}) {
        EXPECT_TRUE(std::any_of(kept.begin(), kept.end(), [&](const CorpusEntry& e) {
            return e.expected == outcome;
        })) << outcome;
    }
    for (const CorpusEntry& entry : kept) {
        EXPECT_FALSE(entry.package.empty() || entry.version.empty() || entry.path.empty() ||
                     entry.licence.empty())
            << entry.name << " does not say where it came from";
    }
}

class RealWorldMetafile : public testing::TestWithParam<CorpusEntry> {};

// A "refused" file must fail with the exact message. Any other file is decoded at the size
// drawnSize gives for its reference, passed through keptLike and compared; how strict the
// comparison is depends on the manifest's label.
TEST_P(RealWorldMetafile, DrawsAtLeastAsWellAsTheManifestSays) {
    ensureGuiApplication();
    const CorpusEntry& entry = GetParam();
    const std::string bytes = testing_support::readBytes(kDir + "/files/" + entry.name);
    ASSERT_FALSE(bytes.empty()) << entry.name;
    if (entry.expected == "refused") {
        EXPECT_EQ(testing_support::errorOf(
                      [&] { pictures::decodePicture(entry.name, span(bytes), QSize(64, 48)); }),
                  "Metafile is not valid");
        return;
    }
    const QImage expected = reference(entry);
    ASSERT_FALSE(expected.isNull()) << entry.name << " has no reference picture";
    QImage ours;
    // errorOf yields "no error" only when the lambda throws nothing, so a decoding failure stops
    // the test here, with the message shown.
    ASSERT_EQ(testing_support::errorOf([&] {
                  ours = picture_compare::keptLike(
                      pictures::decodePicture(entry.name, span(bytes),
                                              picture_compare::drawnSize(expected))
                          .image,
                      expected);
              }),
              "no error");
    // The pictures must have the same size before compare runs, so any size difference fails here
    // rather than as a poor verdict.
    ASSERT_EQ(ours.size(), expected.size());
    const picture_compare::Comparison c = picture_compare::compare(ours, expected);
    const std::string verdict = picture_compare::verdictName(picture_compare::verdictOf(c));
    // Puts the verdict into gtest's report for every drawn file, whatever the manifest expects.
    RecordProperty("verdict", verdict);
    // The ink mismatch and colour difference are appended to failure messages, so a failure shows
    // how far the picture was from passing.
    const std::string figures = " (ink " + std::to_string(c.inkMismatch) + ", colour " +
                                std::to_string(c.colourDifference) + ")";
    if (entry.expected == "like") {
        EXPECT_EQ(verdict, "like") << entry.name << figures;
    } else if (entry.expected == "minor") {
        // A "minor" file passes as "like" or as any other verdict except "wrong".
        EXPECT_NE(verdict, "wrong") << entry.name << figures;
    } else {
        // A "different" file only has to draw without error at the right size. Any label other
        // than like, minor or different fails here, naming the entry.
        EXPECT_EQ(entry.expected, "different") << entry.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Kept, RealWorldMetafile, testing::ValuesIn(keptEntries()), testName);

// The check itself tells a clearly wrong picture from the reference: one with nothing drawn,
// one shifted by a tenth of its width, one with its colours inverted, one drawn upside down.
// Five of the kept pictures are enough to show it.
TEST(RealWorldComparison, FlagsClearlyWrongPictures) {
    ensureGuiApplication();
    int checked = 0;
    for (const CorpusEntry& entry : keptEntries()) {
        if (entry.expected != "like") continue;
        // Only the first five "like" entries are used; the check at the end fails if the manifest
        // has fewer than five.
        if (checked == 5) break;
        // Converting to ARGB32 gives the reference and every variant built below one shared pixel
        // format.
        const QImage expected = reference(entry).convertToFormat(QImage::Format_ARGB32);
        // Inverting keeps alpha, so transparent areas would stay transparent; painting the
        // reference over white first makes the inversion change every pixel.
        const QImage over = [&] {
            QImage white(expected.size(), QImage::Format_ARGB32);
            white.fill(Qt::white);
            QPainter(&white).drawImage(0, 0, expected);
            return white;
        }();
        QImage blank(expected.size(), QImage::Format_ARGB32);
        blank.fill(Qt::transparent);
        // The shift is a tenth of the width, for example 20 pixels for a 200-pixel picture,
        // leaving a transparent strip at the left.
        QImage shifted = blank;
        QPainter(&shifted).drawImage(expected.width() / 10, 0, expected);
        QImage inverted = over;
        inverted.invertPixels();
        // Flips top to bottom.
        const QImage flipped = expected.mirrored(false, true);
        EXPECT_EQ(picture_compare::verdictOf(picture_compare::compare(expected, expected)),
                  Verdict::Like)
            << entry.name;
        // A blank or inverted picture must be judged outright wrong. The shifted and flipped ones
        // only have to fall short of "like", so a verdict of "different" is enough for them.
        EXPECT_EQ(picture_compare::verdictOf(picture_compare::compare(blank, expected)),
                  Verdict::Wrong)
            << entry.name;
        EXPECT_NE(picture_compare::verdictOf(picture_compare::compare(shifted, expected)),
                  Verdict::Like)
            << entry.name;
        EXPECT_EQ(picture_compare::verdictOf(picture_compare::compare(inverted, expected)),
                  Verdict::Wrong)
            << entry.name;
        EXPECT_NE(picture_compare::verdictOf(picture_compare::compare(flipped, expected)),
                  Verdict::Like)
            << entry.name;
        ++checked;
    }
    EXPECT_EQ(checked, 5);
}

// Antialiasing and an edge a pixel off are within the tolerance.
TEST(RealWorldComparison, IgnoresAntialiasingAndAPixelOfShift) {
    // The sharp picture has a transparent background and the soft one a white background. The soft
    // one is antialiased, its ellipse is moved one pixel right and half a pixel down, and its line
    // one pixel down, and all of it must still count as "like".
    QImage sharp(120, 90, QImage::Format_ARGB32), soft = sharp;
    sharp.fill(Qt::transparent);
    soft.fill(Qt::white);
    {
        QPainter p(&sharp);
        p.setPen(QPen(Qt::darkBlue, 2));
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QRectF(20, 15, 70, 50));
        p.drawLine(5, 80, 115, 70);
    }
    {
        QPainter p(&soft);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::darkBlue, 2));
        p.setBrush(QColor(200, 40, 40));
        p.drawEllipse(QRectF(21, 15.5, 70, 50));
        p.drawLine(QPointF(5, 81), QPointF(115, 71));
    }
    const picture_compare::Comparison c = picture_compare::compare(sharp, soft);
    EXPECT_EQ(picture_compare::verdictOf(c), Verdict::Like)
        << c.inkMismatch << " " << c.colourDifference;
}

}  // namespace
