// A PNG file of RGBA pixels, compressed with deflate's fixed codes: each byte
// is matched against the pixel before it and the row above, which is all the
// icon's flat panel and repeated rows need. No library.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace oddsconv::tools {

// The file's bytes for a square image of the given side: RGBA pixels, top
// row first, 8 bits a channel.
std::string pngFile(int side, const std::vector<std::uint8_t>& rgba);

} // namespace oddsconv::tools
