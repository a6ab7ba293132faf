// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures made to cost: each the smallest file that shows one way a file can ask the loader
// for far more time or memory than a picture is worth. The tests check the loader's answer to
// each, the benchmark measures what each costs at the background's size, and
// make_hostile_pictures writes them out for picture_probe.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "metafile_bytes.h"
#include "picture_bytes.h"
#include "picture_writers.h"

namespace hostile_pictures {

struct HostilePicture {
    std::string name;  // a file name, whose extension picks the decoder
    std::string bytes;
};

// A JPEG's declared size replaced, its data left as it was.
inline std::string withJpegSize(std::string file, int width, int height) {
    std::size_t sof = std::string::npos;
    for (const char* marker : {"\xFF\xC0", "\xFF\xC2", "\xFF\xC9", "\xFF\xCA"}) {
        sof = std::min(sof, file.find(marker));
    }
    file[sof + 5] = static_cast<char>(height >> 8), file[sof + 6] = static_cast<char>(height);
    file[sof + 7] = static_cast<char>(width >> 8), file[sof + 8] = static_cast<char>(width);
    return file;
}

inline QImage flatGrey(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(qRgb(128, 128, 128));
    return image;
}

// An 8192 x 8192 RLE8 bitmap's header with a palette of two, and its pixels: only the
// end-of-bitmap mark.
inline std::string hugeRleHeader() {
    return picture_bytes::infoHeader(8192, 8192, 8, 1, 2) + picture_bytes::raw({0, 0, 255, 0}) +
           picture_bytes::raw({255, 255, 255, 0});
}
inline std::string hugeRlePixels() {
    return picture_bytes::raw({0, 1});
}

inline std::vector<HostilePicture> all() {
    using namespace metafile_bytes;
    using picture_bytes::raw;
    std::vector<HostilePicture> files;
    // Bitmaps and icons far larger than the area.
    files.push_back({"rle8-8192.bmp", picture_bytes::bitmapFile(hugeRleHeader(), hugeRlePixels())});
    {
        // A one-bit icon of 8192 x 8192: the colour rows and the mask, all zero.
        const int side = 8192;
        const std::string header = picture_bytes::infoHeader(side, 2 * side, 1) +
                                   raw({0, 0, 0, 0}) + raw({255, 255, 255, 0});
        const std::string rows(static_cast<std::size_t>(side) / 8 * side * 2, '\0');
        const std::string resource = header + rows;
        files.push_back({"one-bit-8192.ico", u16(0) + u16(1) + u16(1) + raw({0, 0, 2, 0}) + u16(1) +
                                                 u16(1) +
                                                 u32(static_cast<std::uint32_t>(resource.size())) +
                                                 u32(22) + resource});
    }
    // JPEGs: many scans over many blocks, a huge declared size, a progressive picture whose
    // coefficients alone outgrow the budget. Arithmetic-coded data that runs out reads as
    // zeros without a warning, so a few bytes can declare any size.
    files.push_back(
        {"scans-1000-huffman.jpg",
         picture_writers::jpegBytes(flatGrey(4096), {.colours = picture_writers::JpegColours::Grey,
                                                     .progressive = true,
                                                     .repeatedAcScans = 1000})});
    files.push_back({"scans-1000-arithmetic.jpg",
                     withJpegSize(picture_writers::jpegBytes(
                                      flatGrey(8), {.colours = picture_writers::JpegColours::Grey,
                                                    .progressive = true,
                                                    .arithmetic = true,
                                                    .repeatedAcScans = 1000}),
                                  4096, 4096)});
    files.push_back({"arithmetic-65496.jpg",
                     withJpegSize(picture_writers::jpegBytes(flatGrey(8), {.arithmetic = true}),
                                  65496, 65496)});
    files.push_back({"progressive-11584.jpg",
                     withJpegSize(picture_writers::jpegBytes(
                                      flatGrey(8), {.colours = picture_writers::JpegColours::Grey,
                                                    .progressive = true,
                                                    .arithmetic = true,
                                                    .repeatedAcScans = 1}),
                                  11584, 11584)});
    // Metafiles.
    {
        // Ten copies of the huge run-length bitmap, each drawn 1 x 1.
        std::vector<std::string> emf, wmf;
        for (int i = 0; i < 10; ++i) {
            // (padded to whole words, as EMF records are)
            emf.push_back(
                eStretchDib(0, 0, 1, 1, 1, 1, hugeRleHeader(), hugeRlePixels() + raw({0, 0})));
        }
        for (int i = 0; i < 5; ++i) {
            wmf.push_back(wStretchDib(0, 0, 1, 1, 1, 1, hugeRleHeader() + hugeRlePixels()));
        }
        files.push_back({"rle-dibs.emf", emfFile(emf)});
        files.push_back({"rle-dibs.wmf", wmfFile(wmf)});
    }
    {
        // One polygon of 500,000 points whose edges cross the whole picture.
        std::string params = std::string(16, '\0') + u32(500000);
        for (int i = 0; i < 500000; ++i) params += i16(i % 2 ? 96 : 0) + i16(i % 4 < 2 ? 0 : 96);
        files.push_back({"zigzag.emf", emfFile({emfRecord(EmfRecord::Polygon16, params)})});
    }
    {
        // 20,000 fonts of faces no system has.
        std::vector<std::string> records;
        for (int i = 0; i < 20000; ++i) {
            std::string face;
            for (const char c : "Face" + std::to_string(i))
                face += u16(static_cast<std::uint8_t>(c));
            face.resize(64, '\0');
            records.push_back(emfRecord(EmfRecord::ExtCreateFontIndirectW,
                                        u32(1) + i32(12) + i32(0) + i32(0) + i32(0) + i32(400) +
                                            std::string(8, '\0') + face));
        }
        files.push_back({"fonts.emf", emfFile(records)});
    }
    {
        // 3,000 texts, each in a font of a size of its own.
        std::vector<std::string> records;
        for (int i = 0; i < 3000; ++i) {
            records.push_back(eFont(1, 8 + i));
            records.push_back(eSelect(1));
            records.push_back(eText(0, 0, "A"));
        }
        files.push_back({"font-heights.emf", emfFile(records)});
    }
    {
        // The object table filled: every create searched the table from its first slot.
        std::vector<std::string> records(65534, wPen(0, 1, kRed));
        files.push_back({"objects.wmf", wmfFile(records, {}, 65535)});
    }
    return files;
}

}  // namespace hostile_pictures
