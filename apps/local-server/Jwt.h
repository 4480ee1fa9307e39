#pragma once
// HS256 session tokens: what the server signs at authentication and checks on every call.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace local_server {

struct TokenClaims {
    std::string tid;  // shared by the access and the refresh token of one session
    std::string uid;
    std::string usn;
    std::map<std::string, std::string> vrs;
    int64_t exp = 0;  // Unix seconds
    int64_t iat = 0;
};

std::string Base64UrlEncode(const std::string& bytes);
std::optional<std::string> Base64UrlDecode(const std::string& text);

std::string SignToken(const TokenClaims& claims, const std::string& key);
// The claims of a token whose signature matches the key and whose exp is not before now; none otherwise.
std::optional<TokenClaims> VerifyToken(const std::string& token, const std::string& key, int64_t now);

}  // namespace local_server
