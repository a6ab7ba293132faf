// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_writers.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

// clang-format off
#include <jpeglib.h>
// clang-format on

namespace picture_writers {

std::string jpegBytes(const QImage& source, const JpegOptions& options) {
    // RGB32 lets each scanline be read as QRgb. libjpeg's standard error handler ends the process
    // on a fatal error.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr error{};
    cinfo.err = jpeg_std_error(&error);  // our own pictures: a failure here is a bug
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates and grows `buffer`. It is copied out before destroy and freed afterwards.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.width());
    cinfo.image_height = static_cast<JDIMENSION>(image.height());
    int components = 3;
    switch (options.colours) {
        case JpegColours::Rgb:
            cinfo.in_color_space = JCS_RGB;
            break;
        case JpegColours::Grey:
            cinfo.in_color_space = JCS_GRAYSCALE, components = 1;
            break;
        case JpegColours::AdobeCmyk:
            cinfo.in_color_space = JCS_CMYK, components = 4;
            break;
    }
    cinfo.input_components = components;
    // jpeg_set_defaults must follow in_color_space and input_components, because its choices
    // depend on them. The YCCK colour space is set after it.
    jpeg_set_defaults(&cinfo);
    if (options.colours == JpegColours::AdobeCmyk) jpeg_set_colorspace(&cinfo, JCS_YCCK);
    // TRUE forces baseline-compatible quantisation tables, with values of at most 255.
    jpeg_set_quality(&cinfo, options.quality, TRUE);
    if (options.progressive) jpeg_simple_progression(&cinfo);
    std::vector<jpeg_scan_info> script;
    // This script replaces any progression set above. It has one DC scan of all components (Ss,
    // Se, Ah and Al zero from initialisation), then one full AC scan (1..63) per component; the
    // AC-only scans make libjpeg write a progressive file.
    if (options.repeatedAcScans > 0) {
        jpeg_scan_info dc{};
        dc.comps_in_scan = cinfo.num_components;
        for (int c = 0; c < cinfo.num_components; ++c) dc.component_index[c] = c;
        script.push_back(dc);
        for (int c = 0; c < cinfo.num_components; ++c) {
            jpeg_scan_info ac{};
            ac.comps_in_scan = 1;
            ac.component_index[0] = c;
            ac.Ss = 1;
            ac.Se = 63;
            script.push_back(ac);
        }
        // libjpeg reads the script while compressing, so `script` must live until
        // jpeg_finish_compress.
        cinfo.scan_info = script.data();
        cinfo.num_scans = static_cast<int>(script.size());
    }
    cinfo.arith_code = options.arithmetic ? TRUE : FALSE;
    cinfo.restart_in_rows = options.restartRows;
    jpeg_start_compress(&cinfo, TRUE);
    // One row buffer, width times components bytes, is reused for every scanline.
    std::vector<JSAMPLE> row(static_cast<std::size_t>(image.width()) *
                             static_cast<std::size_t>(components));
    while (cinfo.next_scanline < cinfo.image_height) {
        const auto* in = reinterpret_cast<const QRgb*>(
            image.constScanLine(static_cast<int>(cinfo.next_scanline)));
        for (int x = 0; x < image.width(); ++x) {
            JSAMPLE* out = row.data() + static_cast<std::size_t>(x) * components;
            switch (options.colours) {
                case JpegColours::Rgb:
                    out[0] = static_cast<JSAMPLE>(qRed(in[x]));
                    out[1] = static_cast<JSAMPLE>(qGreen(in[x]));
                    out[2] = static_cast<JSAMPLE>(qBlue(in[x]));
                    break;
                case JpegColours::Grey:
                    out[0] = static_cast<JSAMPLE>(qGray(in[x]));
                    break;
                case JpegColours::AdobeCmyk:
                    out[0] = static_cast<JSAMPLE>(qRed(in[x]));
                    out[1] = static_cast<JSAMPLE>(qGreen(in[x]));
                    out[2] = static_cast<JSAMPLE>(qBlue(in[x]));
                    out[3] = 255;
                    break;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    std::string bytes(reinterpret_cast<const char*>(buffer), size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    // JPEG entropy data stuffs every 0xFF byte, so rfind finds the real last SOS marker, and the
    // end-of-image marker is the final two bytes. For example, with three components and
    // repeatedAcScans 2, the last scan (the AC scan of component 2) appears three times before the
    // end marker.
    if (options.repeatedAcScans > 0) {
        // The last scan, from its marker to the end-of-image marker, written again and again.
        const std::size_t last = bytes.rfind("\xFF\xDA");
        const std::string scan = bytes.substr(last, bytes.size() - 2 - last);
        std::string repeated = bytes.substr(0, bytes.size() - 2);
        for (int i = 0; i < options.repeatedAcScans; ++i) repeated += scan;
        bytes = repeated + "\xFF\xD9";
    }
    return bytes;
}

std::string bitmapBytes(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // Each row is padded to a multiple of 4 bytes. For example, width 5 gives 15 bytes rounded up
    // to 16, so one pad byte.
    const std::uint32_t stride = (static_cast<std::uint32_t>(image.width()) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = stride * static_cast<std::uint32_t>(image.height());
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    bytes += "BM";
    // 54 is the 14-byte file header plus the 40-byte info header.
    put(54 + dataSize, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(image.width()), 4);
    put(static_cast<std::uint32_t>(image.height()), 4);
    put(1, 2);
    put(24, 2);
    // Compression 0 means uncompressed 24-bit pixels with no palette.
    put(0, 4);
    put(dataSize, 4);
    put(2835, 4);  // 72 dots an inch
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    // A positive height makes the bitmap bottom-up, so the bottom row is written first. Each pixel
    // is stored as blue, green, red.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bytes += static_cast<char>(qBlue(in[x]));
            bytes += static_cast<char>(qGreen(in[x]));
            bytes += static_cast<char>(qRed(in[x]));
        }
        bytes.append(stride - static_cast<std::uint32_t>(image.width()) * 3, '\0');
    }
    return bytes;
}

std::string rle8BitmapBytes(const QImage& source) {
    // Palette indices are assigned in first-seen order, top row first. More than 256 distinct
    // colours returns an empty string.
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    std::vector<QRgb> palette;
    std::map<QRgb, int> index;
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (index.count(in[x])) continue;
            if (palette.size() == 256) return {};
            index[in[x]] = static_cast<int>(palette.size());
            palette.push_back(in[x]);
        }
    }
    std::string data;
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* in = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        // Only encoded runs are written, never absolute mode, and each run holds at most 255
        // pixels because the count is one byte. For example, 300 equal pixels become runs of 255
        // and 45.
        for (int x = 0; x < image.width();) {
            int run = 1;
            while (x + run < image.width() && run < 255 && in[x + run] == in[x]) ++run;
            data += static_cast<char>(run);
            data += static_cast<char>(index[in[x]]);
            x += run;
        }
        // Each row ends with an end-of-line escape, and the last with end-of-bitmap.
        data += std::string("\0\0", 2);  // end of line
    }
    data += std::string("\0\1", 2);  // end of bitmap
    const auto paletteBytes = static_cast<std::uint32_t>(palette.size() * 4);
    // The pixel offset is 54 plus 4 bytes per palette entry.
    const std::uint32_t offset = 54 + paletteBytes;
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) bytes += static_cast<char>(value >> (8 * i) & 0xFF);
    };
    bytes += "BM";
    put(offset + static_cast<std::uint32_t>(data.size()), 4);
    put(0, 4);
    put(offset, 4);
    put(40, 4);
    put(static_cast<std::uint32_t>(image.width()), 4);
    put(static_cast<std::uint32_t>(image.height()), 4);
    put(1, 2);
    put(8, 2);
    put(1, 4);  // RLE8
    put(static_cast<std::uint32_t>(data.size()), 4);
    put(2835, 4);
    put(2835, 4);
    // The colours-used field tells a reader how many palette entries come before the pixels.
    put(static_cast<std::uint32_t>(palette.size()), 4);
    put(0, 4);
    for (const QRgb colour : palette) {
        // Written little-endian, each entry's bytes are blue, green, red, then 0.
        put(static_cast<std::uint32_t>(qBlue(colour) | qGreen(colour) << 8 | qRed(colour) << 16),
            4);
    }
    return bytes + data;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // The stream state is checked after close, so a failed open, write or final flush all return
    // false.
    return static_cast<bool>(out);
}

}  // namespace picture_writers
