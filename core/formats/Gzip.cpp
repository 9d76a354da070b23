// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/formats/Gzip.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace Life {

bool IsGzip(std::string_view bytes)
{
    return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0x1f && static_cast<unsigned char>(bytes[1]) == 0x8b;
}

InflateResult Gunzip(std::string_view bytes, std::size_t limit, bool textOnly)
{
    InflateResult result;
    // A gzip file ends with its last member's size mod 2^32: a file of less
    // than 4 GB of any content that says it is larger than the limit is
    // refused before a byte is inflated (the size can only be larger still).
    if (IsGzip(bytes) && bytes.size() >= 18) {
        const auto *end = reinterpret_cast<const unsigned char *>(bytes.data() + bytes.size() - 4);
        const std::uint32_t stated = std::uint32_t(end[0]) | std::uint32_t(end[1]) << 8 | std::uint32_t(end[2]) << 16 |
                                     std::uint32_t(end[3]) << 24;
        if (stated > limit) {
            result.TooLarge = true;
            return result;
        }
    }
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) // 32: gzip or zlib header
        return result;
    // Inflated straight into the result, grown by doubling up to one byte
    // past the limit: no copy from a buffer between, and the end of a
    // file's worth of zeros is reached as fast as zlib makes them.
    std::string out;
    std::size_t used = 0;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    int status = Z_OK;
    while (true) {
        if (used == out.size())
            out.resize(std::min(std::max<std::size_t>(out.size() * 2, 1 << 16), limit + 1));
        const std::size_t room = std::min<std::size_t>(out.size() - used, 1u << 30);
        z.next_out = reinterpret_cast<Bytef *>(out.data() + used);
        z.avail_out = static_cast<uInt>(room);
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END)
            break;
        const std::size_t made = room - z.avail_out;
        if (textOnly && std::memchr(out.data() + used, 0, made)) {
            result.Binary = true;
            break;
        }
        used += made;
        if (used > limit) {
            result.TooLarge = true;
            break;
        }
        if (status == Z_STREAM_END) {
            // Another member may follow; trailing zeros do not make one.
            if (z.avail_in >= 2 && z.next_in[0] == 0x1f && z.next_in[1] == 0x8b) {
                inflateReset(&z);
                continue;
            }
            break;
        }
        if (z.avail_in == 0 && z.avail_out != 0) { // the data ends before the stream does
            status = Z_DATA_ERROR;
            break;
        }
    }
    inflateEnd(&z);
    if (status == Z_STREAM_END && !result.TooLarge && !result.Binary) {
        out.resize(used);
        result.Data = std::move(out);
    }
    return result;
}

std::string Gzip(std::string_view bytes)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

} // namespace Life
