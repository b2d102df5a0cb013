/*
 * Compresses a buffer into gzip form with a single deflate call. The output is sized in advance by
 * deflateBound, so Z_FINISH can complete in one pass, and it is then trimmed to the bytes zlib
 * actually wrote.
 */
#include "exchange/gzip.h"

#include <stdexcept>

#include <zlib.h>

std::string Gzip::compress(std::string_view bytes)
{
    z_stream stream{};
    // 16 added to the window bits asks zlib for the gzip wrapper instead of its own.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("Cannot start gzip compression");
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    // The stream is released before the result is checked, so a failed compression does not leak
    // zlib's state.
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip compression failed");
    return out;
}
