#pragma once
// A session token for tests: the claims the session reads, Base64url-encoded between a fixed header and
// signature (the signature is the server's to check, and no test server checks these).

#include <string>

namespace sc::test {

inline std::string MakeToken(const std::string& claimsJson) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string encoded;
    unsigned buffer = 0;
    int bits = 0;
    for (unsigned char c : claimsJson) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            encoded.push_back(alphabet[(buffer >> bits) & 63]);
        }
    }
    if (bits > 0) encoded.push_back(alphabet[(buffer << (6 - bits)) & 63]);
    return "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9." + encoded + ".c2lnbmF0dXJl";
}

}  // namespace sc::test
