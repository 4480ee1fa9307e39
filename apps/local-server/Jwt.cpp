#include "apps/local-server/Jwt.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

namespace local_server {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Hmac(const std::string& key, const std::string& data) {
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
         data.size(), out, &len);
    return std::string(reinterpret_cast<char*>(out), len);
}

}  // namespace

std::string Base64UrlEncode(const std::string& bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 63];
        }
    }
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> Base64UrlDecode(const std::string& text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '-' || c == '+') v = 62;
        else if (c == '_' || c == '/') v = 63;
        else if (c == '=') break;
        else return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((acc >> bits) & 0xFF);
        }
    }
    return out;
}

std::string SignToken(const TokenClaims& claims, const std::string& key) {
    nlohmann::json body;
    if (!claims.tid.empty()) body["tid"] = claims.tid;
    body["uid"] = claims.uid;
    body["usn"] = claims.usn;
    if (!claims.vrs.empty()) body["vrs"] = claims.vrs;
    body["exp"] = claims.exp;
    if (claims.iat) body["iat"] = claims.iat;
    std::string signingInput = Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64UrlEncode(body.dump());
    return signingInput + "." + Base64UrlEncode(Hmac(key, signingInput));
}

std::optional<TokenClaims> VerifyToken(const std::string& token, const std::string& key, int64_t now) {
    auto first = token.find('.');
    auto second = first == std::string::npos ? first : token.find('.', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::string expected = Base64UrlEncode(Hmac(key, token.substr(0, second)));
    std::string given = token.substr(second + 1);
    if (expected.size() != given.size() || CRYPTO_memcmp(expected.data(), given.data(), given.size()) != 0)
        return std::nullopt;
    auto header = Base64UrlDecode(token.substr(0, first));
    auto payload = Base64UrlDecode(token.substr(first + 1, second - first - 1));
    if (!header || !payload) return std::nullopt;
    auto h = nlohmann::json::parse(*header, nullptr, false);
    auto p = nlohmann::json::parse(*payload, nullptr, false);
    if (!h.is_object() || h.value("alg", "") != "HS256" || !p.is_object()) return std::nullopt;
    TokenClaims c;
    c.tid = p.value("tid", "");
    c.uid = p.value("uid", "");
    c.usn = p.value("usn", "");
    if (p.contains("vrs") && p["vrs"].is_object())
        for (auto& [k, v] : p["vrs"].items())
            if (v.is_string()) c.vrs[k] = v.get<std::string>();
    if (!p.contains("exp") || !p["exp"].is_number_integer()) return std::nullopt;
    c.exp = p["exp"].get<int64_t>();
    c.iat = p.value("iat", int64_t{0});
    if (c.uid.empty() || c.exp < now) return std::nullopt;
    return c;
}

}  // namespace local_server
