// SPDX-License-Identifier: GPL-3.0-or-later
// Writers for the picture files the game reads, used to make the shipped skins, the test
// pictures and the benchmark's photo. The game itself never writes pictures.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>

namespace picture_writers {

enum class JpegColours { Rgb, Grey, AdobeCmyk };

struct JpegOptions {
    int quality = 90;
    JpegColours colours = JpegColours::Rgb;
    bool progressive = false;
    bool arithmetic = false;
    int restartRows = 0;  // a restart marker every n MCU rows (0: none)
    // Progressive with one DC scan and one full AC scan a component, the last AC scan then
    // repeated this many times more: a valid file that asks for as many passes as it likes.
    int repeatedAcScans = 0;
};

// The image as JPEG bytes. AdobeCmyk stores each pixel as inverted C, M, Y = R, G, B and K = 255
// (no black), with the Adobe marker, as Photoshop writes CMYK files.
std::string jpegBytes(const QImage& image, const JpegOptions& options = {});

// The image as a plain 24-bit bottom-up Windows bitmap with a 40-byte header.
std::string bitmapBytes(const QImage& image);

// The image as an 8-bit RLE8 bitmap, much smaller for pictures of a few flat colours; empty
// when the image has more than 256 colours.
std::string rle8BitmapBytes(const QImage& image);

// Writes bytes to a file; false on failure.
bool writeFile(const std::string& path, const std::string& bytes);

}  // namespace picture_writers
