// SPDX-License-Identifier: GPL-3.0-or-later
// JPEG pictures through libjpeg(-turbo) with an error manager of our own: a fatal error or a
// warning about corrupt data unwinds to the decoder with libjpeg's message number, so a broken
// file is refused instead of shown half grey and never ends the process. Large pictures are
// decoded at the smallest DCT scale (n/8) that still covers the area they are drawn into.
//
// What a hostile file can ask of libjpeg is bounded before the work, as libjpeg-turbo's own notes
// on malicious progressive files advise: the blocks of coefficients (the entropy decoding is paid
// per block, whatever the scale), the scans, through a progress monitor, and the memory that
// holds a progressive picture's coefficients between its scans.
#include <algorithm>
#include <csetjmp>
#include <cstdio>

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "pictures/decoders.h"
#include "pictures/errors.h"

namespace pictures::detail {

namespace {

// Everything the decode touches lives here, outside the function that calls setjmp, so nothing
// of that function's own is left indeterminate when libjpeg unwinds to it.
struct Decompression {
    jpeg_decompress_struct cinfo{};
    struct Progress {
        jpeg_progress_mgr pub;
        std::int64_t blocks;  // blocks of coefficients, all components together
    } progress{};
    struct ErrorManager {
        jpeg_error_mgr pub;
        std::jmp_buf unwind;
        int code;
    } error{};
    Bytes file;
    QSize area;
    std::int64_t maxBytes = 0;
    QImage image;
};

[[noreturn]] void failWithCode(j_common_ptr cinfo) {
    auto* error = reinterpret_cast<Decompression::ErrorManager*>(cinfo->err);
    error->code = error->pub.msg_code;
    std::longjmp(error->unwind, 1);
}

void onMessage(j_common_ptr cinfo, int level) {
    if (level >= 0) return;  // trace messages
    switch (cinfo->err->msg_code) {
        // Warnings about the markers' bookkeeping; the picture itself is whole.
        case JWRN_JFIF_MAJOR:
        case JWRN_ADOBE_XFORM:
        case JWRN_BOGUS_ICC:
            return;
        default:
            failWithCode(cinfo);  // corrupt or missing data
    }
}

// The DCT scale n/8 (n = 1..8) that gives the smallest picture still covering `area`.
void chooseScale(j_decompress_ptr cinfo, QSize area) {
    cinfo->scale_denom = 8;
    cinfo->scale_num = 8;
    if (area.isEmpty()) return;
    for (unsigned n = 1; n <= 8; ++n) {
        cinfo->scale_num = n;
        jpeg_calc_output_dimensions(cinfo);
        if (cinfo->output_width >= static_cast<unsigned>(area.width()) &&
            cinfo->output_height >= static_cast<unsigned>(area.height())) {
            return;
        }
    }
    cinfo->scale_num = 8;
}

// Real progressive files have a handful of scans: libjpeg's and mozjpeg's scripts write 10 or
// fewer for a colour picture, the progressive files found on a Debian system 7 to 10. A file past
// this is made to cost, as is one that would pass over more blocks than kMaxBlockPasses in all.
constexpr int kMaxScans = 100;
// Each scan passes over the picture's blocks: 2^25 passes take about half a second here. A
// baseline picture of 1.5 M blocks (64 megapixels) is one pass; a progressive one of 10 scans
// may have 3 M blocks, more than its coefficient memory allows anyway.
constexpr std::int64_t kMaxBlockPasses = std::int64_t{1} << 25;
// A progressive or multi-scan picture keeps all its coefficients, 128 bytes a block, until its
// last scan: 128 MiB is a picture of about 40 megapixels.
constexpr long kMaxCoefficientBytes = 128L << 20;

// Called by libjpeg as it reads the scans; ends the decode past the scan limits.
void onProgress(j_common_ptr common) {
    auto* cinfo = reinterpret_cast<j_decompress_ptr>(common);
    const auto* progress = reinterpret_cast<const Decompression::Progress*>(cinfo->progress);
    const int scans = cinfo->input_scan_number;
    if (scans > kMaxScans || std::int64_t{scans} * progress->blocks > kMaxBlockPasses) {
        ERREXIT(cinfo, JERR_BAD_SCAN_SCRIPT);
    }
}

inline int clampByte(unsigned value) {
    return static_cast<int>(value > 255 ? 255 : value);
}

// Runs libjpeg; false with decompression.error.code set when it gave up. Holds no C++ objects of
// its own.
bool run(Decompression& decompression) {
    j_decompress_ptr cinfo = &decompression.cinfo;
    cinfo->err = jpeg_std_error(&decompression.error.pub);
    decompression.error.pub.error_exit = failWithCode;
    decompression.error.pub.emit_message = onMessage;
    if (setjmp(decompression.error.unwind)) {
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_create_decompress(cinfo);
    // Progressive pictures keep all their coefficients in memory; there is no backing store, so
    // past this libjpeg gives up (JERR_NO_BACKING_STORE) before it allocates them.
    cinfo->mem->max_memory_to_use = std::min<long>(kMaxCoefficientBytes, decompression.maxBytes);
    decompression.progress.pub.progress_monitor = onProgress;
    cinfo->progress = &decompression.progress.pub;
    jpeg_mem_src(cinfo, decompression.file.data(),
                 static_cast<unsigned long>(decompression.file.size()));
    jpeg_read_header(cinfo, TRUE);
    std::int64_t& blocks = decompression.progress.blocks;
    for (int i = 0; i < cinfo->num_components; ++i) {
        const jpeg_component_info& component = cinfo->comp_info[i];
        blocks += std::int64_t{component.width_in_blocks} * component.height_in_blocks;
    }
    if (blocks > kMaxBlockPasses) {
        decompression.error.code = JERR_IMAGE_TOO_BIG;
        jpeg_destroy_decompress(cinfo);
        return false;
    }

    const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
    // Adobe's CMYK pictures store every channel inverted.
    const bool inverted = cmyk && cinfo->saw_Adobe_marker;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
#else
    cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_ARGB;
#endif
    chooseScale(cinfo, decompression.area);
    jpeg_calc_output_dimensions(cinfo);
    if (!withinBudget(cinfo->output_width, cinfo->output_height, decompression.maxBytes)) {
        decompression.error.code = JERR_IMAGE_TOO_BIG;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    jpeg_start_decompress(cinfo);
    decompression.image = QImage(static_cast<int>(cinfo->output_width),
                                 static_cast<int>(cinfo->output_height), QImage::Format_RGB32);
    if (decompression.image.isNull()) {
        decompression.error.code = JERR_OUT_OF_MEMORY;
        jpeg_destroy_decompress(cinfo);
        return false;
    }
    JSAMPARRAY cmykRow = cmyk ? (*cinfo->mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(cinfo),
                                                            JPOOL_IMAGE, cinfo->output_width * 4, 1)
                              : nullptr;
    while (cinfo->output_scanline < cinfo->output_height) {
        auto* out = reinterpret_cast<QRgb*>(
            decompression.image.scanLine(static_cast<int>(cinfo->output_scanline)));
        if (!cmyk) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(out);
            jpeg_read_scanlines(cinfo, &row, 1);
            continue;
        }
        jpeg_read_scanlines(cinfo, cmykRow, 1);
        const JSAMPLE* in = cmykRow[0];
        for (JDIMENSION x = 0; x < cinfo->output_width; ++x, in += 4) {
            unsigned c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
            out[x] = qRgb(clampByte(c * k / 255), clampByte(m * k / 255), clampByte(y * k / 255));
        }
    }
    jpeg_finish_decompress(cinfo);
    jpeg_destroy_decompress(cinfo);
    return true;
}

}  // namespace

QImage decodeJpeg(Bytes file, QSize area, const Limits& limits) {
    Decompression decompression;
    decompression.file = file;
    decompression.area = area;
    decompression.maxBytes = limits.maxBytes;
    if (!run(decompression)) throw jpegError(decompression.error.code);
    return std::move(decompression.image);
}

}  // namespace pictures::detail
