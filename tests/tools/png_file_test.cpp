// The PNG writer's files as Qt's PNG reader sees them: every pixel as given,
// from one pixel to the largest desktop icon, flat areas and noise alike.
#include "tools/png_file.hpp"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

namespace oddsconv {
namespace {

TEST(PngFile, QtReadsEveryPixelBack) {
    for (const int side : {1, 3, 16, 65, 256}) {
        // A flat left half and a noisy right half, transparency included.
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side * side) * 4);
        std::uint32_t noise = 12345;
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            noise = noise * 1103515245 + 12345;
            const bool left =
                (i / 4) % static_cast<std::size_t>(side) < static_cast<std::size_t>(side) / 2;
            rgba[i] = left ? static_cast<std::uint8_t>(i % 4 * 60)
                           : static_cast<std::uint8_t>(noise >> 16);
        }
        const std::string file = tools::pngFile(side, rgba);
        QImage image;
        ASSERT_TRUE(
            image.loadFromData(QByteArray(file.data(), static_cast<qsizetype>(file.size())), "PNG"))
            << side;
        ASSERT_EQ(image.width(), side);
        ASSERT_EQ(image.height(), side);
        image = image.convertToFormat(QImage::Format_RGBA8888);
        for (int y = 0; y < side; ++y) {
            const auto* row = image.constScanLine(y);
            for (int x = 0; x < side * 4; ++x)
                ASSERT_EQ(row[x], rgba[static_cast<std::size_t>(y * side * 4 + x)])
                    << side << ": " << x / 4 << "," << y;
        }
    }
}

} // namespace
} // namespace oddsconv
