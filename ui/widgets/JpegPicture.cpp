// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/widgets/JpegPicture.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>

namespace Life {

namespace {

// base comes first, so the jpeg_error_mgr pointer libjpeg hands back can be cast to the whole trap
// to reach escape.
struct ErrorTrap {
    jpeg_error_mgr base;
    std::jmp_buf escape;
};

// libjpeg's default handler ends the process; leave the decoder instead.
[[noreturn]] void Escape(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap *>(info->err)->escape, 1);
}

// Drops the warning and error text libjpeg would otherwise print.
void Silent(j_common_ptr) {}

// Everything that must survive the long jump lives outside the function that
// sets it, so no destructor is skipped and no local is left indeterminate.
bool Decode(const QByteArray &data, jpeg_decompress_struct &info, ErrorTrap &trap,
            std::vector<unsigned char> &row, QImage &image)
{
    // Returns here with a nonzero value when Escape jumps, making every libjpeg failure a false
    // result.
    if (setjmp(trap.escape))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Asks libjpeg for RGB output, so a grayscale picture also comes out with three components per
    // pixel.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    if (info.output_components != 3)
        return false;
    image = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    // Null when Qt cannot allocate an image of this size.
    if (image.isNull())
        return false;
    row.resize(std::size_t(info.output_width) * 3);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        unsigned char *rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        // Each decoded row of packed RGB bytes is widened to one QRgb per pixel in the image's
        // matching line.
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (JDIMENSION x = 0; x < info.output_width; ++x)
            out[x] = qRgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]);
    }
    jpeg_finish_decompress(&info);
    return true;
}

} // namespace

QImage DecodeJpeg(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    info.err = jpeg_std_error(&trap.base);
    trap.base.error_exit = Escape;
    trap.base.output_message = Silent;
    std::vector<unsigned char> row;
    QImage image;
    const bool ok = Decode(data, info, trap, row, image);
    // Runs on success and failure alike, releasing what jpeg_create_decompress allocated.
    jpeg_destroy_decompress(&info);
    return ok ? image : QImage();
}

} // namespace Life
