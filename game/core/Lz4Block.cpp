/*
 * Packs bytes with the LZ4 library and unpacks them again, reporting refused input and failed
 * calls as an empty optional. Both directions handle the size prefix byte by byte, so the stored
 * order does not depend on the machine.
 */
#include "game/core/Lz4Block.h"

#include <cstdint>

#include <lz4.h>

namespace Lz4Block {

namespace {
constexpr std::size_t kPrefix = 4;
}

std::optional<std::string> Compress(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(LZ4_MAX_INPUT_SIZE)) return std::nullopt;
    const int input = static_cast<int>(bytes.size());
    const int bound = LZ4_compressBound(input);
    std::string packed(kPrefix + static_cast<std::size_t>(bound), '\0');
    const auto size = static_cast<std::uint32_t>(input);
    // Lowest byte first: a size of 300 is stored as 2C 01 00 00 in hexadecimal.
    for (std::size_t i = 0; i < kPrefix; ++i) packed[i] = static_cast<char>((size >> (8 * i)) & 0xFF);
    const int written = LZ4_compress_default(bytes.data(), packed.data() + kPrefix, input, bound);
    if (written < 1) return std::nullopt;
    packed.resize(kPrefix + static_cast<std::size_t>(written));
    return packed;
}

std::optional<std::string> Decompress(std::string_view packed, std::size_t maxSize) {
    if (packed.size() <= kPrefix) return std::nullopt;
    std::uint32_t size = 0;
    // Goes through unsigned char because a negative char would sign-extend and set all the higher
    // bits.
    for (std::size_t i = 0; i < kPrefix; ++i) size |= static_cast<std::uint32_t>(static_cast<unsigned char>(packed[i])) << (8 * i);
    // Checked before the allocation, since the size comes from the input itself.
    if (size == 0 || size > maxSize || size > static_cast<std::uint32_t>(LZ4_MAX_INPUT_SIZE)) return std::nullopt;
    std::string text(size, '\0');
    const int read = LZ4_decompress_safe(packed.data() + kPrefix, text.data(), static_cast<int>(packed.size() - kPrefix),
                                         static_cast<int>(size));
    if (read != static_cast<int>(size)) return std::nullopt;
    return text;
}

}  // namespace Lz4Block
