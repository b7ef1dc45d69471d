// oddsconv-gen-icon: draws the program's icon, an odds board (a dark green
// panel with three rows of amber figures), and writes it as a Windows icon
// file with one 32-bit image per size, or as a PNG file of one size (the
// Linux desktop's icons).
//
//   oddsconv-gen-icon OUT.ico
//   oddsconv-gen-icon --png SIZE OUT.png
//
// The Windows build carries the file that this writes (win32/oddsconv.ico);
// a test of the Linux build checks that the two are the same.
#include "tools/png_file.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Colour {
    double r, g, b;
};

constexpr Colour kPanel{0x1b, 0x5e, 0x20};
constexpr Colour kEdge{0x20, 0x20, 0x20};
constexpr Colour kFigure{0xff, 0xc1, 0x07};
constexpr int kSamples = 8; // per pixel and direction

// The board in units of a 16 × 16 grid: a rounded panel, its edge, and two
// figures on each of three rows.
constexpr double kPanelLeft = 0.5, kPanelSize = 15.0, kRadius = 2.0, kEdgeWidth = 0.6;

bool insideRounded(double x, double y, double inset) {
    const double left = kPanelLeft + inset, right = kPanelLeft + kPanelSize - inset;
    const double radius = std::max(0.0, kRadius - inset);
    if (x < left || x > right || y < left || y > right)
        return false;
    const double cx = std::clamp(x, left + radius, right - radius);
    const double cy = std::clamp(y, left + radius, right - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
}

bool onFigure(double x, double y) {
    for (int row = 0; row < 3; ++row) {
        const double top = 3.0 + row * 4.0;
        if (y >= top && y < top + 2.0 && ((x >= 3.0 && x < 6.0) || (x >= 8.0 && x < 13.0)))
            return true;
    }
    return false;
}

// The colour at a point of the grid, or nothing outside the board.
bool colourAt(double x, double y, Colour& colour) {
    if (!insideRounded(x, y, -kEdgeWidth / 2))
        return false;
    if (!insideRounded(x, y, kEdgeWidth / 2))
        colour = kEdge;
    else
        colour = onFigure(x, y) ? kFigure : kPanel;
    return true;
}

// BGRA pixels, top row first, the board's edge smoothed by sampling.
std::vector<std::uint8_t> drawBoard(int size) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size) * 4);
    const double unit = size / 16.0;
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            double r = 0, g = 0, b = 0, covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = (px + (sx + 0.5) / kSamples) / unit;
                    const double y = (py + (sy + 0.5) / kSamples) / unit;
                    Colour c{};
                    if (!colourAt(x, y, c))
                        continue;
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    covered += 1;
                }
            }
            const std::size_t at = static_cast<std::size_t>(py * size + px) * 4;
            if (covered > 0) {
                pixels[at + 0] = static_cast<std::uint8_t>(b / covered + 0.5);
                pixels[at + 1] = static_cast<std::uint8_t>(g / covered + 0.5);
                pixels[at + 2] = static_cast<std::uint8_t>(r / covered + 0.5);
                pixels[at + 3] =
                    static_cast<std::uint8_t>(covered * 255.0 / (kSamples * kSamples) + 0.5);
            }
        }
    }
    return pixels;
}

void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// One image of the file: a BITMAPINFOHEADER of twice the height, the colour
// rows bottom up, then the transparency mask (1 where fully transparent).
std::string iconImage(int size) {
    const std::vector<std::uint8_t> pixels = drawBoard(size);
    const auto side = static_cast<std::uint32_t>(size);
    const std::uint32_t maskRow = (side + 31) / 32 * 4;
    std::string image;
    put32(image, 40);
    put32(image, side);
    put32(image, side * 2);
    put16(image, 1);
    put16(image, 32);
    put32(image, 0);
    put32(image, side * side * 4 + maskRow * side);
    for (int i = 0; i < 4; ++i)
        put32(image, 0);
    for (int y = size - 1; y >= 0; --y) {
        const std::size_t row = static_cast<std::size_t>(y * size) * 4;
        image.append(reinterpret_cast<const char*>(pixels.data() + row),
                     static_cast<std::size_t>(size) * 4);
    }
    for (int y = size - 1; y >= 0; --y) {
        std::string mask(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            if (pixels[static_cast<std::size_t>(y * size + x) * 4 + 3] == 0)
                mask[static_cast<std::size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
        }
        image += mask;
    }
    return image;
}

bool writeFile(const char* path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "oddsconv-gen-icon: %s cannot be written\n", path);
        return false;
    }
    return true;
}

// The board as a PNG file: RGBA from the drawing's BGRA.
std::string pngImage(int size) {
    std::vector<std::uint8_t> pixels = drawBoard(size);
    for (std::size_t i = 0; i < pixels.size(); i += 4)
        std::swap(pixels[i], pixels[i + 2]);
    return oddsconv::tools::pngFile(size, pixels);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--png") {
        const int size = std::atoi(argv[2]);
        if (size < 1 || size > 1024) {
            std::fprintf(stderr, "oddsconv-gen-icon: no size %s\n", argv[2]);
            return 2;
        }
        return writeFile(argv[3], pngImage(size)) ? 0 : 1;
    }
    if (argc != 2) {
        std::fputs("usage: oddsconv-gen-icon OUT.ico | --png SIZE OUT.png\n", stderr);
        return 2;
    }
    constexpr std::array kSizes{16, 20, 24, 32, 40, 48};
    std::vector<std::string> images;
    for (const int size : kSizes)
        images.push_back(iconImage(size));

    std::string file;
    put16(file, 0);
    put16(file, 1); // an icon
    put16(file, static_cast<unsigned>(kSizes.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * kSizes.size());
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        file += static_cast<char>(kSizes[i]);
        file += static_cast<char>(kSizes[i]);
        file += '\0'; // no palette
        file += '\0';
        put16(file, 1);
        put16(file, 32);
        put32(file, static_cast<std::uint32_t>(images[i].size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string& image : images)
        file += image;

    return writeFile(argv[1], file) ? 0 : 1;
}
