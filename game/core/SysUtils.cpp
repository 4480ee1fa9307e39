/*
 * Hashes the text with OpenSSL and spells the digest in hexadecimal, or gives an empty string when
 * the digest call fails.
 */
#include "game/core/SysUtils.h"

#include <openssl/evp.h>

#include <array>

std::string SysUtils::GenerateMD5(std::string_view text) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // The high half goes first, so byte 0x3A becomes "3a".
        hex.push_back(kHex[digest[i] >> 4]);
        hex.push_back(kHex[digest[i] & 0x0F]);
    }
    return hex;
}
