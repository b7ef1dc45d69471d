/*
 * Builds a whole PNG in memory from square RGBA pixels. pngFile puts a filter byte before each
 * row, and deflate walks these raw bytes once, writing literals and matches through BitWriter. The
 * result goes into a single IDAT chunk, between a zlib header and a checksum. The two checksums
 * cover different bytes: Adler-32 the rows before compression, CRC-32 a chunk's type and data as
 * stored.
 */
#include "tools/png_file.hpp"

#include <array>
#include <cstddef>
#include <string_view>

namespace oddsconv::tools {
namespace {

void putBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xFF);
}

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char b : bytes) {
        crc ^= static_cast<unsigned char>(b);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

std::uint32_t adler32(std::string_view bytes) {
    std::uint32_t a = 1, b = 0;
    for (const char c : bytes) {
        // Both sums are reduced at each byte, so neither can overflow. A single byte 97 makes a
        // and b 98, giving 0x00620062; empty input gives 1.
        a = (a + static_cast<unsigned char>(c)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// Bits of a deflate stream, least significant first.
class BitWriter {
public:
    // used_ counts the bits taken in the last byte, and 0 means that the next bit needs a new
    // byte. A count of 0 writes nothing, which match relies on for symbols without extra bits.
    void bits(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                out_ += '\0';
            const auto bit = static_cast<unsigned char>((value >> i) & 1);
            out_.back() = static_cast<char>(static_cast<unsigned char>(out_.back()) | bit << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code, most significant bit first.
    void code(std::uint32_t value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits((value >> i) & 1, 1);
    }
    const std::string& bytes() const { return out_; }

private:
    std::string out_;
    int used_ = 0;
};

// Deflate's fixed code of a literal or length symbol.
void symbol(BitWriter& w, unsigned s) {
    if (s < 144)
        w.code(0x30 + s, 8);
    else if (s < 256)
        w.code(0x190 + s - 144, 9);
    else if (s < 280)
        w.code(s - 256, 7);
    else
        w.code(0xC0 + s - 280, 8);
}

constexpr std::array<unsigned, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                               15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                               67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<unsigned, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// Both searches go from the largest base down, so length 258 takes its own last entry and not 227
// plus 31. Length must be at least 3 and distance at least 1, or a search would run off its table.
// Length 20 gives symbol 269 with 1 in two extra bits; distance 101 gives code 13 with 4 in five.
void match(BitWriter& w, unsigned length, unsigned distance) {
    std::size_t l = kLengthBase.size() - 1;
    while (kLengthBase[l] > length)
        --l;
    symbol(w, static_cast<unsigned>(257 + l));
    w.bits(length - kLengthBase[l], kLengthExtra[l]);
    std::size_t d = kDistanceBase.size() - 1;
    while (kDistanceBase[d] > distance)
        --d;
    w.code(static_cast<std::uint32_t>(d), 5);
    w.bits(distance - kDistanceBase[d], kDistanceExtra[d]);
}

// One fixed-code block; each match reaches back one pixel or one row.
std::string deflate(std::string_view data, std::size_t row) {
    BitWriter w;
    w.bits(1, 1); // the last block
    w.bits(1, 2); // fixed codes
    for (std::size_t i = 0; i < data.size();) {
        unsigned best = 0, bestDistance = 0;
        // 4 is one pixel back, row the same column one row up, filter byte included. On equal
        // lengths the pixel wins.
        for (const std::size_t distance : {std::size_t{4}, row}) {
            if (distance > i)
                continue;
            unsigned length = 0;
            // The source may run into the bytes being matched: after one pixel, nine more of the
            // same colour are one match of 36 bytes at distance 4.
            while (length < 258 && i + length < data.size() &&
                   data[i + length] == data[i + length - distance])
                ++length;
            if (length > best) {
                best = length;
                bestDistance = static_cast<unsigned>(distance);
            }
        }
        // Three bytes is the shortest match deflate has a symbol for.
        if (best >= 3) {
            match(w, best, bestDistance);
            i += best;
        } else {
            symbol(w, static_cast<unsigned char>(data[i]));
            ++i;
        }
    }
    symbol(w, 256);
    return w.bytes();
}

void chunk(std::string& out, std::string_view type, std::string_view data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    putBigEndian(out, crc32(typed));
}

} // namespace

// rgba must hold side * side * 4 bytes, since each row is read by its offset alone.
std::string pngFile(int side, const std::vector<std::uint8_t>& rgba) {
    const auto width = static_cast<std::size_t>(side);
    // Every row with filter 0 (none) before its pixels.
    std::string raw;
    for (std::size_t y = 0; y < width; ++y) {
        raw += '\0';
        raw.append(reinterpret_cast<const char*>(rgba.data() + y * width * 4), width * 4);
    }
    std::string zlib = "\x78\x01";
    zlib += deflate(raw, width * 4 + 1);
    putBigEndian(zlib, adler32(raw));

    std::string header;
    putBigEndian(header, static_cast<std::uint32_t>(side));
    putBigEndian(header, static_cast<std::uint32_t>(side));
    // The explicit length keeps the zero bytes; a plain literal would end at the first.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, no interlace

    std::string file = "\x89PNG\r\n\x1a\n";
    chunk(file, "IHDR", header);
    chunk(file, "IDAT", zlib);
    chunk(file, "IEND", "");
    return file;
}

} // namespace oddsconv::tools
