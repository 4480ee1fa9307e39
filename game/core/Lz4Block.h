#pragma once
// One raw LZ4 block behind a 4-byte little-endian count of the bytes it packs, so that the reader knows
// how much room to make and can refuse a block that claims more.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Lz4Block {

// None for an empty input and for one beyond the block format's limit.
std::optional<std::string> Compress(std::string_view bytes);
// None when the prefix is missing, claims more than maxSize, or the block does not unpack to exactly
// the claimed size.
std::optional<std::string> Decompress(std::string_view packed, std::size_t maxSize = 64u * 1024 * 1024);

}  // namespace Lz4Block
